// Resident memory of the loaded program. A fresh copy of this binary loads
// the stores and sets up the state and the first frame as the program
// does, then reports its resident set; the benchmark runs that probe and
// turns its report into counters.
#include "bench/memory_bench.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/fixture.h"
#include "core/view/frame.h"
#include "core/view/hit_map.h"
#include "core/view/state.h"
#include "tui/grid.h"

extern char** environ;

namespace vlm::bench {
namespace {

// VmRSS and VmHWM of this process in bytes.
std::pair<double, double> resident() {
  // A line such as "VmRSS:  2048 kB" splits into the key with its colon and the number, giving
  // 2097152 bytes. Other lines are ignored, and both values stay 0 if the file cannot be read.
  std::ifstream status("/proc/self/status");
  std::string line;
  double rss = 0, hwm = 0;
  while (std::getline(status, line)) {
    std::istringstream in(line);
    std::string key;
    double kib = 0;
    in >> key >> kib;
    if (key == "VmRSS:") rss = kib * 1024;
    if (key == "VmHWM:") hwm = kib * 1024;
  }
  return {rss, hwm};
}

void BM_ResidentMemory(benchmark::State& state) {
  std::string report;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, so what memory_probe prints
    // arrives in `report`.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char exe[] = "/proc/self/exe";
    char flag[] = "--vlm-memory-probe";
    // Exactly two arguments, as main requires before it runs the probe.
    char* argv[] = {exe, flag, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end before reading, or read would never see the end of
    // the pipe.
    close(fds[1]);
    report.clear();
    char buffer[512];
    ssize_t n = 0;
    // Reading to the end comes before waitpid, so a child with much output cannot block on a full
    // pipe while the parent waits for it.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
      report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // A failed spawn leaves no child, so it is tested before waitpid. A non-zero status covers
    // both an error exit, as from load_stores, and death by a signal.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || status != 0) {
      state.SkipWithError("the memory probe failed");
      return;
    }
  }
  // Sizes arrive in bytes despite their "_MiB" names and are divided here: 10485760 becomes 10.
  // Names ending in "ratio" pass unchanged.
  std::istringstream in(report);
  std::string key;
  double value = 0;
  double mib = 1024.0 * 1024.0;
  while (in >> key >> value) state.counters[key] = key.ends_with("ratio") ? value : value / mib;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int memory_probe() {
  const auto [rss_before, hwm_before] = resident();
  Stores stores = load_stores();
  const Files f = files();
  // The sizes and the headword count must be taken before the stores are moved into the state
  // below.
  const size_t records = stores.glosses.records.size();
  // The vector's whole capacity is counted first, unused slots included; the loop then adds only
  // each string's heap block, as the objects are already in.
  size_t table = stores.morphology.base_words.capacity() * sizeof(std::string);
  for (const std::string& w : stores.morphology.base_words)
    table += string_bytes(w) - sizeof(std::string);
  const uint64_t headwords = lexicon::len(stores.glosses.index);
  view::SearchState state(std::move(stores.glosses), std::move(stores.morphology), {});
  view::HitMap hit;
  tui::Grid grid(160, 50);
  view::draw_frame(grid, state, hit, headwords);
  const auto [rss, hwm] = resident();

  // With a budget of 100 MiB, 150 resident and 10 before loading, rss_ratio is 1.500 and
  // rss_net_ratio 1.400.
  const double budget = static_cast<double>(records + table + f.total());
  std::printf("rss_MiB %.0f\nhwm_MiB %.0f\nrss_before_MiB %.0f\n", rss, hwm, rss_before);
  std::printf("records_MiB %zu\nheadword_table_MiB %zu\nembedded_MiB %zu\n", records, table,
              f.total());
  std::printf("rss_ratio %.3f\nrss_net_ratio %.3f\nhwm_ratio %.3f\n", rss / budget,
              (rss - rss_before) / budget, hwm / budget);
  (void)hwm_before;
  return 0;
}

}  // namespace vlm::bench
