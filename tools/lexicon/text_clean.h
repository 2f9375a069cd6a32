// Clean-up of the dictionary sources' text: the artefacts their conversion
// left behind (markup remnants, empty parentheses, stray separators), control
// characters and invalid bytes. Every result is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm::tools::lexicon_build {

// One meaning line: control characters dropped (tabs and line breaks become
// spaces), invalid bytes replaced by U+FFFD, HTML entities decoded, wiki
// links and template remnants resolved, section anchors ("word#Englanti")
// and empty "()" pairs removed, a space before "," or ";" and doubled
// separators dropped, the gaps of dropped templates closed (" . " after a
// word, a taxonomic rank such as "-suvun" whose name is missing), runs of
// whitespace made one space, and separators and whitespace trimmed at both
// ends. May return an empty text.
// `counts`, when given, counts what was mended.
struct CleanCounts {
  size_t gaps_closed = 0;  // lines with the gap of a dropped template closed
};
std::string clean_line(std::string_view text, CleanCounts* counts = nullptr);

// A headword: clean_line, and the edge separators it trims are kept out.
std::string clean_headword(std::string_view text);

// One Finnish translation of the English-Finnish source made into a
// headword: the text cleaned, parenthesised asides removed; empty when what
// is left is no word a user would look up (notation such as "...", "+" or
// "~", or brackets left unbalanced).
std::string clean_translation(std::string_view text);

}  // namespace vlm::tools::lexicon_build
