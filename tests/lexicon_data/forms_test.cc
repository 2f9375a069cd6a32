/*
 * Checks the way from a word list to the forms the lexicon stores. Words are read and analysed,
 * each reading is turned into headword ids by the rules for participles, plural-only words and
 * pronouns with clitics, and the result is merged with pairs from other sources and with added
 * spellings. Small analysers with fixed answers take the place of the real morphology, so each
 * test decides exactly which readings a form has. Headword ids are what the steps hand on to each
 * other: a base without an id leads nowhere.
 */
#include "forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fixture.h"

namespace vlm::tools::lexicon_build {

// Googletest finds this printer by the namespace of its argument, so it has to stand beside
// FormBases and outside the unnamed namespace below. A failure then reads "elämää -> 0 2 late 2".
void PrintTo(const FormBases& f, std::ostream* os) {
  *os << f.form << " ->";
  for (uint32_t id : f.ids) *os << ' ' << id;
  if (!f.late.empty()) *os << " late";
  for (uint32_t id : f.late) *os << ' ' << id;
}

namespace {

// Stands in for the morphology: a fixed table of base forms.
class StubAnalyser final : public Analyser {
 public:
  std::vector<Analysis> analyse(const std::string& form) override {
    // Some bases are repeated or out of order, so that the results show them made distinct and
    // sorted by id. The table is built once and then just read, which lets several threads use
    // their analysers at the same time.
    static const std::map<std::string, std::vector<std::string>> kTable{
        {"koirille", {"koira"}},
        {"koira", {"koira", "koira"}},
        {"kuusi", {"kuusi", "kuu", "kuusi"}},
        {"kuusen", {"kuusi"}},
        {"Kuusen", {"Kuusi"}},  // a base that is no headword
        {"olen", {"olla"}},
    };
    std::vector<Analysis> out;
    if (auto it = kTable.find(form); it != kTable.end()) {
      for (const std::string& base : it->second) out.push_back(reading(base));
    }
    return out;
  }

