// What the benchmarks share: the embedded lexicon that the binary was built
// with, its two stores loaded once, and samples of its keys drawn with a
// fixed seed so that every run measures the same work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/lexicon/fst.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"

namespace vlm::bench {

struct Files {
  std::span<const std::byte> glosses_fst;
  std::span<const std::byte> glosses_bin;
  std::span<const std::byte> inflections_fst;
  std::span<const std::byte> inflections_multi;

  size_t total() const {
    return glosses_fst.size() + glosses_bin.size() + inflections_fst.size() +
           inflections_multi.size();
  }
};

// The four embedded files.
Files files();

struct Stores {
  lexicon::Glosses glosses;
  lexicon::Morphology morphology;
};

// Loads both stores as start-up does; aborts with the error report when the
// lexicon does not load, since nothing can be measured then.
Stores load_stores();

// Stores loaded once for the benchmarks that only read them.
const Stores& shared_stores();

// About `count` keys of `map` spread evenly over its byte order, then put
// in a fixed random order.
std::vector<std::string> sample_keys(const lexicon::TransducerMap& map, size_t count);

// Keys that are not in `map`: sampled keys with their last byte changed.
std::vector<std::string> absent_keys(const lexicon::TransducerMap& map, size_t count);

// Bytes a std::string takes: the object itself and, for a text beyond the
// short-string room, its heap block with the allocator's header.
size_t string_bytes(const std::string& s);

}  // namespace vlm::bench
