// Word wrapping of one prefixed text into styled lines with a hanging
// indent, underlining the words of its links and recording the columns of
// each underlined run.
//
// Columns count scalar values from 0 at the first character of the prefix or
// indent. Words are never broken: the first word of a line stands on it
// whole, however long; a further word stays on the line when the line with
// one space and the word is at most `width` long. Every gap is one space.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/lexicon/expand.h"
#include "core/view/link_span.h"
#include "tui/style.h"

namespace vlm::view {

// One output line and the clickable runs on it, in column order; two runs
// of one line never touch.
struct WrappedLine {
  tui::Line line;
  std::vector<LinkSpan> links;

  friend bool operator==(const WrappedLine&, const WrappedLine&) = default;
};

// `links` are byte ranges of `text`. A word inside a link's range (the first
// such link wins) is drawn in `base` with underlining added; consecutive
// linked words of one line with equal targets form one run, the spaces
// between them underlined too. Of a word the range covers only in part (its
// edge punctuation), just the covered characters are underlined. Always
// gives at least one line: a text without words gives the prefix alone.
std::vector<WrappedLine> wrap_with_links(std::string_view prefix, std::string_view text,
                                         std::span<const lexicon::Link> links, tui::Style base,
                                         uint16_t width);

// The same wrapping without links.
std::vector<tui::Line> wrap_plain(std::string_view prefix, std::string_view text, tui::Style base,
                                  uint16_t width);

}  // namespace vlm::view
