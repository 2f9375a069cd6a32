// The headword list the forms are generated for: one headword a line, a tab,
// then its part-of-speech names separated by commas (the tab and the names
// may be missing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "paradigm.h"

namespace vlm::tools {

struct Headword {
  std::string word;
  WordKinds kinds;  // from all of its part-of-speech names
};

struct HeadwordList {
  std::vector<Headword> words;  // single words only, sorted by bytes, each once
  size_t skipped = 0;           // lines of several words or of bytes that are not UTF-8
};

// A headword listed on several lines gets the kinds of all of them.
HeadwordList parse_headwords(std::string_view text);
base::Result<HeadwordList> read_headwords(const std::string& path);

}  // namespace vlm::tools
