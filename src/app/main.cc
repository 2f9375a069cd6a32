// The entry point: builds the two stores from the embedded lexicon, sets the
// terminal up, runs the event loop and puts the terminal back on every way
// out. Command-line arguments are ignored.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/embedded_data.h"
#include "app/event_loop.h"
#include "app/layout_file.h"
#include "app/terminal_session.h"
#include "base/error.h"
#include "base/utf8.h"
#include "core/lexicon/fst.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "core/view/hit_map.h"
#include "core/view/layout.h"
#include "core/view/state.h"
#include "tui/output_sink.h"
#include "tui/surface.h"
#include "tui/terminal.h"

namespace vlm::app {
namespace {

void write_stderr(const std::string& text) { (void)tui::write_fully(STDERR_FILENO, text); }

// `base::report` ends without a line feed, so one is added here. An error "a" with the single
// cause "b" prints "Error: a", a blank line, "Caused by:" and "    b", and the exit status is 1.
int exit_report(const base::Status& result) {
  if (result) return 0;
  write_stderr("Error: " + base::report(result.error()) + "\n");
  return 1;
}

// Unset, empty and non-UTF-8 values all count as not set; any other value turns colour off, so
// NO_COLOR=0 does too.
bool no_color() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0' && base::is_valid_utf8(value);
}

int run() {
  auto glosses = lexicon::load_glosses(glosses_fst(), glosses_bin());
  if (!glosses) return exit_report(std::move(glosses).error());
  // Taken now because `glosses` is moved into the search state further down.
  const uint64_t headword_count = lexicon::len(glosses->index);
  auto morphology =
      lexicon::load_morphology(inflections_fst(), inflections_multi_bin(), glosses->index);
  if (!morphology) return exit_report(std::move(morphology).error());

  // Both stores are loaded before the terminal is touched, so a data error prints on the ordinary
  // screen.
  auto terminal = tui::Terminal::open();
  if (!terminal) return exit_report(std::move(terminal).error());
  tui::FdSink out(STDOUT_FILENO);
  // Must come before `setup_terminal`: arming records the current terminal attributes, and a
  // signal handler would otherwise put raw mode back.
  arm_signal_restore(*terminal);
  // A failed set-up has already undone its own steps, so only the signals are left to disarm.
  if (base::Status set_up = setup_terminal(*terminal, out); !set_up) {
    disarm_signal_restore();
    return exit_report(set_up);
  }
  tui::Terminal& term = *terminal;
  auto surface = tui::Surface::create(out, [&term] { return term.size(); }, no_color());
  if (!surface) {
    base::Status result = std::move(surface).error();
    base::Status restored = restore_terminal(term, out, nullptr);
    disarm_signal_restore();
    return exit_report(restored ? result : restored);
  }

  std::optional<std::string> layout_text = read_layout_text();
  view::LayoutConfig layout = layout_text ? view::load_layout(*layout_text) : view::LayoutConfig{};
  auto state = std::make_unique<view::SearchState>(std::move(*glosses), std::move(*morphology),
                                                   layout);
  auto hit = std::make_unique<view::HitMap>();

  // The callbacks hold references to `term`, `out` and `surface`, which must outlive the loop.
  EventSource input{[&term](std::chrono::milliseconds t) { return term.wait(t); },
                    [&term, &out, &surface]() -> base::Result<tui::Event> {
                      auto event = term.read_event();
                      if (event && std::holds_alternative<tui::ResumeEvent>(*event)) {
                        // Gone on after a stop: the terminal is set up again.
                        base::Status resumed = resume_terminal(term, out, *surface);
                        // A failed set-up after a stop reaches the loop as a failed read and so
                        // ends the run.
                        if (!resumed) return std::move(resumed).error();
                      }
                      return event;
                    }};
  base::Status result = run_event_loop(
      input, *surface, *state, *hit, headword_count,
      [](const view::LayoutConfig& config) { save_layout(config); });

  // Restored before anything is reported, so that messages land on the normal screen, and disarmed
  // only afterwards, so that a signal arriving in between still restores the terminal.
  base::Status restored = restore_terminal(term, out, &*surface);
  disarm_signal_restore();
  if (!restored) result = restored;
  state.reset();
  hit.reset();
  // A failure here is only printed; the exit status still follows `result`.
  if (base::Status closed = surface->close(); !closed) {
    write_stderr("Failed to show the cursor: " + closed.error().message() + "\n");
  }
  return exit_report(result);
}

}  // namespace
}  // namespace vlm::app

int main() {
  // With the signal ignored, a layout save past the file-size limit gets a write error, and
  // `write_file` can remove its temporary file.
  signal(SIGXFSZ, SIG_IGN);
  // Output to a terminal or pipe that went away fails as a write error
  // instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  return vlm::app::run();
}
