/*
 * Renders one frame and records in the HitMap where each pane landed, so that later mouse events
 * are judged against what is on screen. draw_frame clears the recorded geometry, then takes one of
 * three exclusive paths: legal screen, fullscreen entry, or the split screen. The list builders
 * turn search results into lines for draw_list, whose returned offset goes back into the HitMap.
 * Both paths that show an entry share draw_entry_pane, which reuses wrapped lines while the cache
 * key matches.
 */
#include "core/view/frame.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/lexicon/fst.h"
#include "core/view/entry_lines.h"
#include "core/view/geometry.h"
#include "core/view/legal.h"
#include "core/view/titles.h"
#include "tui/box.h"
#include "tui/list.h"
#include "tui/paragraph.h"

namespace vlm::view {
namespace {

using tui::Color;
using tui::ScreenRect;
using tui::Style;

constexpr std::array<std::string_view, 2> kMatchesTitles{
    " matches (type to search, Tab to switch) ", " matches "};
// Ordered from widest to narrowest, since the first fitting title wins. Once the query has text
// the hint is out of the running: " inflections " then needs 13 + 2 corner cells = 15 columns, and
// a narrower pane gets " infl ".
constexpr std::array<std::string_view, 3> kInflectionsTitles{
    " inflections (type to search, Tab to switch) ", " inflections ", " infl "};
constexpr std::array<std::string_view, 3> kEntryTitles{
    " entry (ctrl+f or click here to fullscreen) ", " entry (click here to fullscreen) ",
    " entry "};
constexpr std::array<std::string_view, 3> kFullscreenEntryTitles{
    " entry (ctrl+f, click here, enter, or type to return) ", " entry (click here to return) ",
    " entry "};

// The title bar's variants with the headword count n and the form count m.
std::array<std::string, 4> title_bar(uint64_t n, uint64_t m) {
  const std::string ns = std::to_string(n), ms = std::to_string(m);
  // With n = 1200 the third variant needs 10 + 2 = 12 columns; from 7 to 11 columns only " vlm "
  // fits.
  return {" varjolehtimuki " + ns + " · " + ms + " · ctrl+l: legal ",
          " varjolehtimuki " + ns + " · " + ms + " ", " vlm " + ns + " ", " vlm "};
}

Style highlight_for(bool focused) { return focused ? Style{}.with(tui::kReversed) : Style{}; }

// Items keep the order of `matches`, one per match, so the selected index and a clicked row refer
// to the same element in both.
std::vector<tui::Line> match_items(const SearchState& state) {
  std::vector<tui::Line> items;
  items.reserve(state.matches.size());
  for (const lexicon::Match& m : state.matches) items.push_back({{{m.word, {}}}});
  return items;
}

std::vector<tui::Line> inflection_items(const SearchState& state) {
  std::vector<tui::Line> items;
  items.reserve(state.inflections.size());
  for (const InflectionRow& row : state.inflections) {
    items.push_back(
        {{{row.form, {}}, {"  ~> ", Style{Color::DarkGray}}, {row.base, Style{Color::Cyan}}}});
  }
  return items;
}

}  // namespace

void draw_frame(tui::Grid& frame, SearchState& state, HitMap& hit, uint64_t headword_count) {
  const ScreenRect area = frame.area();
  hit.frame_area = area;
  // Cleared before any early return, so a pane that this frame leaves out cannot keep its old
  // rectangle and catch clicks. The cached entry lines stay, ready for when the entry pane is
  // shown again.
  hit.matches_area = {};
  hit.entry_area = {};
  hit.inflections_area.reset();
  hit.matches_offset = 0;
  hit.inflections_offset = 0;

  if (state.legal_screen) {
    draw_legal(frame, *state.legal_screen, area);
    return;
  }

  const std::array<std::string, 4> bar =
      title_bar(headword_count, lexicon::len(state.morphology.index));
  // These views point into the strings of `bar`, which must therefore outlive both uses below.
  const std::array<std::string_view, 4> bar_views{bar[0], bar[1], bar[2], bar[3]};

  if (state.fullscreen) {
    const tui::RowSplit parts = tui::split_rows(area, 3);
    draw_query_box(frame, state, parts.top, bar_views);
    draw_entry_pane(frame, state, hit, parts.rest, kFullscreenEntryTitles);
    return;
  }

  const Columns columns = split_columns(state.layout, area);
  // The inflections pane depends on the form index, not on the results, so it stays in place with
  // an empty list when a query finds no forms.
  const LeftPanes left = split_left(state.layout, columns.left, has_inflections(state));
  const bool query_empty = state.query.empty();
  draw_query_box(frame, state, left.query_area, bar_views);

  const bool matches_focused = state.focus == Focus::Matches;
  hit.matches_offset = draw_list(
      frame, match_items(state), pick_title(query_empty, kMatchesTitles, left.matches_area.width),
      left.matches_area, matches_focused, state.selected[static_cast<size_t>(Focus::Matches)],
      highlight_for(matches_focused));
  hit.matches_area = left.matches_area;

  draw_entry_pane(frame, state, hit, columns.entry, kEntryTitles);

  hit.inflections_area = left.inflections_area;
  if (left.inflections_area) {
    const ScreenRect r = *left.inflections_area;
    const bool focused = state.focus == Focus::Inflections;
    hit.inflections_offset = draw_list(
        frame, inflection_items(state), pick_title(query_empty, kInflectionsTitles, r.width), r,
        focused, state.selected[static_cast<size_t>(Focus::Inflections)], highlight_for(focused));
  }
}

void draw_query_box(tui::Grid& frame, const SearchState& state, ScreenRect area,
                    std::span<const std::string_view> variants) {
  const Style colour = state.no_results ? Style{Color::Red} : Style{};
  tui::render_box(frame, area, {fit_title(variants, area.width), colour, colour, {}});
  // Written from the state itself: a key must not cost a copy of a long
  // query, of which only the start fits in the box.
  const ScreenRect inside = tui::inner(area);
  if (!inside.empty())
    frame.put_text(inside.x, inside.y, {"> ", state.query}, colour, inside.right());
}

uint64_t draw_list(tui::Grid& frame, std::vector<tui::Line> items, std::string_view title,
                   ScreenRect area, bool focused, uint64_t selected, const Style& highlight) {
  const Style border{focused ? Color::Cyan : Color::DarkGray};
  tui::render_box(frame, area, {title, {}, border, {}});
  tui::ListSelection selection;
  // An empty list still has a stored index of 0; leaving the selection unset keeps the marker off
  // a row that does not exist.
  if (!items.empty()) selection.selected = selected;
  return tui::render_list(frame, tui::inner(area), items, selection, highlight);
}

void draw_entry_pane(tui::Grid& frame, SearchState& state, HitMap& hit, ScreenRect area,
                     std::span<const std::string_view> variants) {
  hit.entry_area = area;
  const ScreenRect inside = tui::inner(area);
  // The width is part of the key because wrapping depends on it: resizing the terminal or dragging
  // the divider rewraps the entry even though the generation stays the same.
  const CacheKey key{state.generation, inside.width};
  if (hit.cache_key != key) {
    EntryLines lines = entry_lines(state, inside.width);
    hit.cached_lines = std::move(lines.lines);
    hit.cached_links = std::move(lines.links);
    hit.cache_key = key;
  }
  const size_t count = hit.cached_lines.size();
  // The comparison guards the unsigned subtraction: 10 lines in 20 rows give 0, 50 lines give 30.
  // The cap comes before the narrowing cast, as 70000 lines would otherwise turn 69980 into 4444.
  const auto bound = static_cast<uint16_t>(
      std::min<size_t>(count > inside.height ? count - inside.height : 0, 65535));
  // Written back to the state rather than only used for drawing, so that after scrolling past the
  // end, the next step up moves the text at once.
  state.entry_scroll = std::min(state.entry_scroll, bound);

  tui::render_box(frame, area, {fit_title(variants, area.width), {}, {}, {}});
  tui::render_paragraph(frame, inside, {hit.cached_lines, {}, state.entry_scroll, 0});
}

}  // namespace vlm::view
