/*
 * Worker threads claim headwords by index, inflect each with their own analyser and add "form TAB
 * base" lines to one shared sorter, which writes the output once they have all ended. Inflection
 * runs outside the mutex, and a headword's lines go in under one hold of it. Threads add lines in
 * no fixed order, so a steady output rests on the final sort. The first sorter error is kept,
 * stops the workers and becomes the result. Meanwhile the calling thread waits and reports
 * progress from atomic counters.
 */
#include "generate.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "inflect.h"
#include "line_sorter.h"

namespace vlm::tools {
namespace {

using Clock = std::chrono::steady_clock;

struct Shared {
  Shared(const HeadwordList& l, std::filesystem::path spill_dir, size_t memory_bytes)
      : list(l), sorter(std::move(spill_dir), memory_bytes) {}

  const HeadwordList& list;
  LineSorter sorter;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<uint64_t> forms{0};
  std::atomic<uint64_t> analysed{0};
  std::atomic<uint64_t> productive{0};
  std::mutex mutex;  // guards sorter, error, finished
  std::condition_variable finished_cv;
  unsigned finished = 0;
  std::optional<base::Error> error;
};

// Binary search, so the list must be sorted by bytes. Returns null when the word is absent, else a
// pointer into the list.
const std::string* find_headword(const HeadwordList& list, std::string_view word) {
  auto it = std::lower_bound(list.words.begin(), list.words.end(), word,
                             [](const Headword& h, std::string_view w) { return h.word < w; });
  return it != list.words.end() && it->word == word ? &it->word : nullptr;
}

// A form of a pronoun with a clitic belongs to the pronoun the clitic makes,
// where that is a headword: "jonnekin" of "joka" to "jokin".
std::string_view base_of_pronoun(const HeadwordList& list, std::string_view pronoun,
                                 std::string_view form) {
  std::string_view clitic = final_clitic(form);
  if (clitic.empty()) return pronoun;
  for (const std::string& other : clitic_pronouns(pronoun, clitic)) {
    // Returns the list's own string, since `other` dies with this loop and a view of it would
    // dangle.
    if (const std::string* h = find_headword(list, other)) return *h;
  }
  return pronoun;
}

void work(Shared& sh, Analyser& analyser) {
  std::string line;
  for (;;) {
    // The atomic increment gives each index to one worker; an index past the end means no work is
    // left.
    size_t i = sh.next.fetch_add(1);
    if (i >= sh.list.words.size()) return;
    const Headword& hw = sh.list.words[i];
    Inflection inf = inflect(hw.word, hw.kinds, analyser);
    {
      std::lock_guard<std::mutex> lock(sh.mutex);
      // Another worker may have failed while this one was inflecting; its forms are then dropped.
      if (sh.error) return;
      for (const std::string& form : inf.forms) {
        line.assign(form);
        line += '\t';
        line += inf.pronoun ? base_of_pronoun(sh.list, hw.word, form) : hw.word;
        if (base::Status s = sh.sorter.add(line); !s) {
          sh.error = std::move(s).error();
          // Moves the counter to the end, so that other workers claim nothing more.
          sh.next = sh.list.words.size();
          return;
        }
      }
    }
    sh.forms += inf.forms.size();
    sh.analysed += inf.analysed;
    if (!inf.forms.empty()) ++sh.productive;
    ++sh.done;
  }
}

// Rounds to whole seconds, then drops the seconds from one hour up: 125.4 gives "2m05s", 5400
// gives "1h30m".
std::string duration_text(double seconds) {
  long s = static_cast<long>(seconds + 0.5);
  char buf[32];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
  }
  return buf;
}

void report_progress(const Shared& sh, Clock::time_point start, bool tty) {
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  size_t done = sh.done, total = sh.list.words.size();
  // Until a headword is done the rate is 0, and the time left then shows as 0m00s instead of
  // dividing by zero.
  double rate = elapsed > 0 ? done / elapsed : 0;
  double left = rate > 0 ? (total - done) / rate : 0;
  double candidates = elapsed > 0 ? static_cast<double>(sh.analysed) / elapsed : 0;
  std::fprintf(
      stderr,
      "%s%zu/%zu headwords, %llu forms kept, %.1f headwords/s, %.0f candidates/s, %s left%s",
      tty ? "\r" : "", done, total, static_cast<unsigned long long>(sh.forms.load()), rate,
      candidates, duration_text(left).c_str(), tty ? "\x1b[K" : "\n");
}

}  // namespace

base::Result<GenerateStats> generate_forms(const HeadwordList& list,
                                           const AnalyserFactory& open_analyser,
                                           const std::filesystem::path& out,
                                           const GenerateOptions& options) {
  Clock::time_point start = Clock::now();
  std::filesystem::path spill_dir = out;
  spill_dir += ".runs";
  Shared sh(list, spill_dir, options.memory_bytes);

  unsigned threads = std::max(1u, options.threads);
  std::vector<std::unique_ptr<Analyser>> analysers;
  for (unsigned t = 0; t < threads; ++t) {
    // All analysers open before any thread starts, so a failure can return here with no thread to
    // join.
    auto a = open_analyser();
    if (!a) return std::move(a).error();
    analysers.push_back(std::move(*a));
  }
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&sh, &a = *analysers[t]] {
      work(sh, a);
      std::lock_guard<std::mutex> lock(sh.mutex);
      ++sh.finished;
      sh.finished_cv.notify_all();
    });
  }
  bool tty = isatty(STDERR_FILENO) == 1;
  auto interval = tty ? std::chrono::seconds(1) : std::chrono::seconds(30);
  {
    std::unique_lock<std::mutex> lock(sh.mutex);
    // Each time-out wakes this loop with the mutex held, so workers cannot add lines while a
    // report prints.
    while (!sh.finished_cv.wait_for(lock, interval, [&] { return sh.finished == threads; })) {
      if (options.progress) report_progress(sh, start, tty);
    }
  }
  for (std::thread& w : workers) w.join();
  if (options.progress) {
    report_progress(sh, start, tty);
    if (tty) std::fputc('\n', stderr);
  }
  // The workers are joined, so the error and the sorter need no lock from here on.
  if (sh.error) return std::move(*sh.error);

  auto lines = sh.sorter.finish(out);
  if (!lines) return std::move(lines).error();
  GenerateStats stats;
  stats.headwords = sh.productive;
  stats.analysed = sh.analysed;
  stats.lines = *lines;
  stats.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return stats;
}

}  // namespace vlm::tools
