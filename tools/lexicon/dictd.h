// Reading a dictd dictionary: the ".index" text (headword, base64 offset and
// length of the entry in the ".dict" text, tab-separated, one a line) and
// the entries' texts, and the grammar of one entry as the FreeDict sources
// write it:
//
//   headword /IPA/ <pos>          (IPA and pos may be missing)
//   1. translations               ("1. " only when there are several senses)
//   explanation
//    2.                           (a further explanation of the same sense
//   explanation                    follows such a line)
//   2. translations
//   ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

// The texts of the dictionary entries, in their order in the ".dict" text,
// each once; the "00database..." entries that describe the file are left
// out. Fails on a malformed index line or an entry outside `dict`.
base::Result<std::vector<std::string>> dictd_entries(std::string_view index_text,
                                                     std::string_view dict);

// One sense of an entry, its lines as the source has them (numbering and the
// sub-sense markers removed, not yet cleaned).
struct SourceSense {
  std::string translations;
  std::vector<std::string> explanations;
};

struct SourceEntry {
  std::string headword;
  std::string pos_tag;  // the text between "<" and ">"; empty when missing
  std::vector<SourceSense> senses;
};

// Fails when the entry has no headword.
base::Result<SourceEntry> parse_entry(std::string_view text);

}  // namespace vlm::tools::lexicon_build
