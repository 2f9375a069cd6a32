/*
 * Runs the interactive loop on one thread of control: draw a frame if one is due, wait, read one
 * event, let it change the search state, then decide whether to draw again. Drawing and mouse
 * handling share one hit map, and a frame is drawn before the first event is read. A failed draw,
 * wait or read ends the loop with its error, while quitting returns success.
 */
#include "app/event_loop.h"

#include <type_traits>

#include "app/bindings.h"
#include "core/view/frame.h"

namespace vlm::app {

namespace {

// The outcome of one event: whether a frame follows, or the loop ends.
enum class Next { Draw, Skip, Quit };

Next dispatch_key(const tui::KeyEvent& key, view::SearchState& state) {
  KeyBinding binding = key_action(key);
  if (std::holds_alternative<std::monostate>(binding)) return Next::Skip;
  if (std::holds_alternative<QuitRule>(binding)) {
    // With the legal screen open, the first Esc closes it and a second one quits.
    if (!state.legal_screen) return Next::Quit;
    view::apply_action(state, view::Escape{});
    return Next::Draw;
  }
  // A bound action gets a frame even if it left the state as it was.
  view::apply_action(state, std::get<view::Action>(std::move(binding)));
  return Next::Draw;
}

}  // namespace

base::Status run_event_loop(EventSource& input, tui::Surface& surface, view::SearchState& state,
                            view::HitMap& hit, uint64_t headword_count,
                            const std::function<void(const view::LayoutConfig&)>& save) {
  bool redraw = true;
  while (true) {
    if (redraw) {
      base::Status drawn = surface.draw(
          [&](tui::Grid& frame) { view::draw_frame(frame, state, hit, headword_count); });
      if (!drawn) return drawn;
    }
    auto waited = input.wait(kInputTimeout);
    if (!waited) return std::move(waited).error();
    if (*waited == tui::WaitResult::TimedOut) {
      // No event was read, so the state is unchanged; without this, an idle program would redraw
      // after every time-out.
      redraw = false;
      continue;
    }
    auto event = input.read();
    if (!event) return std::move(event).error();

    Next next = std::visit(
        [&](const auto& e) -> Next {
          using E = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<E, tui::KeyEvent>) {
            return dispatch_key(e, state);
          } else if constexpr (std::is_same_v<E, tui::MouseEvent>) {
            return mouse_action(e, hit, state, save) ? Next::Draw : Next::Skip;
          } else if constexpr (std::is_same_v<E, tui::ResizeEvent> ||
                               std::is_same_v<E, tui::ResumeEvent>) {
            return Next::Draw;
          } else {
            return Next::Skip;  // focus changes and pasted text
          }
        },
        *event);
    if (next == Next::Quit) return {};
    redraw = next == Next::Draw;
  }
}

}  // namespace vlm::app
