// Forms for a whole headword list, over worker threads that each hold their
// own analyser. The output is the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <filesystem>

#include "analyser.h"
#include "base/result.h"
#include "headwords.h"

namespace vlm::tools {

struct GenerateOptions {
  unsigned threads = 1;
  size_t memory_bytes = size_t{512} << 20;  // for the pairs before they spill to run files
  bool progress = false;                    // a progress line on standard error
};

struct GenerateStats {
  uint64_t headwords = 0;  // headwords with at least one form
  uint64_t analysed = 0;   // distinct candidates analysed, over all headwords
  uint64_t lines = 0;      // lines written
  double seconds = 0;
};

// Writes "form TAB base" lines to `out`, sorted by bytes and unique.
base::Result<GenerateStats> generate_forms(const HeadwordList& list,
                                           const AnalyserFactory& open_analyser,
                                           const std::filesystem::path& out,
                                           const GenerateOptions& options);

}  // namespace vlm::tools
