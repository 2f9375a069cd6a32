// Start-up: loading both stores, and beside it the floor that loading
// cannot beat: one decompression of the record frame into a buffer of the
// stated size, and one walk over every headword key.
#include <benchmark/benchmark.h>
#include <zstd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "bench/fixture.h"
#include "format/glosses_file.h"

namespace vlm::bench {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void start_up() {
  Stores stores = load_stores();
  benchmark::DoNotOptimize(stores);
}

// The record area, decompressed once into a buffer that is not cleared
// first.
void floor_decompress() {
  const format::GlossesHeader header = *format::parse_glosses_header(files().glosses_bin);
  std::unique_ptr<std::byte[]> buffer(new std::byte[header.plain_size]);
  ZSTD_DCtx* dctx = ZSTD_createDCtx();
  const size_t n = ZSTD_decompressDCtx(dctx, buffer.get(), header.plain_size, header.frame.data(),
                                       header.frame.size());
  ZSTD_freeDCtx(dctx);
  benchmark::DoNotOptimize(n);
  benchmark::DoNotOptimize(buffer.get());
}

uint64_t floor_walk(const lexicon::TransducerMap& index) {
  uint64_t keys = 0;
  lexicon::KeyStream all = lexicon::stream(index);
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(all)) {
    benchmark::DoNotOptimize(kv->key.data());
    ++keys;
  }
  return keys;
}

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    Stores stores = load_stores();
    benchmark::DoNotOptimize(stores);
    state.PauseTiming();  // freeing the stores is no part of start-up
    stores = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_FloorDecompress(benchmark::State& state) {
  for (auto _ : state) floor_decompress();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          format::parse_glosses_header(files().glosses_bin)->plain_size);
}
BENCHMARK(BM_FloorDecompress)->Unit(benchmark::kMillisecond);

void BM_FloorHeadwordWalk(benchmark::State& state) {
  const lexicon::TransducerMap& index = shared_stores().glosses.index;
  uint64_t keys = 0;
  for (auto _ : state) keys = floor_walk(index);
  // Seconds per key, shown with an SI prefix (n for nanoseconds).
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_FloorHeadwordWalk)->Unit(benchmark::kMillisecond);

// Start-up and the floor measured in turns, each pass timing all three, so
// that both see the same machine; the counters are the medians of the
// passes.
void BM_StartUpVsFloor(benchmark::State& state) {
  const lexicon::TransducerMap& index = shared_stores().glosses.index;
  std::vector<double> start, floor;
  for (auto _ : state) {
    auto t = Clock::now();
    start_up();
    start.push_back(ms_since(t));
    t = Clock::now();
    floor_decompress();
    const double decompress = ms_since(t);
    t = Clock::now();
    benchmark::DoNotOptimize(floor_walk(index));
    floor.push_back(decompress + ms_since(t));
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double s = median(start), f = median(floor);
  state.counters["startup_ms"] = s;
  state.counters["floor_ms"] = f;
  state.counters["ratio"] = s / f;
}
BENCHMARK(BM_StartUpVsFloor)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace vlm::bench
