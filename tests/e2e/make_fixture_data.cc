// Writes a small lexicon for the end-to-end tests into <folder>/fixture and
// the same lexicon with a damaged "glosses.bin" into <folder>/damaged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_lexicon.h"

namespace {

using vlm::testing::make_test_lexicon;

// A path that can't be opened needs no check of its own: the stream is then in a failed state, the
// write does nothing and the conversion at the end gives false.
bool dump(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 marks a wrong call, 1 a failed write.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  auto lex = make_test_lexicon(
      {
          {"koira", {{"noun", {"dog", "(kotieläin) talon vahti, kuin kissa"}}}},
          {"koirankoppi", {{"noun", {"kennel"}}}},
          {"kissa", {{"noun", {"cat", "pieni eläin"}}}},
          {"kuusi", {{"num", {"six"}}, {"noun", {"spruce"}}}},
          {"kuu", {{"noun", {"moon", "month"}}}},
          {"talo", {{"noun", {"house", "rakennus"}}}},
          {"eläin", {{"noun", {"animal"}}}},
          {"vahti", {{"noun", {"guard"}}}},
          {"rakennus", {{"noun", {"building"}}}},
      },
      {
          {"koiran", {"koira"}},
          {"koirille", {"koira"}},
          {"koiria", {"koira"}},
          {"kuusen", {"kuusi", "kuu"}},
          {"taloissa", {"talo"}},
          {"talon", {"talo"}},
      });
  const std::filesystem::path root = argv[1];
  const std::filesystem::path fixture = root / "fixture";
  const std::filesystem::path damaged = root / "damaged";
  std::filesystem::create_directories(fixture);
  std::filesystem::create_directories(damaged);
  // A copy, because the loop still needs the good bytes for the first folder. Only byte 0 changes,
  // so the length stays the same and "VLMB" becomes "XLMB".
  std::vector<std::byte> bad_bin = lex->glosses_bin;
  bad_bin[0] = std::byte{'X'};  // bad magic
  bool ok = true;
  // The list holds copies of the two paths, so the test for the damaged folder compares path
  // values, not addresses. After the first failed write, `ok` stays false and the && chain skips
  // every later write, the second folder included.
  for (const auto& dir : {fixture, damaged}) {
    ok = ok && dump(dir / "glosses.fst", lex->glosses_fst) &&
         dump(dir / "glosses.bin", dir == damaged ? bad_bin : lex->glosses_bin) &&
         dump(dir / "inflections.fst", lex->inflections_fst) &&
         dump(dir / "inflections-multi.bin", lex->inflections_multi);
  }
  return ok ? 0 : 1;
}
