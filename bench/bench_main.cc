// The benchmarks of one lexicon: the binary embeds the four files as the
// program does. "--vlm-memory-probe" runs only the memory probe.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/keystroke_bench.h"
#include "bench/memory_bench.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--vlm-memory-probe") {
    return vlm::bench::memory_probe();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vlm::bench::register_keystroke_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
