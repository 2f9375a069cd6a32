// The rules that order, gloss and label the English meanings and keep a
// proverb whole, each on a table of cases, and together on the English
// side of a small lexicon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "english_meaning_order.h"
#include "english_weights.h"
#include "lexicon.h"
#include "offensive_english.h"
#include "proverb_split.h"
#include "sense_gloss.h"

namespace vlm::tools::lexicon_build {
namespace {

using Texts = std::vector<std::string>;

// The bool and the number in each EnglishMeaning drive the order. The bool marks a first
// translation and outranks the number, so 0.1 with true precedes 0.5 with false. A number of 0
// means unranked; between two such terms AVPU precedes gamut because a capital A is a smaller byte
// than g.
TEST(OrderEnglishMeanings, FirstTranslationsThenCommonerWordsThenBytes) {
  struct Case {
    std::vector<EnglishMeaning> meanings;
    Texts expected;
  };
  const Case cases[] = {
      // A first translation wins over a commoner word.
      {{{"measure", "", Register::plain, false, 0.5}, {"scale", "", Register::plain, true, 0.1}},
       {"scale", "measure"}},
      // Among first translations the commoner word leads; unranked ones
      // (an abbreviation) follow in byte order.
      {{{"AVPU", "", Register::plain, true, 0},
        {"gamut", "", Register::plain, true, 0},
        {"scale", "", Register::plain, true, 0.1},
        {"dial", "", Register::plain, true, 0.01}},
       {"scale", "dial", "AVPU", "gamut"}},
      {{{"recursion", "the act of recurring", Register::plain, false, 0.002},
        {"rerun", "", Register::plain, true, 0.001}},
       {"rerun", "recursion (the act of recurring)"}},
  };
  for (const Case& c : cases) {
    std::vector<EnglishMeaning> meanings = c.meanings;
    // The call sorts in place and returns whether the order changed, so each row of the table has
    // to start out of order. It works on a copy because the cases are const.
    EXPECT_TRUE(order_english_meanings(meanings)) << c.expected.front();
    Texts texts;
    // Comparing the rendered text also shows that a gloss travels with its term: it follows in
    // parentheses, and an empty gloss adds nothing.
    for (const EnglishMeaning& m : meanings) texts.push_back(meaning_text(m));
    EXPECT_EQ(texts, c.expected);
  }
  // Both are first translations and 0.2 already stands before 0, so nothing moves and the result
  // is false.
  std::vector<EnglishMeaning> ordered{{"test", "", Register::plain, true, 0.2},
                                      {"debug", "", Register::plain, true, 0}};
  EXPECT_FALSE(order_english_meanings(ordered));
}

TEST(EnglishWeights, SumTheListsFirstRanks) {
  // A term adds 1/rank for each list that has it, with ranks counted from 1 and only its first
  // place in a list used. In list a, scale is second and third, which gives 1/2 and not 1/2 + 1/3;
  // list b adds 1, so the sum is 1.5.
  EnglishWeights w = english_weights({{"a", {"the", "scale", "scale"}}, {"b", {"scale"}}});
  // An initial capital is folded, so Scale finds scale, but a word all in capitals is not. A
  // phrase takes no weight from its words, and an unlisted term weighs 0.
  const std::pair<const char*, double> cases[] = {{"scale", 1.0 / 2 + 1.0},
                                                  {"Scale", 1.0 / 2 + 1.0},
                                                  {"the", 1.0},
                                                  {"SCALE", 0},
                                                  {"the scale", 0},
                                                  {"gamut", 0}};
  for (auto [term, weight] : cases) EXPECT_DOUBLE_EQ(weight_of(w, term), weight) << term;
}

TEST(SenseGloss, ShortensTheEnglishSidesGloss) {
  // The British spelling is kept whichever side of the slash it is on, while and/or is no spelling
  // pair and stays. A label before a colon, a remark in parentheses and the text after a semicolon
  // go. Long glosses are cut at a word, and small words left hanging are dropped too:
  // "transmission of heat by the circulation of a" has 44 characters, fewer than the 45 kept of
  // the needle gloss, yet "of a" is removed.
  const std::pair<const char*, const char*> cases[] = {
      {"very pale blue color/colour", "very pale blue colour"},
      {"the center/centre of a grey/gray area", "the centre of a grey area"},
      {"a cheque/check and/or a draft", "a cheque and/or a draft"},
      {"baseball: infield of a baseball field", "infield of a baseball field"},
      {"slang, derogatory: infantryman", "infantryman"},
      {"unintelligent Russian patriot (derogatory)", "unintelligent Russian patriot"},
      {"ratio of distances; a scale drawing", "ratio of distances"},
      {"a marking (i.e. on a container) indicating a level or quantity",
       "a marking indicating a level or quantity"},
      {"graduated, circular scale over which a needle moves to indicate a value",
       "graduated, circular scale over which a needle…"},
      {"to start a defined process and run it to completion, and then stop",
       "to start a defined process and run it…"},
      {"transmission of heat by the circulation of a fluid in bulk",
       "transmission of heat by the circulation…"},
      {"keratin pieces covering the skin of certain animals, notably fish, reptiles",
       "keratin pieces covering the skin of certain…"},
      {"", ""},
  };
  for (auto [explanation, gloss] : cases) EXPECT_EQ(sense_gloss(explanation), gloss) << explanation;
}

TEST(ProverbSayings, OneSayingUnlessThePartsAreAlternatives) {
  // These stand in for sayings known from elsewhere. Of the lines below, only the one that joins
  // these two depends on them; the other lines that split do so by their wording alone.
  const std::set<std::string> known{"parempi pyy pivossa kuin kymmenen oksalla",
                                    "parempi vähän kuin ei mitään"};
  // The set is keyed by std::string and has no transparent comparison, so the view is copied for
  // the lookup.
  auto is_saying = [&](std::string_view s) { return known.contains(std::string(s)); };
  struct Case {
    const char* line;
    std::vector<std::string_view> sayings;
  };
  // A comma alone does not split a line, nor does a repeated first word, as "poissa silmistä,
  // poissa mielestä" shows. The three omena parts split because they are one saying in different
  // word orders. In the henki line the four comma parts pair up, so the cut falls only at the
  // middle comma and each half keeps its own.
  const Case cases[] = {
      {"voit viedä hevosen veden ääreen, mutta et voi pakottaa sitä juomaan",
       {"voit viedä hevosen veden ääreen, mutta et voi pakottaa sitä juomaan"}},
      {"se, mikä menee ylös, tulee myös alas", {"se, mikä menee ylös, tulee myös alas"}},
      {"poissa silmistä, poissa mielestä", {"poissa silmistä, poissa mielestä"}},
      {"joka kuuseen kurkottaa, se katajaan kapsahtaa",
       {"joka kuuseen kurkottaa, se katajaan kapsahtaa"}},
      {"ei omena kauas puusta putoa, ei omena puusta kauas putoa, omena ei putoa kauas puusta",
       {"ei omena kauas puusta putoa", "ei omena puusta kauas putoa",
        "omena ei putoa kauas puusta"}},
      {"henki on altis, mutta liha on heikko, henki tosin on altis, mutta liha on heikko",
       {"henki on altis, mutta liha on heikko", "henki tosin on altis, mutta liha on heikko"}},
      {"ensin työ, sitten huvi, ensin työ, sitten leikki",
       {"ensin työ, sitten huvi", "ensin työ, sitten leikki"}},
      {"parempi pyy pivossa kuin kymmenen oksalla, parempi vähän kuin ei mitään",
       {"parempi pyy pivossa kuin kymmenen oksalla", "parempi vähän kuin ei mitään"}},
      {"roomaa ei rakennettu", {"roomaa ei rakennettu"}},
  };
  for (const Case& c : cases) EXPECT_EQ(proverb_sayings(c.line, is_saying), c.sayings) << c.line;
}

TEST(OffensiveEnglish, MarksWhatTheGlossesAndTheListMark) {
  // The star shows where a pattern may run on: on both sides it matches inside a word, at the end
  // it matches a word's beginning, at the front a word's end. Without a star the whole word must
  // match. Lines that start with # are skipped.
  auto words = parse_offensive_words(
      "# comment\n*fuck*\tvulgar\ncunt*\tvulgar\n*shit\tvulgar\nJap\toffensive\n"
      "nigger*\toffensive\n");
  ASSERT_TRUE(words.ok()) << words.error().message();
  // Each entry is a term, its part of speech and its senses, and a sense pairs the Finnish
  // translations with English explanations. The register of a term can come from those
  // explanations as well as from the list.
  std::vector<SourceEntry> eng_fin{
      {"Chink", "n", {{"kinkki", {"offensive: Chinese person"}}}},
      {"cock", "n", {{"kukko", {"male chicken"}}, {"kalu", {"vulgar slang: penis"}}}},
      {"buttocks", "n", {{"perse", {"vulgar slang: buttock"}}}},
      {"nigger", "n", {{"neekeri", {"black person (derogatory)"}}}},
      {"Kraut", "n", {{"sakemanni", {"derogatory: German"}}}},
  };
  // The parsed list is moved from here, so words must not be read again below.
  OffensiveEnglish english = read_offensive_english(eng_fin, std::move(*words));
  // Patterns are tried on the single words of a phrase, which is how "no shit" is caught while
  // shiitake is not, since there the letters do not end the word. A lower-case pattern also
  // matches a capitalised word, but a capitalised pattern does not match lower case. An entry's
  // glosses count only if every sense is marked.
  const std::pair<const char*, Register> cases[] = {
      {"Chink", Register::offensive},
      {"buttocks", Register::vulgar},
      {"cock", Register::plain},  // one sense is plain
      {"fuck off", Register::vulgar},
      {"clusterfuck", Register::vulgar},
      {"cunts", Register::vulgar},
      {"Scunthorpe", Register::plain},  // "cunt*" begins a word
      {"bullshit", Register::vulgar},
      {"Fucking hell", Register::vulgar},
      {"Jap", Register::offensive},
      {"jap", Register::plain},
      {"nigger in the woodpile", Register::offensive},
      {"nigger", Register::offensive},  // the list is stronger than the gloss
      {"Kraut", Register::derogatory},
      {"shiitake", Register::plain},
      {"no shit", Register::vulgar},
  };
  for (auto [term, reg] : cases) EXPECT_EQ(register_of(english, term), reg) << term;

  // The marking word counts only where it is used as a usage label: before a colon, in
  // parentheses, or leading into "term for" or "slang for". As an ordinary adjective or noun it
  // leaves the gloss plain. The word slur raises derogatory to offensive.
  const std::pair<const char*, Register> glosses[] = {
      {"offensive: Chinese person", Register::offensive},
      {"offensive term for a Japanese person", Register::offensive},
      {"sometimes derogatory: individual, person", Register::derogatory},
      {"black person (derogatory)", Register::derogatory},
      {"derogatory slur for an Asian person", Register::offensive},
      {"pejorative: intellectual", Register::derogatory},
      {"vulgar slang for diarrhea", Register::vulgar},
      {"vulgar, slang: opening of the vagina", Register::vulgar},
      {"basketball: offensive foul", Register::plain},
      {"offensive, heinous", Register::plain},
      {"non-offensive slang for toilet", Register::plain},
      {"fast military offensive", Register::plain},
  };
  for (auto [gloss, reg] : glosses) EXPECT_EQ(gloss_register(gloss), reg) << gloss;

  struct Line {
    Texts items, expected;
  };
  // A marked item is dropped when a plain one stands beside it. With no plain item left, dropping
  // would empty the line, so the items stay and carry their register in parentheses.
  const Line lines[] = {
      {{"damn", "fuck", "bloody hell"}, {"damn", "bloody hell"}},
      {{"Jap", "Chink"}, {"Jap (offensive)", "Chink (offensive)"}},
      {{"shit"}, {"shit (vulgar)"}},
  };
  for (const Line& l : lines) {
    RegisterCounts counts;
    EXPECT_EQ(label_offensive(l.items, english, counts), l.expected) << l.items.front();
  }
  // A register that is not known and a line without a tab are both errors, so a mistyped list
  // fails as a whole instead of losing an entry.
  EXPECT_FALSE(parse_offensive_words("word\tbad\n").ok());
  EXPECT_FALSE(parse_offensive_words("word\n").ok());
}

// Returns the first headword with exactly this spelling, or null. The pointer refers into the
// lexicon, which has to outlive it.
const Headword* find(const Lexicon& lexicon, const std::string& word) {
  for (const Headword& h : lexicon.headwords) {
    if (h.word == word) return &h;
  }
  return nullptr;
}

// The rules together, on an English side of the sources' grammar.
TEST(AssembleLexicon, OrdersGlossesAndLabelsTheEnglishSide) {
  // Translations separated by commas become separate headwords, except in a proverb, whose commas
  // belong to the saying.
  std::vector<SourceEntry> eng_fin{
      {"AVPU", "n", {{"asteikko", {"system to assess level of consciousness"}}}},
      {"diamond",
       "n",
       {{"timantti", {"gemstone"}},
        {"baseballkenttä", {"baseball: entire baseball field"}},
        {"hailakansininen, timantti", {"very pale blue color/colour"}}}},
      {"fuck off", "interjection", {{"ei hitossa, eikä", {"expression of disagreement"}}}},
      {"gamut", "n", {{"kirjo", {"all the colours"}}, {"asteikko, kirjo", {"range"}}}},
      {"neither", "adv", {{"eikä", {"not either"}}}},
      {"nigger in the woodpile", "n", {{"jotain mätää", {}}}},
      {"not", "conjunction", {{"eikä, ei", {"and not"}}}},
      {"scale", "n", {{"mittakaava", {"ratio of distances"}}, {"asteikko", {"sequence"}}}},
      {"you can lead a horse to water",
       "proverb",
       {{"voit viedä hevosen veden ääreen, mutta et voi pakottaa sitä juomaan", {}}}},
  };
  auto words = parse_offensive_words("fuck*\tvulgar\nnigger*\toffensive\n");
  ASSERT_TRUE(words.ok());
  // By rank the weights are not 1, scale 1/2, diamond 1/3 and gamut 1/4; AVPU is unlisted and
  // weighs 0.
  MeaningInputs inputs{english_weights({{"en", {"not", "scale", "diamond", "gamut"}}}),
                       std::move(*words)};
  // The other two sources are empty, so every headword and count below comes from eng_fin.
  auto lexicon = assemble_lexicon({}, eng_fin, {}, inputs);
  ASSERT_TRUE(lexicon.ok()) << lexicon.error().message();
  // A gloss is added only where the headword is missing from the English entry's first sense. For
  // asteikko, scale and gamut give it in their second sense and show a gloss, while AVPU gives it
  // in its first and shows none. All three lead with asteikko, so the weights 1/2, 1/4 and 0
  // decide.
  const std::pair<const char*, Texts> cases[] = {
      {"asteikko", {"scale (sequence)", "gamut (range)", "AVPU"}},
      {"baseballkenttä", {"diamond (entire baseball field)"}},
      {"hailakansininen", {"diamond (very pale blue colour)"}},
      {"timantti", {"diamond"}},  // the first sense gives it too
      {"jotain mätää", {"nigger in the woodpile (offensive)"}},
      {"ei hitossa", {"fuck off (vulgar)"}},  // no plain English beside it
      {"voit viedä hevosen veden ääreen, mutta et voi pakottaa sitä juomaan",
       {"you can lead a horse to water"}},
  };
  for (const auto& [word, meanings] : cases) {
    const Headword* h = find(*lexicon, word);
    ASSERT_NE(h, nullptr) << word;
    // Stops the test before senses[0] is read from an empty list.
    ASSERT_EQ(h->senses.size(), 1u) << word;
    EXPECT_EQ(h->senses[0].meanings, meanings) << word;
  }
  // "fuck off" goes where "eikä" has plain English; no fragment of the
  // proverb is a headword.
  const Headword* eika = find(*lexicon, "eikä");
  ASSERT_NE(eika, nullptr);
  Texts all;
  // The two remaining terms are an adverb and a conjunction, so the meanings are joined over all
  // senses instead of relying on how they are grouped.
  for (const Sense& s : eika->senses) all.insert(all.end(), s.meanings.begin(), s.meanings.end());
  EXPECT_EQ(all, (Texts{"neither", "not"}));
  EXPECT_EQ(find(*lexicon, "mutta et voi pakottaa sitä juomaan"), nullptr);
  const AssemblyStats& st = lexicon->stats;
  // Only asteikko changes, from AVPU, gamut, scale to scale, gamut, AVPU.
  EXPECT_EQ(st.english_meanings_reordered, 1u);
  // Two glosses at asteikko and one each at baseballkenttä and hailakansininen.
  EXPECT_EQ(st.sense_glosses, 4u);
  EXPECT_EQ(st.proverbs_whole, 1u);
  // The same term is dropped at "eikä" and labelled at "ei hitossa", so it adds to both this count
  // and the next.
  EXPECT_EQ(st.offensive_dropped, 1u);
  EXPECT_EQ(st.offensive_labelled, 2u);
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
