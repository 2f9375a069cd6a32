// vlm_formgen: inflected Finnish forms of a headword list, confirmed by
// libvoikko, as "form TAB base" lines for the lexicon builder.
//
//   vlm_formgen [--threads N] HEADWORDS.tsv FORMS.tsv
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "generate.h"
#include "headwords.h"
#include "voikko_analyser.h"

namespace {

// Returns 2 for a command line that can't be used, so a calling script can tell it from the 1 that
// fail gives for a run that broke off.
int usage() {
  std::fputs("usage: vlm_formgen [--threads N] HEADWORDS.tsv FORMS.tsv\n", stderr);
  return 2;
}

int fail(const vlm::base::Error& e) {
  std::fprintf(stderr, "Error: %s\n", vlm::base::report(e).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vlm::tools;
  GenerateOptions options;
  // hardware_concurrency may return 0 when the count is unknown, and the work needs at least one
  // thread.
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  options.progress = true;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // As the last argument, --threads has no value after it, so it falls through to the dash test
    // below and ends in the usage text.
    if (arg == "--threads" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      // The test of *end refuses trailing text such as 4x; an empty value parses as 0 and fails
      // the lower bound.
      if (*end != '\0' || n < 1 || n > 1024) return usage();
      options.threads = static_cast<unsigned>(n);
    } else if (arg.starts_with("-")) {
      // A path that itself begins with a dash has to be given as ./-name.
      return usage();
    } else {
      paths.emplace_back(arg);
    }
  }
  if (paths.size() != 2) return usage();

  auto list = read_headwords(paths[0]);
  if (!list) return fail(list.error());
  std::fprintf(stderr, "%zu single-word headwords (%zu lines skipped), %u threads\n",
               list->words.size(), list->skipped, options.threads);
  auto stats = generate_forms(*list, open_voikko_analyser, paths[1], options);
  if (!stats) return fail(stats.error());
  std::fprintf(stderr,
               "%llu lines for %llu headwords in %.1f s; %llu candidates analysed (%.0f/s)\n",
               static_cast<unsigned long long>(stats->lines),
               static_cast<unsigned long long>(stats->headwords), stats->seconds,
               static_cast<unsigned long long>(stats->analysed),
               stats->seconds > 0 ? stats->analysed / stats->seconds : 0.0);
  return 0;
}
