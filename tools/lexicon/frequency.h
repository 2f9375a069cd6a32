// Frequency-ranked word lists: a JSON array of strings, commonest first (as
// the @zxcvbn-ts language packages ship them). The builder ranks with them
// and measures its coverage against them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

struct FrequencyList {
  std::string name;                // the file's stem, such as "commonWords"
  std::vector<std::string> words;  // commonest first, as stored (repeats kept)
};

// The strings of a JSON array of strings. Fails on anything else, naming
// the byte offset.
base::Result<std::vector<std::string>> parse_word_array(std::string_view json);

}  // namespace vlm::tools::lexicon_build
