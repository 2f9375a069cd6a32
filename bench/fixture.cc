/*
 * Supplies the benchmarks with loaded stores and with keys to look up. The embedded spans pass
 * through the two loaders in load_stores, which shared_stores runs once, on first use. sample_keys
 * streams the whole index to pick its keys and absent_keys alters such a sample, so both cost a
 * full walk and belong outside timed code.
 */
#include "bench/fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "app/embedded_data.h"
#include "base/error.h"

namespace vlm::bench {

Files files() {
  return {app::glosses_fst(), app::glosses_bin(), app::inflections_fst(),
          app::inflections_multi_bin()};
}

Stores load_stores() {
  const Files f = files();
  auto glosses = lexicon::load_glosses(f.glosses_fst, f.glosses_bin);
  if (!glosses) {
    std::fprintf(stderr, "Error: %s\n", base::report(glosses.error()).c_str());
    std::exit(1);
  }
  // The glosses must load first, since this call needs their index.
  auto morphology =
      lexicon::load_morphology(f.inflections_fst, f.inflections_multi, glosses->index);
  if (!morphology) {
    std::fprintf(stderr, "Error: %s\n", base::report(morphology.error()).c_str());
    std::exit(1);
  }
  return {std::move(*glosses), std::move(*morphology)};
}

const Stores& shared_stores() {
  static const Stores stores = load_stores();
  return stores;
}

std::vector<std::string> sample_keys(const lexicon::TransducerMap& map, size_t count) {
  const uint64_t total = lexicon::len(map);
  // With 1050 keys and a count of 100 the step is 10, so positions 5, 15 and so on up to 1045
  // qualify; the size check below drops the last 5 of these 105.
  const uint64_t step = std::max<uint64_t>(1, total / std::max<size_t>(count, 1));
  std::vector<std::string> keys;
  keys.reserve(count);
  lexicon::KeyStream all = lexicon::stream(map);
  uint64_t i = 0;
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(all)) {
    if (i++ % step == step / 2 && keys.size() < count) keys.emplace_back(kv->key);
  }
  std::mt19937_64 rng(20240601);
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

std::vector<std::string> absent_keys(const lexicon::TransducerMap& map, size_t count) {
  std::vector<std::string> keys = sample_keys(map, count);
  std::vector<std::string> absent;
  absent.reserve(keys.size());
  for (std::string& key : keys) {
    // A changed last byte keeps the walk as long as a hit's; '\x7f' occurs
    // in no key.
    key.back() = '\x7f';
    if (!lexicon::get(map, key)) absent.push_back(std::move(key));
  }
  return absent;
}

size_t string_bytes(const std::string& s) {
  size_t bytes = sizeof(std::string);
  // A capacity of 30 needs 30 + 1 + 8 = 39 bytes, rounded up to 48.
  if (s.capacity() > 15) bytes += std::max<size_t>(32, (s.capacity() + 1 + 8 + 15) / 16 * 16);
  return bytes;
}

}  // namespace vlm::bench
