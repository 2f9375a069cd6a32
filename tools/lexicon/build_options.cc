/*
 * Reads the command line from left to right into an Options, then checks that what the chosen mode
 * needs is there. The first error stops the parse and is returned as a message; nothing is printed
 * here and no path is opened. Options given once keep their last value, while the list options
 * gather theirs in the order given.
 */
#include "build_options.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "base/error.h"

namespace vlm::tools::lexicon_build {

const char* const kUsage =
    "usage: vlm-build-lexicon --fin-eng PREFIX --eng-fin PREFIX --words FILE [--forms FILE]...\n"
    "       [--frequency FILE]... [--english-frequency FILE]... [--offensive-english FILE]\n"
    "       --out DIR --work DIR [--jobs N] [--level N]\n"
    "       [--provenance TEMPLATE [--set NAME=VALUE]...] [--started UNIX_SECONDS]\n"
    "       vlm-build-lexicon --headwords-only --fin-eng PREFIX --eng-fin PREFIX --work DIR\n";

base::Result<Options> parse_options(int argc, char** argv) {
  Options o;
  // hardware_concurrency may return 0 when the count is unknown; there must be at least one job.
  o.jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The one option without a value, so it has to be handled before the next argument is taken as
    // one.
    if (arg == "--headwords-only") {
      o.headwords_only = true;
      continue;
    }
    // From here on each option takes the next argument whatever it looks like, even one that
    // starts with dashes.
    if (i + 1 >= argc) return base::Error::msg("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--fin-eng") {
      o.fin_eng = value;
    } else if (arg == "--eng-fin") {
      o.eng_fin = value;
    } else if (arg == "--words") {
      o.words = value;
    } else if (arg == "--forms") {
      o.forms.push_back(value);
    } else if (arg == "--frequency") {
      o.frequency.push_back(value);
    } else if (arg == "--english-frequency") {
      o.english_frequency.push_back(value);
    } else if (arg == "--offensive-english") {
      o.offensive_english = value;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--work") {
      o.work = value;
    } else if (arg == "--provenance") {
      o.provenance = value;
    } else if (arg == "--set") {
      // Split at the first '=', so a value may hold more of them: "A=b=c" sets A to "b=c". A name
      // set again replaces its earlier value.
      size_t eq = value.find('=');
      if (eq == std::string::npos) return base::Error::msg("--set wants NAME=VALUE");
      o.sets[value.substr(0, eq)] = value.substr(eq + 1);
    } else if (arg == "--started") {
      char* end = nullptr;
      long long t = std::strtoll(value.c_str(), &end, 10);
      // strtoll stops at the first character it can't use, so "12x" leaves `end` at the x. An
      // empty value would leave it at the terminator and look like a good 0, hence its own test.
      if (value.empty() || *end != '\0' || t < 0) {
        return base::Error::msg("--started wants seconds since 1970");
      }
      o.started = t;
    } else if (arg == "--jobs" || arg == "--level") {
      int n = std::atoi(value.c_str());
      // atoi gives 0 for text that does not start with a number, so this refuses that too.
      if (n < 1) return base::Error::msg(arg + " wants a positive number");
      if (arg == "--jobs") {
        o.jobs = unsigned(n);
      } else {
        o.level = n;
      }
    } else {
      return base::Error::msg("unknown option " + arg);
    }
  }
  // Checked after the loop, so options may come in any order. Headwords alone need neither the
  // word list nor an output folder.
  if (o.headwords_only) {
    if (o.fin_eng.empty() || o.eng_fin.empty() || o.work.empty()) {
      return base::Error::msg("--fin-eng, --eng-fin and --work are required");
    }
  } else if (o.fin_eng.empty() || o.eng_fin.empty() || o.words.empty() || o.out.empty() ||
             o.work.empty()) {
    return base::Error::msg("--fin-eng, --eng-fin, --words, --out and --work are required");
  }
  return o;
}

}  // namespace vlm::tools::lexicon_build
