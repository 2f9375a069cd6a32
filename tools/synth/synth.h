// The full-scale synthetic lexicon: the four files of the dictionary made
// from a seed, shaped like the real ones in size and structure (headwords,
// records, inflected forms and the multi-index), for benchmarks and for
// trying the program at full scale without the real data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/result.h"

namespace vlm::tools::synth {

struct SynthOptions {
  uint64_t seed = 1;
  size_t headwords = 242109;
  int level = 19;  // zstd level of the record frame
  unsigned threads = 8;
  // Share of headwords some of whose forms belong to other headwords too,
  // and the share of those groups of forms that belong to 3 to 35 headwords
  // instead of 2.
  double twin_share = 0.52;
  double hub_share = 0.005;
};

struct SynthFiles {
  std::vector<std::byte> glosses_fst;
  std::vector<std::byte> glosses_bin;
  std::vector<std::byte> inflections_fst;
  std::vector<std::byte> inflections_multi;
};

struct SynthStats {
  size_t headwords = 0;
  size_t record_area = 0;
  size_t senses = 0;
  size_t meanings = 0;
  size_t forms = 0;  // distinct keys of the form index
  size_t multi_entries = 0;
  size_t multi_two = 0;  // entries of exactly two ids
  size_t multi_max = 0;  // the most ids of one entry
};

base::Result<SynthFiles> make_lexicon(const SynthOptions& options, SynthStats& stats);

}  // namespace vlm::tools::synth
