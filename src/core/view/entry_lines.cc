/*
 * Builds the text of the entry pane, choosing between the current entry, the kept one in grey and
 * a one-line hint. For an entry, lines and link lists grow in step, so that the links of line n
 * are found at index n. Meaning lines are wrapped together with their links, while expansion lines
 * are wrapped plain. Expansions recurse once: a first-level block draws its nested blocks at depth
 * 2, and those draw none of their own.
 */
#include "core/view/entry_lines.h"

#include <string>
#include <utility>

#include "core/view/wrap.h"

namespace vlm::view {
namespace {

using tui::Color;
using tui::Style;

constexpr Style kGrey{Color::DarkGray};

EntryLines placeholder(std::string_view text) {
  EntryLines out;
  out.lines.push_back({{{std::string(text), kGrey}}});
  return out;
}

// Keeps both vectors the same length: a label wrapped into three lines also adds three empty link
// lists.
void append_plain(std::vector<tui::Line>& lines, std::vector<std::vector<LinkSpan>>& links,
                  std::vector<tui::Line> wrapped) {
  for (tui::Line& line : wrapped) {
    lines.push_back(std::move(line));
    links.emplace_back();
  }
}

}  // namespace

EntryLines entry_lines(const SearchState& state, uint16_t width) {
  if (state.entry) {
    // Without a headword the first line stays empty but is still there.
    return build_entry_lines(state.headword ? *state.headword : std::string_view(), *state.entry,
                             state.expansions, state.links, false, width);
  }
  if (state.last_headword && state.last_entry) {
    // The kept entry is given no links, so nothing in the dimmed text can be clicked.
    return build_entry_lines(*state.last_headword, *state.last_entry, state.last_expansions, {},
                             true, width);
  }
  if (state.query.empty()) return placeholder("(type to search, Tab to switch)");
  return placeholder(state.matches.empty() ? "(no matches)" : "(no entry)");
}

EntryLines build_entry_lines(std::string_view headword, const format::Entry& entry,
                             std::span<const std::vector<lexicon::Expansion>> expansions,
                             std::span<const std::vector<lexicon::Link>> links, bool dimmed,
                             uint16_t width) {
  const Style head = dimmed ? kGrey : Style{Color::Cyan, tui::kBold};
  const Style pos = dimmed ? kGrey : Style{Color::Yellow};
  const Style meaning = dimmed ? kGrey : Style{};

  EntryLines out;
  auto add = [&out](tui::Line line) {
    out.lines.push_back(std::move(line));
    out.links.emplace_back();
  };
  add({{{std::string(headword), head}}});
  add({});

  size_t line_no = 0;  // meaning lines counted across all senses
  for (size_t s = 0; s < entry.size(); ++s) {
    const format::Sense& sense = entry[s];
    if (s > 0) add({});
    if (!sense.pos.empty()) add({{{"(" + sense.pos + ")", pos}}});
    for (const std::string& text : sense.meanings) {
      std::span<const lexicon::Link> line_links;
      if (line_no < links.size()) line_links = links[line_no];
      for (WrappedLine& w : wrap_with_links("- ", text, line_links, meaning, width)) {
        out.lines.push_back(std::move(w.line));
        out.links.push_back(std::move(w.links));
      }
      if (line_no < expansions.size()) {
        for (const lexicon::Expansion& e : expansions[line_no]) {
          expansion_block(out.lines, out.links, e, 1, dimmed, width);
        }
      }
      // Advances per meaning, not per wrapped line, and is not reset between senses: after a first
      // sense with two meanings, the second sense starts at index 2 of both lists.
      ++line_no;
    }
  }
  return out;
}

void expansion_block(std::vector<tui::Line>& lines, std::vector<std::vector<LinkSpan>>& links,
                     const lexicon::Expansion& expansion, uint8_t depth, bool dimmed,
                     uint16_t width) {
  // Any depth other than 1 is laid out as nested: labels are indented by 6 and meanings by 10,
  // against 2 and 6 at depth 1.
  const std::string indent(depth == 1 ? 2 : 6, ' ');
  std::string label_prefix = indent + (expansion.base ? " ~> " : "~> ");
  std::string label = expansion.phrase;
  if (expansion.base) label += " -> " + *expansion.base;
  // The part of speech comes from the first sense only: phrase "ran" with base "run" and first
  // sense "verb" gives "ran -> run (verb)".
  if (!expansion.entry.empty() && !expansion.entry.front().pos.empty()) {
    label += " (" + expansion.entry.front().pos + ")";
  }
  Style style = kGrey;
  // Everything here is grey already, so nested blocks are set apart by the dim attribute, except
  // when the whole pane is dimmed.
  if (depth != 1 && !dimmed) style = style.with(tui::kDim);

  append_plain(lines, links, wrap_plain(label_prefix, label, style, width));
  const std::string meaning_prefix = std::string(depth == 1 ? 6 : 10, ' ') + "- ";
  for (size_t j = 0; j < expansion.entry.size(); ++j) {
    for (const std::string& text : expansion.entry[j].meanings) {
      append_plain(lines, links, wrap_plain(meaning_prefix, text, style, width));
    }
    // nested[j] belongs to sense j, and the list may be shorter than the senses. The depth test is
    // what ends the recursion.
    if (depth == 1 && j < expansion.nested.size()) {
      for (const lexicon::Expansion& e : expansion.nested[j]) {
        expansion_block(lines, links, e, 2, dimmed, width);
      }
    }
  }
}

}  // namespace vlm::view
