// The builder's command line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

struct Options {
  std::string fin_eng, eng_fin, words, out, work, provenance;
  std::vector<std::string> forms;
  std::vector<std::string> frequency;
  std::vector<std::string> english_frequency;
  std::string offensive_english;
  std::map<std::string, std::string> sets;
  unsigned jobs = 1;  // all cores unless --jobs says otherwise
  int level = 19;
  bool headwords_only = false;
  std::optional<int64_t> started;  // seconds since the epoch
};

extern const char* const kUsage;

base::Result<Options> parse_options(int argc, char** argv);

}  // namespace vlm::tools::lexicon_build
