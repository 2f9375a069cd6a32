/*
 * Follows word forms from raw text to the merged list of forms with base ids: reading the word
 * list, analysing it on several threads, reading extra form and base pairs, and joining the two. A
 * stub analyser with a fixed table and a fixed set of headword ids make the results small enough
 * to write out by hand. The merge passes its output to a callback, which the tests use both to
 * collect forms and to make the merge fail.
 */
#include "forms.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fixture.h"

namespace vlm::tools::lexicon_build {

// gtest finds this by argument-dependent lookup, hence its place outside the unnamed namespace. A
// failure then prints as "kuusi -> 1 2" instead of raw bytes.
void PrintTo(const FormBases& f, std::ostream* os) {
  *os << f.form << " ->";
  for (uint32_t id : f.ids) *os << ' ' << id;
}

namespace {

// Stands in for the morphology: a fixed table of base forms.
class StubAnalyser final : public Analyser {
 public:
  std::vector<std::string> base_forms(const std::string& form) override {
    // Repeated and unordered bases test the clean-up of ids: "kuusi" yields 2, 1, 2 and must come
    // out as {1, 2}. The table is a static local, whose first initialisation C++ makes
    // thread-safe, and it is only read afterwards, so analysers on several threads can share it.
    static const std::map<std::string, std::vector<std::string>> kTable{
        {"koirille", {"koira"}},
        {"koira", {"koira", "koira"}},
        {"kuusi", {"kuusi", "kuu", "kuusi"}},
        {"kuusen", {"kuusi"}},
        {"Kuusen", {"Kuusi"}},  // a base that is no headword
        {"olen", {"olla"}},
    };
    auto it = kTable.find(form);
    return it == kTable.end() ? std::vector<std::string>{} : it->second;
  }
};

// Each call creates a fresh analyser, so threads need not share one.
AnalyserFactory stubs() {
  return []() -> base::Result<std::unique_ptr<Analyser>> {
    return std::unique_ptr<Analyser>(new StubAnalyser);
  };
}

const BaseIds kIds{{"koira", 0}, {"kuu", 1}, {"kuusi", 2}, {"olla", 3}};

TEST(ReadWordList, SortsAndDropsDuplicatesAndCaseFoldedEntries) {
  EXPECT_EQ(read_word_list(testing::fixture_text("words.txt")),
            (std::vector<std::string>{"Kuusen", "koira", "koirille", "kuusen", "kuusi", "olen",
                                      "xyzzy"}));
  // Covers a carriage return before the newline and a last line without a newline.
  EXPECT_EQ(read_word_list("b\r\na"), (std::vector<std::string>{"a", "b"}));
}

TEST(AnalyseForms, KeepsWordsWithHeadwordBasesWhateverTheThreads) {
  std::vector<std::string> words = read_word_list(testing::fixture_text("words.txt"));
  // "xyzzy" has no analysis and "Kuusen" only a base that is missing from kIds, so both drop out.
  const std::vector<FormBases> expected{
      {"koira", {0}}, {"koirille", {0}}, {"kuusen", {2}}, {"kuusi", {1, 2}}, {"olen", {3}}};
  // 16 threads are more than the seven words, so some have nothing to do.
  for (unsigned threads : {1u, 3u, 16u}) {
    auto forms = analyse_forms(words, kIds, stubs(), threads, nullptr);
    ASSERT_TRUE(forms.ok());
    EXPECT_EQ(*forms, expected) << threads << " threads";
  }

  // Many words: blocks finish in any order, yet the result is in word order.
  std::vector<std::string> many;
  for (int i = 0; i < 20000; ++i) many.push_back(i % 7 == 0 ? "koirille" : "xyzzy");
  auto one = analyse_forms(many, kIds, stubs(), 1, nullptr);
  auto eight = analyse_forms(many, kIds, stubs(), 8, nullptr);
  ASSERT_TRUE(one.ok() && eight.ok());
  // The multiples of 7 from 0 to 19999 number 19999 / 7 + 1 = 2858. Equal words are thus kept as
  // separate results, not merged.
  EXPECT_EQ(one->size(), 2858u);
  EXPECT_EQ(*one, *eight);
}

TEST(AnalyseForms, ReportsAnAnalyserThatDoesNotStart) {
  AnalyserFactory broken = []() -> base::Result<std::unique_ptr<Analyser>> {
    return base::Error::msg("no dictionary");
  };
  auto forms = analyse_forms({"koira"}, kIds, broken, 2, nullptr);
  ASSERT_FALSE(forms.ok());
  // The message is the context added by analyse_forms, not the factory's own "no dictionary".
  EXPECT_EQ(forms.error().message(), "starting the analyser");
}

// Every form merge_forms gives, in its order.
std::vector<FormBases> merged(const std::vector<FormBases>& listed,
                              const std::vector<FormPair>& extra, MergeStats* stats = nullptr) {
  std::vector<FormBases> out;
  // Form and ids arrive as views, so they are copied into owned storage before the callback
  // returns.
  auto got = merge_forms(listed, extra, [&](std::string_view form, std::span<const uint32_t> ids) {
    out.push_back(FormBases{std::string(form), {ids.begin(), ids.end()}});
    return base::Status{};
  });
  EXPECT_TRUE(got.ok());
  if (stats && got.ok()) *stats = *got;
  return out;
}

TEST(FormSources, JoinTheAnalysedFormsWithTheUnionOfTheirBases) {
  const std::vector<FormBases> listed{{"koirille", {0}}, {"kuusi", {1, 2}}};
  std::vector<FormPair> extra;
  FormSourceStats stats;
  // Five lines count, as the blank one does not. "kuusia" names a base outside kIds, and \xFF is
  // not valid UTF-8, which leaves three pairs: two for "kuusi" and one for "kuusta".
  ASSERT_TRUE(read_form_source("kuusi\tolla\nkuusta\tkuusi\nkuusi\tkuu\nkuusia\tkuusikko\n\n"
                               "\xFF\tkuusi\n",
                               kIds, extra, stats)
                  .ok());
  EXPECT_EQ(stats.lines, 5u);
  EXPECT_EQ(stats.unknown_bases, 1u);
  EXPECT_EQ(stats.invalid_forms, 1u);
  MergeStats counts;
  // "kuusi" has {1, 2} from the list and 3 and 1 from the source; the union is sorted and holds 1
  // once.
  EXPECT_EQ(merged(listed, extra, &counts),
            (std::vector<FormBases>{{"koirille", {0}}, {"kuusi", {1, 2, 3}}, {"kuusta", {2}}}));
  EXPECT_EQ(counts.forms, 3u);
  EXPECT_EQ(counts.listed, 2u);
  // Counts distinct forms, not pairs. With one form in both inputs, the total is 2 + 2 - 1 = 3.
  EXPECT_EQ(counts.extra, 2u);
  EXPECT_EQ(counts.both, 1u);
  EXPECT_EQ(counts.with_forms, 4u);  // koira, kuu, kuusi, olla

  // The first line of the bad source is valid, yet neither the pairs nor the statistics may
  // change: a source is taken whole or not at all.
  const size_t before = extra.size();
  auto bad = read_form_source("kuusi\tkuu\nkuusi kuu\n", kIds, extra, stats);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message(), "line 2: expected \"form TAB base\"");
  EXPECT_EQ(extra.size(), before);
  EXPECT_EQ(stats.lines, 5u);
}

TEST(FormSources, SeveralSourcesInAnyOrderGiveTheSameForms) {
  const std::string first = "olen\tolla\nkoira\tkoira\nkuusta\tkuusi\n";
  const std::string second = "kuusi\tkuu\nkoira\tkoira\nkoirille\tkoira\n";
  const std::vector<FormBases> expected{
      {"koira", {0}}, {"koirille", {0}}, {"kuusi", {1}}, {"kuusta", {2}}, {"olen", {3}}};
  for (bool swapped : {false, true}) {
    // Both reads append to the same vector, so the pairs reach merge_forms unsorted. "koira" comes
    // from both sources, which makes six pairs but five forms.
    std::vector<FormPair> extra;
    FormSourceStats stats;
    ASSERT_TRUE(read_form_source(swapped ? second : first, kIds, extra, stats).ok());
    ASSERT_TRUE(read_form_source(swapped ? first : second, kIds, extra, stats).ok());
    MergeStats counts;
    EXPECT_EQ(merged({}, extra, &counts), expected) << swapped;
    EXPECT_EQ(counts.listed, 0u);
    EXPECT_EQ(counts.extra, 5u);
  }
}

TEST(FormSources, ASinkErrorStopsTheMerge) {
  size_t calls = 0;
  auto got = merge_forms({{"koira", {0}}, {"kuusi", {2}}}, {},
                         [&](std::string_view, std::span<const uint32_t>) -> base::Status {
                           ++calls;
                           return base::Error::msg("full");
                         });
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().message(), "full");
  // Two forms are waiting, but the first error ends the merge and is returned unchanged.
  EXPECT_EQ(calls, 1u);
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
