// The entry pane's content for one inner width: the shown entry (or the kept
// one, dimmed, or a one-line placeholder) as wrapped, styled lines with the
// clickable columns of every line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/lexicon/expand.h"
#include "core/view/link_span.h"
#include "core/view/state.h"
#include "format/glosses_file.h"
#include "tui/style.h"

namespace vlm::view {

// For an entry, `links` has one list per line, empty for every line that is
// not a wrapped meaning line. For the placeholder, `lines` holds one line and
// `links` nothing at all.
struct EntryLines {
  std::vector<tui::Line> lines;
  std::vector<std::vector<LinkSpan>> links;

  friend bool operator==(const EntryLines&, const EntryLines&) = default;
};

// The shown entry; else the kept entry, dimmed, when both its headword and
// entry are there; else "(no entry)", "(no matches)" or "(type to search, Tab
// to switch)" by the query and the matches. Reads the state only.
EntryLines entry_lines(const SearchState& state, uint16_t width);

// The headword, an empty line, then per sense (an empty line before all but
// the first) its "(pos)" line and its meaning lines "- ..." each followed by
// its inline expansions. `expansions` and `links` hold one list per meaning
// line across all senses; missing lists count as empty. The headword and
// part-of-speech lines are never wrapped. Dimmed draws everything dark grey.
EntryLines build_entry_lines(std::string_view headword, const format::Entry& entry,
                             std::span<const std::vector<lexicon::Expansion>> expansions,
                             std::span<const std::vector<lexicon::Link>> links, bool dimmed,
                             uint16_t width);

// Appends one expansion at `depth` (1 under a meaning line of the entry, 2
// nested in a first-level expansion): its label "~> phrase (pos)" or
// "~> phrase -> base (pos)", its meanings, and at depth 1 the nested
// expansions after the meanings of the sense they belong to. Every appended
// line gets an empty LinkSpan list.
void expansion_block(std::vector<tui::Line>& lines, std::vector<std::vector<LinkSpan>>& links,
                     const lexicon::Expansion& expansion, uint8_t depth, bool dimmed,
                     uint16_t width);

}  // namespace vlm::view
