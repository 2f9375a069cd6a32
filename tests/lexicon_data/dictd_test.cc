/*
 * Checks the two steps that turn a dictd dictionary into source entries. First dictd_entries uses
 * the index lines to cut the dictionary text into entry texts, then parse_entry splits one such
 * text into headword, tag and numbered senses. Each step reports broken input as an error, and the
 * tests cover that beside the good cases. Small inline strings pin down single rules, and the
 * fixture shows that real entries pass through both steps.
 */
#include "dictd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace vlm::tools::lexicon_build {
namespace {

using testing::fixture_entries;
using testing::fixture_text;

TEST(DictdEntries, ReadsEveryEntryOnceInFileOrderWithoutTheFileDescription) {
  auto texts = dictd_entries(fixture_text("fin-eng.index"), fixture_text("fin-eng.dict"));
  ASSERT_TRUE(texts.ok());
  ASSERT_EQ(texts->size(), 8u);
  EXPECT_TRUE(texts->front().starts_with("koira /")) << texts->front();
  // "joulupäivä" comes last although it sorts before "koira", so the order is that of the
  // dictionary text and not the alphabet.
  EXPECT_TRUE(texts->back().starts_with("joulupäivä <n>")) << texts->back();

  // Two headwords naming one entry give it once.
  auto twice = dictd_entries("a\tA\tC\nb\tA\tC\n", "xy");
  ASSERT_TRUE(twice.ok());
  // Offsets and lengths are base-64 digits, where A is 0 and C is 2. Both index lines therefore
  // name the same two bytes, "xy".
  EXPECT_EQ(*twice, std::vector<std::string>{"xy"});
}

TEST(DictdEntries, RefusesBrokenIndexLines) {
  struct Case {
    const char* index;
    const char* message;
  };
  // The text is four bytes long. F is a length of 5 and Z an offset of 25, so both reach outside
  // it, while "*" is no base-64 digit. In the second case a good first line does not save the
  // call, and the message counts lines from 1.
  const Case cases[] = {
      {"koira\tA\n", "index line 1: expected three fields"},
      {"koira\tA\tC\nkuu\t*\tB\n", "index line 2: bad offset or length"},
      {"koira\tA\tF\n", "index line 1: entry lies outside the dictionary text"},
      {"koira\tZ\tB\n", "index line 1: entry lies outside the dictionary text"},
  };
  for (const Case& c : cases) {
    auto texts = dictd_entries(c.index, "abcd");
    ASSERT_FALSE(texts.ok()) << c.index;
    EXPECT_EQ(texts.error().message(), c.message);
  }
}

TEST(ParseEntry, ReadsHeadwordTagAndSenses) {
  struct Case {
    const char* text;
    SourceEntry expected;
  };
  // In the "juuri" case, "2." at the end of a line and " 3." on a line of its own only separate
  // explanations of the same sense. The "2. " that opens a line with text after it starts the
  // second sense, so the result is two senses, the first with two explanations.
  const Case cases[] = {
      {"koira /kˈoira/ <n>\ndog, hound\nkotieläin\n",
       {"koira", "n", {{"dog, hound", {"kotieläin"}}}}},
      // Several transcriptions, or none.
      {"dog //dɑɡ// //dɒɡ// <n>\nkoira\nanimal\n", {"dog", "n", {{"koira", {"animal"}}}}},
      {"joulupäivä <n>\nChristmas Day\n25. joulukuuta\n",
       {"joulupäivä", "n", {{"Christmas Day", {"25. joulukuuta"}}}}},
      // No tag at all.
      {"above all /əbˌʌv ˈɔːl/\nennen kaikkea\nof prime importance\n",
       {"above all", "", {{"ennen kaikkea", {"of prime importance"}}}}},
      // Numbered senses, one of them without an explanation.
      {"olla /ˈolla/ <v>\n1. be\nsisältää\n2. be, exist\n3. have\nomistaa\n",
       {"olla", "v", {{"be", {"sisältää"}}, {"be, exist", {}}, {"have", {"omistaa"}}}}},
      // A sense with several explanations, its first number glued to the
      // translations.
      {"aallonpituus /x/ <n>\nwavelength 2.\nvälimatka\n 3.\nyhteisymmärrys\n",
       {"aallonpituus", "n", {{"wavelength", {"välimatka", "yhteisymmärrys"}}}}},
      {"juuri /x/ <n>\n1. root 2.\nkasvin osa\n 3.\nhampaan osa\n2. root, solution\nyhtälön "
       "juuri\n",
       {"juuri",
        "n",
        {{"root", {"kasvin osa", "hampaan osa"}}, {"root, solution", {"yhtälön juuri"}}}}},
      // "1. " without a "2. " is part of the translation.
      {"1 Chronicles /x/ <pn>\n1. Aik., Ensimmäinen aikakirja\nbook of the Bible\n",
       {"1 Chronicles", "pn", {{"1. Aik., Ensimmäinen aikakirja", {"book of the Bible"}}}}},
      {"yksinäinen <adj>\n", {"yksinäinen", "adj", {}}},
  };
  for (const Case& c : cases) {
    auto entry = parse_entry(c.text);
    ASSERT_TRUE(entry.ok()) << c.text;
    EXPECT_EQ(entry->headword, c.expected.headword);
    EXPECT_EQ(entry->pos_tag, c.expected.pos_tag) << c.text;
    // The loop below indexes both lists, so their lengths must agree before it runs.
    ASSERT_EQ(entry->senses.size(), c.expected.senses.size()) << c.text;
    for (size_t i = 0; i < entry->senses.size(); ++i) {
      EXPECT_EQ(entry->senses[i].translations, c.expected.senses[i].translations) << c.text;
      EXPECT_EQ(entry->senses[i].explanations, c.expected.senses[i].explanations) << c.text;
    }
  }
}

TEST(ParseEntry, RefusesAnEntryWithoutHeadword) {
  EXPECT_FALSE(parse_entry("").ok());
  EXPECT_FALSE(parse_entry("\n\n").ok());
  // A first line that opens with the transcription has a tag and a translation but no word to file
  // them under.
  EXPECT_FALSE(parse_entry(" /x/ <n>\nkoira\n").ok());
}

TEST(ParseEntry, ReadsTheFixture) {
  // All eight texts that dictd_entries finds in this fixture must also parse.
  EXPECT_EQ(fixture_entries("fin-eng").size(), 8u);
  EXPECT_EQ(fixture_entries("eng-fin").size(), 6u);
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