  static Analysis reading(const std::string& base) {
    Analysis a;
    a.base = base;
    return a;
  }
};

// Each call makes a new analyser that belongs to the caller. The Result is there for analysers
// that cannot start, which this one has no way to show.
AnalyserFactory stubs() {
  return []() -> base::Result<std::unique_ptr<Analyser>> {
    return std::unique_ptr<Analyser>(new StubAnalyser);
  };
}

const BaseIds kIds{{"koira", 0}, {"kuu", 1}, {"kuusi", 2}, {"olla", 3}};

// Declared here because tests above its definition use it. The default argument may stand in one
// place alone, so the definition leaves it out.
std::vector<FormBases> merged(const std::vector<FormBases>& listed,
                              const std::vector<FormPair>& extra, MergeStats* stats = nullptr);

TEST(ReadWordList, SortsAndDropsDuplicatesAndCaseFoldedEntries) {
  // The order is by bytes, which puts the capital of "Kuusen" before the lower-case words. Both
  // spellings, "Kuusen" and "kuusen", stay.
  EXPECT_EQ(read_word_list(testing::fixture_text("words.txt")),
            (std::vector<std::string>{"Kuusen", "koira", "koirille", "kuusen", "kuusi", "olen",
                                      "xyzzy"}));
  // A carriage return before the line break is no part of the word, and a last line without a
  // break still counts.
  EXPECT_EQ(read_word_list("b\r\na"), (std::vector<std::string>{"a", "b"}));
}

TEST(AnalyseForms, KeepsWordsWithHeadwordBasesWhateverTheThreads) {
  std::vector<std::string> words = read_word_list(testing::fixture_text("words.txt"));
  // Two words of the list drop out: "xyzzy" has no reading, and the base of "Kuusen" is no
  // headword. "kuusi" comes back as {1, 2} though its readings name id 2 first and twice.
  const std::vector<FormBases> expected{
      {"koira", {0}}, {"koirille", {0}}, {"kuusen", {2}}, {"kuusi", {1, 2}}, {"olen", {3}}};
  // Sixteen threads are more than there are words, so some have nothing to do.
  for (unsigned threads : {1u, 3u, 16u}) {
    auto forms = analyse_forms(words, kIds, {}, stubs(), threads, nullptr);
    ASSERT_TRUE(forms.ok());
    EXPECT_EQ(*forms, expected) << threads << " threads";
  }

  // Many words: blocks finish in any order, yet the result is in word order.
  std::vector<std::string> many;
  // "koirille" stands at 0, 7, 14 and so on up to 19999 = 7 * 2857, which makes 2858 words with a
  // base. Repeated words are not joined at this stage, so that is also the size of the result.
  for (int i = 0; i < 20000; ++i) many.push_back(i % 7 == 0 ? "koirille" : "xyzzy");
  auto one = analyse_forms(many, kIds, {}, stubs(), 1, nullptr);
  auto eight = analyse_forms(many, kIds, {}, stubs(), 8, nullptr);
  ASSERT_TRUE(one.ok() && eight.ok());
  EXPECT_EQ(one->size(), 2858u);
  EXPECT_EQ(*one, *eight);
}

// A verb that only a participle reading names goes after the bases of the
// plain readings, unless a plain reading or another source names it too.
TEST(AnalyseForms, MarksBasesOnlyAParticipleLeadsTo) {
  class Participles final : public Analyser {
   public:
    std::vector<Analysis> analyse(const std::string& form) override {
      auto reading = [](std::string base, std::string verb = "") {
        return Analysis{std::move(base), std::move(verb), "", false, false};
      };
      // The participle reading comes first and the plain one after it, so the marking cannot lean
      // on the order of the readings.
      if (form == "elämää") return {reading("elämä", "elää"), reading("elämä")};
      if (form == "eläen") return {reading("elää")};
      if (form == "elävän")
        return {reading("elävä", "elää"), reading("elää")};       // named plainly too
      if (form == "eläneen") return {reading("elänyt", "elää")};  // the participle: no headword
      return {};
    }
  };
  const BaseIds ids{{"elämä", 0}, {"elävä", 1}, {"elää", 2}};
  AnalyserFactory make = []() -> base::Result<std::unique_ptr<Analyser>> {
    return std::unique_ptr<Analyser>(new Participles);
  };
  auto forms = analyse_forms({"eläen", "elämää", "eläneen", "elävän"}, ids, {}, make, 2, nullptr);
  ASSERT_TRUE(forms.ok());
  // The second list holds the late bases, which also stay in the first. "elämää" has "elää" from a
  // participle reading alone, so it is late; "elävän" has it from a plain reading too, so it is
  // not. In "eläneen" it is late even though it is the sole base.
  const std::vector<FormBases> expected{
      {"eläen", {2}}, {"elämää", {0, 2}, {2}}, {"eläneen", {2}, {2}}, {"elävän", {1, 2}}};
  EXPECT_EQ(*forms, expected);

  std::vector<FormPair> extra;
  FormSourceStats stats;
  // An extra source names a base by the base form the morphology gives (the
  // verb of a verbal noun's form): only the word list says what goes last.
  ASSERT_TRUE(read_form_source("elämää\telää\n", ids, extra, stats).ok());
  // The source repeats a base that the form already has, so the union stays as it was and "elää"
  // keeps its late mark.
  EXPECT_EQ(merged(*forms, extra), expected);
}

// "ketään" is kukaan and, without its clitic, ken: so ken with -kaan makes
// kukaan, in the listed words and in the pairs of a form source.
TEST(AnalyseForms, LearnsThePronounACliticMakes) {
  class Pronouns final : public Analyser {
   public:
    std::vector<Analysis> analyse(const std::string& form) override {
      auto reading = [](std::string base, std::string clitic = "", std::string plain = "") {
        Analysis a{std::move(base), "", std::move(clitic), false, false};
        a.plain_pronoun = std::move(plain);
        return a;
      };
      // The reading that teaches: its base "kukaan" stands for the plain pronoun "ken" with the
      // clitic that "ketään" ends in.
      if (form == "ketään") return {reading("kukaan", "", "ken")};
      if (form == "kenenkään") return {reading("ken", "kaan")};
      if (form == "kenenkin") return {reading("ken", "kin")};  // nothing teaches ken with -kin
      if (form == "kenen") return {reading("ken")};
      if (form == "mihinkään") return {reading("mikä", "kaan")};  // by the spelling: mikään
      return {};
    }
  };
  const BaseIds ids{{"ken", 0}, {"kukaan", 1}, {"mikä", 2}, {"mikään", 3}};
  AnalyserFactory make = []() -> base::Result<std::unique_ptr<Analyser>> {
    return std::unique_ptr<Analyser>(new Pronouns);
  };
  CliticPronouns learned;
  RuleCounts rules;
  // "kenenkään" comes before "ketään" in the list, and two threads share the work, so what
  // "ketään" teaches must also reach words that were analysed earlier.
  auto forms = analyse_forms({"kenen", "kenenkin", "kenenkään", "ketään", "mihinkään"}, ids, {},
                             make, 2, nullptr, &rules, &learned);
  ASSERT_TRUE(forms.ok());
  EXPECT_EQ(*forms, (std::vector<FormBases>{{"kenen", {0}},
                                            {"kenenkin", {0}},
                                            {"kenenkään", {1}},
                                            {"ketään", {1}},
                                            {"mihinkään", {3}}}));
  // The clitic is filed as "kaan" for the spelling -kään as well. The map holds the pair found by
  // spelling, mikä to mikään, next to the learned one, while the rule count takes in the learned
  // one alone.
  EXPECT_EQ(learned, (CliticPronouns{{{0, "kaan"}, 1}, {{2, "kaan"}, 3}}));
  EXPECT_EQ(rules.learned_pronouns, 1u);

  std::vector<FormPair> extra;
  FormSourceStats stats;
  ASSERT_TRUE(read_form_source("kenelle\tken\nkenellekään\tken\nkenellekään\tkukaan\n"
                               "kenellekin\tken\nmissä\tmikä\nmissään\tmikä\n",
                               ids, extra, stats)
                  .ok());
  // "kenellekään" came with both "ken" and "kukaan"; once "ken" is remapped its two pairs are
  // equal and merge into the single base 1. "kenellekin" keeps "ken", as no pair for -kin was
  // learned.
  EXPECT_EQ(remap_clitic_pronouns(extra, learned), 2u);  // kenellekään, missään
  EXPECT_EQ(merged({}, extra), (std::vector<FormBases>{{"kenelle", {0}},
                                                       {"kenellekin", {0}},
                                                       {"kenellekään", {1}},
                                                       {"missä", {2}},
                                                       {"missään", {3}}}));
}

TEST(AnalyseForms, ReportsAnAnalyserThatDoesNotStart) {
  AnalyserFactory broken = []() -> base::Result<std::unique_ptr<Analyser>> {
    return base::Error::msg("no dictionary");
  };
  auto forms = analyse_forms({"koira"}, kIds, {}, broken, 2, nullptr);
  ASSERT_FALSE(forms.ok());
  // The message names the step that failed, not the factory's own text "no dictionary".
  EXPECT_EQ(forms.error().message(), "starting the analyser");
}

// Which headwords one reading leads to, by the rules of reading_bases.
TEST(ReadingBases, ParticiplesPluralOnlyWordsAndPronounsWithClitics) {
  const BaseIds ids{{"joka", 0},  {"jokin", 1},    {"kuka", 2},      {"kukaan", 3},
                    {"kumpi", 4}, {"kumpikin", 5}, {"molemmat", 6},  {"olla", 7},
                    {"oleva", 8}, {"mikä", 9},     {"läsnäolla", 10}};
  // Keyed by the singular the morphology names as base, with the ids of the plural headwords it
  // stands for: "molempi" is no headword, yet leads to "molemmat".
  const PluralOnly plural_only{{"molempi", {6}}};
  struct Case {
    Analysis reading;
    std::vector<uint32_t> ids;
    unsigned rules = 0;
  };
  auto reading = [](std::string base, std::string verb = "", std::string clitic = "",
                    bool plural = false) {
    return Analysis{std::move(base), std::move(verb), std::move(clitic), plural, false};
  };
  // The expected ids are in the order in which they are added, not sorted: "oleva" gives itself
  // first (8) and its verb after it (7). A pronoun that becomes another with its clitic gives up
  // its plain base, so "joka" with -kin yields 1 and not 0.
  const std::vector<Case> cases{
      {reading("ollut", "olla"), {7}, kParticipleVerb},     // the participle is no headword
      {reading("oleva", "olla"), {8, 7}, kParticipleVerb},  // ... or is one
      {reading("läsnäoleva", "läsnäolla"), {10}, kParticipleVerb},
      {reading("molempi", "", "", true), {6}, kPluralOnly},  // molempien
      {reading("molempi"), {6}, kPluralOnly},              // a singular reading: kasvonsa of kasvot
      {reading("joka", "", "kin"), {1}, kCliticPronoun},   // jonnekin
      {reading("kuka", "", "kaan"), {3}, kCliticPronoun},  // kuhunkaan
      {reading("kumpi", "", "kin"), {4}},  // kumpaakin: "kumpikin" is no "kumpi" + "kin"
      {reading("mikä", "", "kaan"), {9}},  // no "mikään": the base stays
      {reading("joka"), {0}},
  };
  for (const Case& c : cases) {
    // Starts empty for each case, because reading_bases appends: callers gather the bases of
    // several readings of a form in one vector.
    std::vector<uint32_t> got;
    EXPECT_EQ(reading_bases(c.reading, ids, plural_only, got), c.rules) << c.reading.base;
    EXPECT_EQ(got, c.ids) << c.reading.base << " " << c.reading.clitic;
  }
}

TEST(ReadingBases, PluralOnlyHeadwordsAreFoundByTheirSingular) {
  class Plurals final : public Analyser {
   public:
    std::vector<Analysis> analyse(const std::string& form) override {
      // Keeps a record of the questions, so that the test can also see which headwords were never
      // looked up.
      asked.push_back(form);
      if (form == "molemmat") return {{"molempi", "", "", true, true}};
      if (form == "kuuset") return {{"kuusi", "", "", true, true}};   // the singular is a headword
      if (form == "rillit") return {{"rillit", "", "", true, true}};  // its own base form
      return {};
    }
    std::vector<std::string> asked;
  } analyser;
  const std::vector<std::string_view> headwords{"kuuset", "kuusi", "molemmat", "olla", "rillit"};
  BaseIds ids;
  for (size_t i = 0; i < headwords.size(); ++i) ids.emplace(headwords[i], uint32_t(i));
  const PluralOnly got = plural_only_headwords(headwords, ids, analyser);
  // "molemmat" alone qualifies. The singular of "kuuset" is a headword and can be found as it is,
  // and "rillit" is already the base form the morphology gives.
  EXPECT_EQ(got, (PluralOnly{{"molempi", {2}}}));
  // The lookups are limited to headwords that end in -t; "kuusi" and "olla" are not asked about.
  EXPECT_EQ(analyser.asked, (std::vector<std::string>{"kuuset", "molemmat", "rillit"}));
}

TEST(LowerCaseForms, NamesGetTheirLowerCaseSpelling) {
  // The cases: a name, a name whose capital is not ASCII, a common word spelled like the first
  // name, and a word that starts in lower case but has a capital inside.
  const std::vector<std::string_view> headwords{"Helsinki", "Åland", "helsinki", "iPhone"};
  const std::vector<FormBases> listed{
      {"Helsingin", {0}}, {"Helsingissä", {0, 2}}, {"iPhonen", {3}}};
  std::vector<FormPair> extra;
  FormSourceStats stats;
  const BaseIds ids{{"Helsinki", 0}, {"Åland", 1}, {"helsinki", 2}, {"iPhone", 3}};
  // Both spellings become "ålandin" in lower case and have to end up as one pair.
  const std::string source = "ÅLANDIN\tÅland\nÅlandin\tÅland\n";
  ASSERT_TRUE(read_form_source(source, ids, extra, stats).ok());
  OwnedForms lowered = lower_case_forms(headwords, listed, extra, {});
  // The pairs are read after a move, so the forms they give have to stay valid when their owner
  // changes hands.
  OwnedForms moved = std::move(lowered);
  std::vector<std::pair<std::string, uint32_t>> got;
  for (const FormPair& p : moved.pairs) got.emplace_back(p.form(), p.id);
  // Lower-case spellings come from the headwords themselves ("åland"), the listed forms and the
  // extra pairs. "helsingissä" leads to the name alone, not to headword 2, which was not written
  // with a capital, and nothing is made from "iPhone".
  EXPECT_EQ(
      got,
      (std::vector<std::pair<std::string, uint32_t>>{
          {"helsingin", 0}, {"helsingissä", 0}, {"helsinki", 0}, {"åland", 1}, {"ålandin", 1}}));

  merge_pairs(extra, moved.pairs);
  MergeStats counts;
  std::vector<FormBases> all = merged(listed, extra, &counts);
  // Three listed forms, two spellings from the source and five lower-case ones.
  EXPECT_EQ(all.size(), 10u);
  EXPECT_TRUE(std::find(all.begin(), all.end(), FormBases{"helsingissä", {0}}) != all.end());
}

TEST(BarePrefixForms, APrefixIsFoundWithoutItsHyphen) {
  // Of the prefixes, "esi-" loses to the headword "esi" and "uusi Seelanti-" has a space in it.
  // "-ja" has its hyphen in front and so is no prefix.
  const std::vector<std::string_view> headwords{"-ja", "esi", "esi-", "pohjois-", "uusi Seelanti-",
                                                "x-"};
  BaseIds ids;
  for (size_t i = 0; i < headwords.size(); ++i) ids.emplace(headwords[i], uint32_t(i));
  OwnedForms got = bare_prefix_forms(headwords, ids, {});
  std::vector<std::pair<std::string, uint32_t>> pairs;
  for (const FormPair& p : got.pairs) pairs.emplace_back(p.form(), p.id);
  // Not a suffix, not a spelling that is a headword, not a phrase.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, uint32_t>>{{"pohjois", 3}, {"x", 5}}));
}

TEST(AddedSpellings, NoEnglishWordAndNoOtherWordsForm) {
  // Byte order, as the ids are.
  const std::vector<std::string_view> headwords{"ATK",  "EU",    "Helsinki", "KELA",  "WHO", "atk",
                                                "but-", "kelan", "pohjois-", "spot-", "tee"};
  BaseIds ids;
  for (size_t i = 0; i < headwords.size(); ++i) ids.emplace(headwords[i], uint32_t(i));
  const std::vector<FormBases> listed{
      {"EU:n", {1}}, {"Helsingin", {2}}, {"WHO:n", {4}}, {"kela", {7}}};
  // "helsinki" is put among the English words on purpose: the check holds back abbreviations and
  // prefixes, not names.
  const WordSet english{"but", "helsinki", "spot", "who"};
  struct Case {
    const char* form;
    uint32_t id;
    bool added;
  };
  const Case lowered_cases[] = {
      {"helsinki", 2, true},                    // a name, whatever English has
      {"helsingin", 2, true}, {"eu", 1, true},  // an abbreviation whose lower case is no other word
      {"eu:n", 1, true},      {"who", 4, false},  // English
      {"who:n", 4, false},    {"atk", 0, false},  // a headword of its own
      {"kela", 3, false},                         // a form of another headword
  };
  LowerCaseStats stats;
  OwnedForms lowered = lower_case_forms(headwords, listed, {}, english, &stats);
  auto added = [](const OwnedForms& o, const Case& c) {
    return std::any_of(o.pairs.begin(), o.pairs.end(),
                       [&](const FormPair& p) { return p.form() == c.form && p.id == c.id; });
  };
  for (const Case& c : lowered_cases) EXPECT_EQ(added(lowered, c), c.added) << c.form;
  // The counts go by headword, not by form: "EU" counts once for "eu" and "eu:n", and "WHO" once
  // as English although two spellings are held back. The two other words are "ATK" and "KELA".
  EXPECT_EQ(stats.abbreviations_kept, 1u);
  EXPECT_EQ(stats.english, 1u);
  EXPECT_EQ(stats.other_word, 2u);

  size_t english_prefixes = 0;
  OwnedForms bare = bare_prefix_forms(headwords, ids, english, &english_prefixes);
  for (const Case& c : {Case{"pohjois", 8, true}, Case{"but", 6, false}, Case{"spot", 9, false}}) {
    EXPECT_EQ(added(bare, c), c.added) << c.form;
  }
  EXPECT_EQ(english_prefixes, 2u);
}

// Every form merge_forms gives, in its order.
std::vector<FormBases> merged(const std::vector<FormBases>& listed,
                              const std::vector<FormPair>& extra, MergeStats* stats) {
  std::vector<FormBases> out;
  auto got = merge_forms(
      listed, extra,
      [&](std::string_view form, std::span<const uint32_t> ids, std::span<const uint32_t> late) {
        // The sink gets views of the form and its ids, so they are copied into a record of their
        // own that outlasts the merge.
        out.push_back(
            FormBases{std::string(form), {ids.begin(), ids.end()}, {late.begin(), late.end()}});
        return base::Status{};
      });
  EXPECT_TRUE(got.ok());
  // The caller's counts are left as they were when the merge fails.
  if (stats && got.ok()) *stats = *got;
  return out;
}

TEST(FormSources, JoinTheAnalysedFormsWithTheUnionOfTheirBases) {
  const std::vector<FormBases> listed{{"koirille", {0}}, {"kuusi", {1, 2}}};
  std::vector<FormPair> extra;
  FormSourceStats stats;
  ASSERT_TRUE(read_form_source("kuusi\tolla\nkuusta\tkuusi\nkuusi\tkuu\nkuusia\tkuusikko\n\n"
                               "\xFF\tkuusi\n",
                               kIds, extra, stats)
                  .ok());
  // The blank line is not counted. The line with the unknown base and the one whose form is not
  // UTF-8 are counted but give no pair, and neither makes the source fail.
  EXPECT_EQ(stats.lines, 5u);
  EXPECT_EQ(stats.unknown_bases, 1u);
  EXPECT_EQ(stats.invalid_forms, 1u);
  MergeStats counts;
  // "kuusi" had 1 and 2 from the word list and gets 3 and 1 from the source: the union is sorted,
  // with 1 once.
  EXPECT_EQ(merged(listed, extra, &counts),
            (std::vector<FormBases>{{"koirille", {0}}, {"kuusi", {1, 2, 3}}, {"kuusta", {2}}}));
  // A form found on both sides adds to listed and to extra, so the total is 2 + 2 - 1 = 3.
  EXPECT_EQ(counts.forms, 3u);
  EXPECT_EQ(counts.listed, 2u);
  EXPECT_EQ(counts.extra, 2u);
  EXPECT_EQ(counts.both, 1u);
  EXPECT_EQ(counts.with_forms, 4u);  // koira, kuu, kuusi, olla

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
  // Neither text is sorted, and "koira" is in both, so six lines have to give the same five forms
  // whichever source is read first.
  for (bool swapped : {false, true}) {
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
  auto got = merge_forms(
      {{"koira", {0}}, {"kuusi", {2}}}, {},
      [&](std::string_view, std::span<const uint32_t>, std::span<const uint32_t>) -> base::Status {
        ++calls;
        return base::Error::msg("full");
      });
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().message(), "full");
  // The sink's first error ends the merge, so "kuusi" is not offered, and the error reaches the
  // caller with its message unchanged.
  EXPECT_EQ(calls, 1u);
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
