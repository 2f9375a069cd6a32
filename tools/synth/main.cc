// Writes the synthetic lexicon's four files into a folder:
//
//   vlm_synth_lexicon OUT_DIR [--headwords N] [--seed S] [--level L] [--threads T]
//
// Each file is written beside its final name and renamed into place, so an
// interrupted run never leaves a file that looks complete.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/error.h"
#include "tools/synth/synth.h"

namespace {

namespace fs = std::filesystem;
using vlm::tools::synth::SynthOptions;

// Returns false on any failure. Since the final name is touched only by the rename, an earlier
// file there survives a failed write; a leftover .part file is truncated by the next run.
bool write_file(const fs::path& path, const std::vector<std::byte>& bytes) {
  const fs::path temp = path.string() + ".part";
  {
    // The inner scope closes the stream before the rename, since some platforms refuse to rename
    // an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Stream errors are sticky, so this one check covers a failed open, a short write and a failed
    // flush.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

int usage() {
  std::fprintf(stderr,
               "usage: vlm_synth_lexicon OUT_DIR [--headwords N] [--seed S] [--level L] "
               "[--threads T]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const fs::path out_dir = argv[1];
  SynthOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Options come in name and value pairs, so a last name without a value is refused before it is
    // even looked at.
    if (i + 1 >= argc) return usage();
    const unsigned long long value = std::strtoull(argv[++i], nullptr, 10);
    // Values are whole numbers, so the two shares are given in thousandths: --twins 520 sets
    // twin_share to 0.52.
    if (arg == "--headwords")
      options.headwords = value;
    else if (arg == "--seed")
      options.seed = value;
    else if (arg == "--level")
      options.level = static_cast<int>(value);
    else if (arg == "--threads")
      options.threads = static_cast<unsigned>(value);
    else if (arg == "--twins")
      options.twin_share = static_cast<double>(value) / 1000;
    else if (arg == "--hubs")
      options.hub_share = static_cast<double>(value) / 1000;
    else
      return usage();
  }

  const auto start = std::chrono::steady_clock::now();
  vlm::tools::synth::SynthStats stats;
  // All four files are built in memory before the folder is touched, so a failure here leaves the
  // disk as it was.
  auto files = vlm::tools::synth::make_lexicon(options, stats);
  if (!files) {
    std::fprintf(stderr, "Error: %s\n", vlm::base::report(files.error()).c_str());
    return 1;
  }
  std::error_code ec;
  // The error code only keeps this call from throwing; if the folder can't be made, the first
  // write_file fails and is reported.
  fs::create_directories(out_dir, ec);
  const std::pair<const char*, const std::vector<std::byte>*> outputs[] = {
      {"glosses.fst", &files->glosses_fst},
      {"glosses.bin", &files->glosses_bin},
      {"inflections.fst", &files->inflections_fst},
      {"inflections-multi.bin", &files->inflections_multi},
  };
  // Stops at the first failure; files already renamed stay in place.
  for (const auto& [name, bytes] : outputs) {
    if (!write_file(out_dir / name, *bytes)) {
      std::fprintf(stderr, "Error: cannot write %s\n", (out_dir / name).c_str());
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The record area is counted before compression, unlike the glosses.bin size. Multi-index
  // entries count distinct id lists, so forms with the same list add one.
  std::printf(
      "%zu headwords, %zu senses, %zu meanings, record area %zu bytes\n"
      "%zu forms, %zu multi-index entries (%zu of two ids, at most %zu)\n"
      "glosses.fst %zu, glosses.bin %zu, inflections.fst %zu, inflections-multi.bin %zu bytes\n"
      "made in %.1f s\n",
      stats.headwords, stats.senses, stats.meanings, stats.record_area, stats.forms,
      stats.multi_entries, stats.multi_two, stats.multi_max, files->glosses_fst.size(),
      files->glosses_bin.size(), files->inflections_fst.size(), files->inflections_multi.size(),
      seconds);
  return 0;
}
