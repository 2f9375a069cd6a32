/*
 * Applies user actions to the search state. apply_action raises the generation, which keys the
 * entry pane's line cache, then hands the action to apply_legal while the legal screen is open and
 * to apply_normal otherwise. Handlers that edit the query end in run_search, and those that move
 * the selection or focus end in update_entry, so lists and entry follow the input. Enter on the
 * matches list is the exception: it empties the state by hand. Scroll values are limited here only
 * to 16 bits; drawing lowers them to the content.
 */
#include "core/view/state.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

#include "base/utf8.h"
#include "core/lexicon/fst.h"
#include "core/view/search.h"

namespace vlm::view {
namespace {

// Joins several lambdas into one visitor whose call operators overload each other. A lambda naming
// the action type wins over a generic one taking auto.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

size_t at(Focus focus) { return static_cast<size_t>(focus); }

void leave_fullscreen(SearchState& state) {
  // Outside fullscreen the entry scroll must survive, so it is reset only when the mode really
  // changes.
  if (!state.fullscreen) return;
  state.fullscreen = false;
  state.entry_scroll = 0;
}

// Drops the last scalar value of a valid UTF-8 text.
void pop_scalar(std::string& text) {
  if (text.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte. "aä" is 61 C3 A4: `end` moves
  // from 2 to 1, and "a" remains.
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// The selection stops at both ends of the list; it never wraps.
uint64_t moved_index(uint64_t index, int64_t delta, uint64_t length) {
  // Index 95 moved by 10 in a list of 100 gives 99, and index 3 moved by -10 gives 0. `length`
  // must not be 0, or length - 1 would wrap; move_selection returns before that.
  uint64_t moved = 0;
  if (delta >= 0) {
    const auto up = static_cast<uint64_t>(delta);
    moved = index > UINT64_MAX - up ? UINT64_MAX : index + up;
  } else {
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
    // where -delta would overflow.
    const uint64_t down = 0 - static_cast<uint64_t>(delta);
    moved = index < down ? 0 : index - down;
  }
  return std::min(moved, length - 1);
}

void move_selection(SearchState& state, int64_t delta) {
  if (state.fullscreen) {
    state.entry_scroll = scroll_by(state.entry_scroll, delta);
    return;
  }
  const uint64_t length =
      state.focus == Focus::Matches ? state.matches.size() : state.inflections.size();
  if (length == 0) return;
  uint64_t& selected = state.selected[at(state.focus)];
  selected = moved_index(selected, delta, length);
  update_entry(state);
}

// Enter on the matches list keeps the shown entry and starts over with an
// empty query; on an inflection row it searches the row's base word.
void enter(SearchState& state) {
  if (state.fullscreen) {
    leave_fullscreen(state);
    return;
  }
  if (state.focus == Focus::Inflections) {
    const uint64_t k = state.selected[at(Focus::Inflections)];
    if (k >= state.inflections.size()) return;
    // The base is copied into the query first, because run_search clears the list it comes from.
    state.query = state.inflections[k].base;
    run_search(state);
    return;
  }
  // Without a shown entry the one kept earlier stays. The moves must precede clear_entry, which
  // resets the sources.
  if (state.entry) {
    state.last_headword = std::move(state.headword);
    state.last_entry = std::move(state.entry);
    state.last_expansions = std::move(state.expansions);
  }
  // run_search would do most of this for an empty query, but it also drops the kept entry just
  // stored.
  state.query.clear();
  state.matches.clear();
  clear_entry(state);
  state.no_results = false;
  state.entry_scroll = 0;
  state.inflections.clear();
  state.selected = {0, 0};
  state.focus = Focus::Matches;
}

// `legal` must hold a value on entry, as the handlers dereference it; closing the screen resets it
// in place.
void apply_legal(std::optional<LegalScreen>& legal, const Action& action) {
  std::visit(Overload{
                 [&](const MoveSelection& a) { legal->scroll = scroll_by(legal->scroll, a.delta); },
                 [&](const ScrollEntry& a) { legal->scroll = scroll_by(legal->scroll, a.delta); },
                 [&](const Tab&) {
                   legal = LegalScreen{0, next_doc(legal->doc)};
                 },
                 [&](const ToggleLegal&) { legal.reset(); },
                 [&](const Escape&) { legal.reset(); },
                 // Everything else waits until the legal screen is closed.
                 [](const auto&) {},
             },
             action);
}

void apply_normal(SearchState& state, Action& action) {
  // There is no catch-all handler here, so an action type added to the variant without a handler
  // fails to compile. `action` is not const, which lets SetQuery give up its text.
  std::visit(Overload{
                 [&](const InsertChar& a) {
                   leave_fullscreen(state);
                   base::append_utf8(state.query, a.c);
                   run_search(state);
                 },
                 [&](const Backspace&) {
                   leave_fullscreen(state);
                   pop_scalar(state.query);
                   run_search(state);
                 },
                 [&](const MoveSelection& a) { move_selection(state, a.delta); },
                 [&](const ScrollEntry& a) {
                   state.entry_scroll = scroll_by(state.entry_scroll, a.delta);
                 },
                 [&](const Enter&) { enter(state); },
                 [&](const Tab&) {
                   set_focus(state, state.focus == Focus::Matches && !state.inflections.empty()
                                        ? Focus::Inflections
                                        : Focus::Matches);
                 },
                 [&](const FocusPane& a) { set_focus(state, a.focus); },
                 [&](const ToggleFullscreen&) {
                   state.fullscreen = !state.fullscreen;
                   // The scroll restarts at the top in both directions, on entering fullscreen and
                   // on leaving it.
                   state.entry_scroll = 0;
                 },
                 [&](const SelectMatch& a) {
                   state.selected[at(Focus::Matches)] = a.index;
                   // The focus is assigned directly because set_focus returns early when the list
                   // already has it, and the clicked row's entry would not be loaded.
                   state.focus = Focus::Matches;
                   update_entry(state);
                 },
                 [&](const SelectInflection& a) {
                   state.selected[at(Focus::Inflections)] = a.index;
                   state.focus = Focus::Inflections;
                   update_entry(state);
                 },
                 [&](SetQuery& a) {
                   state.query = std::move(a.text);
                   run_search(state);
                 },
                 [&](const ToggleLegal&) { state.legal_screen = LegalScreen{}; },
                 [](const Escape&) {},
             },
             action);
}

}  // namespace

SearchState::SearchState(lexicon::Glosses glosses, lexicon::Morphology morphology,
                         LayoutConfig layout)
    : layout(layout), glosses(std::move(glosses)), morphology(std::move(morphology)) {}

void apply_action(SearchState& state, Action action) {
  ++state.generation;
  if (state.legal_screen) {
    apply_legal(state.legal_screen, action);
  } else {
    apply_normal(state, action);
  }
}

void set_focus(SearchState& state, Focus focus) {
  if (focus == Focus::Inflections && state.inflections.empty()) return;
  if (focus == state.focus) return;
  state.focus = focus;
  update_entry(state);
}

LegalDoc next_doc(LegalDoc doc) {
  // The last document, 3, is followed by 0.
  return static_cast<LegalDoc>((static_cast<uint8_t>(doc) + 1) % 4);
}

uint16_t scroll_by(uint16_t value, int64_t delta) {
  if (delta >= 0) {
    // The sum is formed in 64 bits and then capped: 65530 plus 10 gives 65535 instead of wrapping
    // to 4.
    return static_cast<uint16_t>(
        std::min<uint64_t>(uint64_t{value} + static_cast<uint64_t>(delta), 65535));
  }
  const uint64_t down = 0 - static_cast<uint64_t>(delta);
  return down >= value ? 0 : static_cast<uint16_t>(value - down);
}

// Asks about the whole morphology index, not the current result list, so the answer does not
// change with the query.
bool has_inflections(const SearchState& state) { return lexicon::len(state.morphology.index) != 0; }

}  // namespace vlm::view
