// Lookups: exact gets in random key order, prefix streams of 100 keys, the
// two prefix searches with the limit of 100, and form lookups.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/fixture.h"

namespace vlm::bench {
namespace {

constexpr size_t kSample = 1 << 16;
constexpr size_t kLimit = 100;

// The benchmark argument "forms" picks the index: 0 is the headwords, any other value the
// inflected forms.
const lexicon::TransducerMap& index_of(int which) {
  return which == 0 ? shared_stores().glosses.index : shared_stores().morphology.index;
}

// One pass over a sample per batch of iterations, so that the keys come in
// random order and the caches see a realistic spread.
template <class F>
void over_keys(benchmark::State& state, const std::vector<std::string>& keys, F f) {
  // `keys` must not be empty, since keys[0] is read in the first iteration. One iteration handles
  // one key and the index wraps at the end, so items per second means calls of `f` per second.
  size_t i = 0;
  for (auto _ : state) {
    f(keys[i]);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_GetExisting(benchmark::State& state) {
  const auto& index = index_of(static_cast<int>(state.range(0)));
  // The library may call this function several times while it settles the iteration count, so each
  // index's sample is kept across calls and drawn only once, before the timed loop.
  static std::map<int, std::vector<std::string>> samples;
  auto& keys = samples[static_cast<int>(state.range(0))];
  if (keys.empty()) keys = sample_keys(index, kSample);
  over_keys(state, keys,
            [&](const std::string& k) { benchmark::DoNotOptimize(lexicon::get(index, k)); });
}
BENCHMARK(BM_GetExisting)->ArgName("forms")->Arg(0)->Arg(1);

void BM_GetAbsent(benchmark::State& state) {
  const auto& index = index_of(static_cast<int>(state.range(0)));
  static std::map<int, std::vector<std::string>> samples;
  // Keyed by the argument, so that the two indexes never share a sample.
  auto& keys = samples[static_cast<int>(state.range(0))];
  if (keys.empty()) keys = absent_keys(index, kSample);
  over_keys(state, keys,
            [&](const std::string& k) { benchmark::DoNotOptimize(lexicon::get(index, k)); });
}
BENCHMARK(BM_GetAbsent)->ArgName("forms")->Arg(0)->Arg(1);

// Prefixes (the first 1 to 4 characters of sampled keys) that begin at
// least `min_keys` keys.
std::vector<std::string> prefixes(const lexicon::TransducerMap& index, size_t min_keys) {
  std::vector<std::string> out;
  size_t n = 0;
  for (const std::string& key : sample_keys(index, 4096)) {
    // The wanted length cycles through 1, 2, 3, 4 and moves on even when a key is skipped as too
    // short.
    const size_t len = 1 + n++ % 4;
    if (key.size() < len) continue;
    // The length counts bytes, and the cut then moves past continuation bytes so that no character
    // is split. For "\xc3\xa4iti" a length of 1 gives a cut of 2, the whole first letter; a length
    // of 2 gives the same prefix.
    size_t cut = len;
    while (cut < key.size() && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) ++cut;
    std::string prefix = key.substr(0, cut);
    lexicon::KeyStream keys = lexicon::prefix_stream(index, prefix);
    // Counting stops at min_keys, so a short prefix with very many keys costs no more than a rare
    // one. Equal prefixes from different keys are all kept, which gives common beginnings more
    // weight.
    size_t found = 0;
    while (found < min_keys && lexicon::next(keys)) ++found;
    if (found >= min_keys) out.push_back(std::move(prefix));
  }
  return out;
}

void BM_PrefixStream100(benchmark::State& state) {
  const auto& index = index_of(static_cast<int>(state.range(0)));
  // Asking for kLimit keys here means that each of the 100 calls to next below yields a key, never
  // an exhausted stream.
  const std::vector<std::string> queries = prefixes(index, kLimit);
  over_keys(state, queries, [&](const std::string& q) {
    lexicon::KeyStream keys = lexicon::prefix_stream(index, q);
    for (size_t k = 0; k < kLimit; ++k) benchmark::DoNotOptimize(lexicon::next(keys));
  });
  // How many prefixes passed the minimum, repeats included. An item in this benchmark is one whole
  // stream, not one key.
  state.counters["queries"] = static_cast<double>(queries.size());
}
BENCHMARK(BM_PrefixStream100)->ArgName("forms")->Arg(0)->Arg(1);

// Queries as typed: the first 1 to 4 characters of sampled headwords.
std::vector<std::string> typed_queries() { return prefixes(shared_stores().glosses.index, 1); }

void BM_GlossesPrefixSearch(benchmark::State& state) {
  const std::vector<std::string> queries = typed_queries();
  over_keys(state, queries, [](const std::string& q) {
    benchmark::DoNotOptimize(lexicon::glosses_prefix_search(shared_stores().glosses, q, kLimit));
  });
}
BENCHMARK(BM_GlossesPrefixSearch);

// The queries begin headwords, not forms, so a search here may find nothing.
void BM_FormsPrefixSearch(benchmark::State& state) {
  const std::vector<std::string> queries = typed_queries();
  over_keys(state, queries, [](const std::string& q) {
    benchmark::DoNotOptimize(lexicon::forms_prefix_search(shared_stores().morphology, q, kLimit));
  });
}
BENCHMARK(BM_FormsPrefixSearch);

void BM_LookupForm(benchmark::State& state) {
  static const std::vector<std::string> forms =
      sample_keys(shared_stores().morphology.index, kSample);
  over_keys(state, forms, [](const std::string& f) {
    benchmark::DoNotOptimize(lexicon::lookup_form(shared_stores().morphology, f));
  });
}
BENCHMARK(BM_LookupForm);

// The sample and its order equal those of BM_GetExisting with forms 0, so the two times can be
// compared.
void BM_GlossesGet(benchmark::State& state) {
  static const std::vector<std::string> words = sample_keys(shared_stores().glosses.index, kSample);
  over_keys(state, words, [](const std::string& w) {
    benchmark::DoNotOptimize(lexicon::glosses_get(shared_stores().glosses, w));
  });
}
BENCHMARK(BM_GlossesGet);

}  // namespace
}  // namespace vlm::bench
