/*
 * Feeds check_bases small hand-made tables through lambdas that answer for the stored bases, the
 * readings, the form-of line and the weights. Two frequency lists are checked to a depth of five,
 * and the result is compared as counts and as tab-separated rows. A row gives the list, the rank,
 * the word, the base stored first and the base expected there.
 */
#include "base_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vlm::tools::lexicon_build {
namespace {

// Each word of the tops against its readings, its stored bases and the
// "form of" line of its record.
TEST(BaseCheck, NamesTheWordsThatLeadElsewhereAndWhy) {
  const std::map<std::string, std::vector<std::string>> stored{
      {"maassa", {"maa", "Maa"}}, {"elämää", {"elää", "elämä"}}, {"voi", {"voi", "voida"}},
      {"tee", {"tee", "tehdä"}},  {"minäkin", {"mikä", "minä"}}, {"ja", {"JA", "ja"}},
      {"xyz", {"xyz"}},           {"sillan", {"silta"}},         {"lasta", {"lasta", "lapsi"}}};
  // elää sits in the second list of its reading, so its weight of 3 against 1 does not let it
  // lead: elämä is still the base expected first.
  const std::map<std::string, ReadBases> readings{
      {"maassa", {{"maa", "Maa"}, {}}},    {"elämää", {{"elämä"}, {"elää"}}},
      {"voi", {{"voi", "voida"}, {}}},     {"tee", {{"tee", "tehdä"}, {}}},
      {"minäkin", {{"mikä", "minä"}, {}}}, {"ja", {{"ja", "JA"}, {}}},
      {"sillan", {{"silta"}, {}}},         {"lasta", {{"lasta", "lapsi"}, {}}}};
  // std::less<> lets the weight lambda search with a string_view; the plain map of stored bases
  // needs a std::string built first.
  const std::map<std::string, double, std::less<>> weights{
      {"maa", 2},   {"Maa", 2}, {"elämä", 1}, {"elää", 3},  {"voi", 1},
      {"voida", 9}, {"tee", 1}, {"tehdä", 9}, {"mikä", 9},  {"minä", 1},
      {"ja", 5},    {"JA", 5},  {"silta", 1}, {"lasta", 1}, {"lapsi", 5}};
  BaseCheckInput in;
  in.stored = [&](std::string_view w) {
    auto it = stored.find(std::string(w));
    return it == stored.end() ? std::vector<std::string>{} : it->second;
  };
  in.read = [&](const std::string& w) {
    auto it = readings.find(w);
    return it == readings.end() ? ReadBases{} : it->second;
  };
  // voi and tee both store themselves before a base of weight 9, but only tee gets a row: voi has
  // a form-of line naming voida.
  in.first_form_of = [](std::string_view w) {
    return w == "voi" ? std::vector<std::string>{"voida"} : std::vector<std::string>{};
  };
  in.weight = [&](std::string_view w) {
    auto it = weights.find(w);
    return it == weights.end() ? 0.0 : it->second;
  };
  const std::vector<FrequencyList> lists{
      {"a", {"maassa", "elämää", "voi", "tee", "nothing", "xyz"}},
      {"b", {"minäkin", "ja", "maassa", "sillan", "lasta", "beyond"}}};
  BaseCheck got = check_bases(lists, 5, in);
  EXPECT_EQ(got.words, 9u);  // "maassa" once; "xyz" and "beyond" below the top
  // "nothing" has no stored bases, so it counts as a word but not as found.
  EXPECT_EQ(got.found, 8u);
  EXPECT_EQ(got.unchecked, 0u);
  // Ranks count from 1 within each list: lasta stays at 5 although maassa, at 3, was already
  // counted in list a.
  EXPECT_EQ(base_check_tsv(got),
            "a\t2\telämää\telää\telämä\ta participle's verb first\n"
            "a\t4\ttee\ttee\ttehdä\tthe word's own headword first\n"
            "b\t1\tminäkin\tmikä\tminä\ta lighter base first\n"
            "b\t2\tja\tJA\tja\tthe other spelling first\n"
            "b\t5\tlasta\tlasta\tlapsi\tthe word's own headword first\n");
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
