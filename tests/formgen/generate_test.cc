/*
 * Runs the whole path from a headword list to the written form file, with stub analysers in place
 * of a real dictionary. Each test parses a small list, passes generate_forms a factory for
 * analysers, and then compares the bytes of the output or the returned error. The output has one
 * form, tab, base line per pair, sorted by form and then by base.
 */
#include "generate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stub_analyser.h"

namespace vlm::tools {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Analyser> make_stub() {
  auto stub = std::make_unique<StubAnalyser>();
  stub->forms("talo", {"talo", "talossa", "talossakin", "talon"});
  stub->forms("koira", {"koira", "koirassa", "koiran"});
  // "kuusi" has two readings, so this one form must give two lines, one under "kuu" and one under
  // "kuusi".
  stub->know("kuusi", "kuusi").know("kuusi", "kuu").know("kuusessa", "kuusi");
  stub->forms("kuu", {"kuu", "kuussa"});
  stub->know("kuusen", "kuusi").know("kuuhun", "kuu");
  return stub;
}

// Binary mode keeps line ends as written. A file that can't be opened reads as an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Generate, SameFileWhateverTheThreadCount) {
  fs::path dir = fs::temp_directory_path() / "formgen-generate-test";
  // A failed ASSERT returns before the cleanup at the end, so an earlier run may have left files
  // here.
  fs::remove_all(dir);
  fs::create_directories(dir);
  HeadwordList list = parse_headwords("talo\tnoun\nkoira\tnoun\nkuusi\tnoun\nkuu\tnoun\nxyz\n");
  AnalyserFactory factory = [] { return base::Result<std::unique_ptr<Analyser>>(make_stub()); };

  GenerateOptions one;
  auto a = generate_forms(list, factory, dir / "one.tsv", one);
  ASSERT_TRUE(a.ok());
  GenerateOptions many;
  many.threads = 4;
  many.memory_bytes = 64;  // spills after every few lines
  auto b = generate_forms(list, factory, dir / "many.tsv", many);
  ASSERT_TRUE(b.ok());

  std::string text = read_file(dir / "one.tsv");
  EXPECT_EQ(text, read_file(dir / "many.tsv"));
  EXPECT_EQ(text,
            "koira\tkoira\nkoiran\tkoira\nkoirassa\tkoira\nkuu\tkuu\nkuuhun\tkuu\n"
            "kuusen\tkuusi\nkuusessa\tkuusi\nkuusi\tkuu\nkuusi\tkuusi\nkuussa\tkuu\n"
            "talo\ttalo\ntalon\ttalo\ntalossa\ttalo\ntalossakin\ttalo\n");
  // By base: talo 4, koira 3, kuusi 3, kuu 4. The fifth headword, "xyz", has no reading in the
  // stub, so it adds no line and is not counted.
  EXPECT_EQ(a->lines, 14u);
  EXPECT_EQ(a->headwords, 4u);
  fs::remove_all(dir);
}

// The analyser reads "jonnekin" as "joka" with a clitic; it belongs to "jokin".
TEST(Generate, PronounsWithACliticGoToThePronounItMakes) {
  fs::path dir = fs::temp_directory_path() / "formgen-pronoun-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  HeadwordList list = parse_headwords("joka\tpron\njokin\tpron\n");
  AnalyserFactory factory = [] {
    auto stub = std::make_unique<StubAnalyser>();
    for (const char* w : {"joka", "jonne", "jonnekin", "jonnekaan"}) {
      // The stub gives only "joka" as the base of "jonnekin", so the move to "jokin" has to come
      // from generate_forms.
      stub->know(w, "joka", "asemosana");
    }
    stub->know("jokin", "jokin", "asemosana");
    return base::Result<std::unique_ptr<Analyser>>(std::move(stub));
  };
  ASSERT_TRUE(generate_forms(list, factory, dir / "forms.tsv", {}).ok());
  // No "jokaan" among the headwords: that form stays.
  EXPECT_EQ(read_file(dir / "forms.tsv"),
            "joka\tjoka\njokin\tjokin\njonne\tjoka\njonnekaan\tjoka\njonnekin\tjokin\n");
  fs::remove_all(dir);
}

TEST(Generate, AnalyserThatCannotOpenIsAnError) {
  HeadwordList list = parse_headwords("talo\n");
  AnalyserFactory broken = [] {
    return base::Result<std::unique_ptr<Analyser>>(base::Error::msg("no dictionary"));
  };
  auto got = generate_forms(list, broken, fs::temp_directory_path() / "formgen-never.tsv", {});
  ASSERT_FALSE(got.ok());
  // The factory's message must arrive as the outermost one, not as a cause under another.
  EXPECT_EQ(got.error().message(), "no dictionary");
}

}  // namespace
}  // namespace vlm::tools
