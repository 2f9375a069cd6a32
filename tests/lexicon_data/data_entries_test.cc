// The entries of the lexicon in data/ as a learner meets them: the main
// sense and the likeliest base word first, affixes with their hyphen, and no
// text the sources broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "data_files.h"
#include "format/glosses_file.h"

namespace vlm::lexicon {
namespace {

// Adds two ways to reach records on top of the loaded stores: entry() looks up one headword that
// must exist, and for_each_record() walks the whole index for rules that hold everywhere.
class DataEntries : public LexiconData {
 protected:
  // A missing or empty record is a non-fatal failure and comes back as an empty entry, so the test
  // goes on to its other words. Callers must check for empty before they call front().
  format::Entry entry(const std::string& word) {
    std::optional<format::Entry> e = glosses_get(glosses_, word);
    EXPECT_TRUE(e.has_value() && !e->empty()) << "no entry for " << word;
    return e.value_or(format::Entry{});
  }

  // Calls f(headword, entry) for every record, in headword order.
  template <class F>
  void for_each_record(F&& f) {
    KeyStream keys = stream(glosses_.index);
    while (auto kv = next(keys)) {
      // The index value is the offset of the record in the records block. The span runs from there
      // to the end of the block, so the decoder has to find the end of the record itself.
      auto e =
          format::decode_record(std::span(glosses_.records).subspan(kv->value), glosses_.pos_names);
      // A fatal assertion returns only from this helper: the walk stops at the first record that
      // does not decode, while the calling test carries on with what it has gathered and still
      // fails.
      ASSERT_TRUE(e.ok()) << kv->key;
      // The key is passed as a view of the current stream item, so a callback that keeps it past
      // the call must copy it.
      f(std::string_view(kv->key), *e);
    }
  }
};

TEST_F(DataEntries, MainSenseFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "conj"},    {"muu", "pron"}, {"aika", "noun"}, {"koska", "conj"},
      {"mennä", "verb"}, {"en", "verb"},  {"et", "verb"},   {"eivät", "verb"}};
  for (auto [word, pos] : cases) {
    format::Entry e = entry(word);
    // entry() has already reported a missing word; the guard only keeps front() from being called
    // on an empty vector.
    if (!e.empty()) {
      EXPECT_EQ(e.front().pos, pos) << word;
    }
  }
  format::Entry aika = entry("aika");
  ASSERT_FALSE(aika.empty());
  EXPECT_NE(aika.front().meanings.front().find("time"), std::string::npos);
}

TEST_F(DataEntries, LikeliestBaseFirst) {
  const std::pair<const char*, const char*> cases[] = {{"voisi", "voida"},  {"vuotta", "vuosi"},
                                                       {"olin", "olla"},    {"voivat", "voida"},
                                                       {"vuoden", "vuosi"}, {"olisi", "olla"}};
  for (auto [form, base] : cases) {
    // Only the first base is fixed. Others may follow it, so a form with several readings passes
    // as long as the expected one leads.
    std::vector<std::string_view> bases = lookup_form(morphology_, form);
    ASSERT_FALSE(bases.empty()) << form;
    EXPECT_EQ(bases.front(), base) << form;
  }
}

TEST_F(DataEntries, HeadwordsThatAreFormsNameTheirBaseFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"on", "form of olla"},    {"en", "form of ei"},      {"et", "form of ei"},
      {"eivät", "form of ei"},   {"jotka", "form of joka"}, {"sen", "form of se"},
      {"tämän", "form of tämä"}, {"ovat", "form of olla"}};
  for (auto [word, line] : cases) {
    format::Entry e = entry(word);
    if (!e.empty()) {
      // The whole line must match here, while siitä below is checked by prefix, which leaves room
      // for more text after the base.
      EXPECT_EQ(e.front().meanings.front(), line) << word;
    }
  }
  format::Entry siita = entry("siitä");
  ASSERT_FALSE(siita.empty());
  EXPECT_TRUE(siita.front().meanings.front().starts_with("form of se")) << "siitä";
}

// "form of" lines: in a sense of the part of speech of the reading that
// names the base, and on a headword with a sense of its own where the other
// reading is the commoner word.
TEST_F(DataEntries, FormOfLinesFollowTheirReading) {
  // The part of speech of the sense that holds the line; none without one.
  auto sense_of = [&](const std::string& word, const std::string& line) {
    std::optional<std::string> pos;
    for (const format::Sense& s : entry(word)) {
      for (const std::string& m : s.meanings) {
        // The first match wins and later ones are ignored. The comma keeps a longer base from
        // matching: "form of ei, x" counts for "form of ei", but "form of eikä" does not.
        if (!pos && (m == line || m.starts_with(line + ","))) pos = s.pos;
      }
    }
    return pos;
  };
  const std::pair<const char*, const char*> verbs[] = {{"eikä", "form of ei"},
                                                       {"sai", "form of saada"}};
  for (auto [word, line] : verbs) {
    EXPECT_EQ(sense_of(word, line), "verb") << word;
  }
  // For these words the line may stand in any sense; only jolla and häntä, checked again below,
  // must open with a form-of line.
  const std::pair<const char*, const char*> homographs[] = {{"jolla", "form of joka"},
                                                            {"häntä", "form of hän"},
                                                            {"noita", "form of nuo"},
                                                            {"lasta", "form of lapsi"},
                                                            {"tee", "form of tehdä"}};
  for (auto [word, line] : homographs) {
    EXPECT_TRUE(sense_of(word, line).has_value()) << word;
  }
  for (const char* word : {"jolla", "häntä"}) {
    format::Entry e = entry(word);
    ASSERT_FALSE(e.empty());
    EXPECT_TRUE(e.front().meanings.front().starts_with("form of ")) << word;
  }
}

TEST_F(DataEntries, AffixesCarryTheirHyphen) {
  for (const char* word : {"ja", "kin", "oli", "s", "in", "t", "is", "ni", "appaja"}) {
    // Looked up directly, not through entry(), because a bare word without a record is fine here.
    // What must not happen is a suffix sense under a headword without its hyphen.
    std::optional<format::Entry> e = glosses_get(glosses_, word);
    if (!e) continue;
    for (const format::Sense& s : *e) EXPECT_NE(s.pos, "suffix") << word;
  }
  EXPECT_FALSE(glosses_get(glosses_, "-appaja").has_value());
  format::Entry ja = entry("-ja");
  ASSERT_FALSE(ja.empty());
  EXPECT_EQ(ja.front().pos, "suffix");
  // "-kin" lost its English ("lso, oo"); the English side gives "also".
  bool suffix = false, also = false;
  // Both flags gather over all senses, so the suffix sense and the meaning "also" need not be the
  // same one.
  for (const format::Sense& s : entry("-kin")) {
    suffix = suffix || s.pos == "suffix";
    for (const std::string& m : s.meanings) {
      EXPECT_FALSE(m.starts_with("lso")) << m;
      also = also || m == "also";
    }
  }
  EXPECT_TRUE(suffix);
  EXPECT_TRUE(also);
}

TEST_F(DataEntries, TranslationsAreNotRunTogether) {
  const std::pair<const char*, const char*> cases[] = {{"ei", "not, doesn't"},
                                                       {"myöhemmin", "later, more recently"},
                                                       {"neliömetri", "square metre, square meter"},
                                                       {"maailma", "world, Earth"}};
  for (auto [word, line] : cases) {
    format::Entry e = entry(word);
    bool found = false;
    for (const format::Sense& s : e) {
      // The meaning must equal the whole line, comma included; a line that merely contains it does
      // not count. It may stand in any sense of the word.
      found = found || std::find(s.meanings.begin(), s.meanings.end(), line) != s.meanings.end();
    }
    EXPECT_TRUE(found) << word << ": no \"" << line << "\"";
  }
}

// Every record: no filler, no gap of a cut template, no meaning twice in a
// sense, and a suffix only under a hyphenated headword.
TEST_F(DataEntries, NoBrokenTextAnywhere) {
  // Faults are collected instead of asserted one by one, so a single run shows several bad records
  // in one message.
  std::vector<std::string> faults;
  auto fault = [&](std::string_view word, const std::string& what) {
    faults.push_back(std::string(word) + ": " + what);
  };
  for_each_record([&](std::string_view key, const format::Entry& e) {
    for (const format::Sense& s : e) {
      if (s.pos == "suffix" && !key.starts_with("-")) fault(key, "suffix without hyphen");
      // The set is new for each sense, so the same meaning in two senses of a word is allowed. Its
      // views point into the entry, which outlives the loop.
      std::set<std::string_view> seen;
      for (const std::string& m : s.meanings) {
        if (!seen.insert(m).second) fault(key, "\"" + m + "\" twice");
        if (m == "eräs lintulaji tai sen yksilö") fault(key, "filler");
        if (m.find(" . ") != std::string::npos || m.find("kuuluva -suvun") != std::string::npos) {
          fault(key, "gap in \"" + m + "\"");
        }
      }
    }
  });
  // The minimum makes resize only ever shorten the list: 50 faults become 20, and 3 stay 3. A
  // plain resize to 20 would pad a clean list with empty strings and fail the test.
  faults.resize(std::min<size_t>(faults.size(), 20));
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The English meanings of the headwords read from the English-Finnish side,
// proverbs and offensive English.

// The first meaning of `e` that is not a "form of" line.
std::string first_translation(const format::Entry& e) {
  // Senses are searched in stored order, so a headword whose first sense holds only form-of lines
  // yields a meaning from a later sense.
  for (const format::Sense& s : e) {
    for (const std::string& m : s.meanings) {
      if (!m.starts_with("form of ")) return m;
    }
  }
  return {};
}

bool has_meaning(const format::Entry& e, std::string_view meaning) {
  for (const format::Sense& s : e) {
    if (std::find(s.meanings.begin(), s.meanings.end(), meaning) != s.meanings.end()) return true;
  }
  return false;
}

TEST_F(DataEntries, EnglishMeaningsMainFirstWithTheirSensesGloss) {
  const std::pair<const char*, const char*> leads[] = {
      {"asteikko", "scale"}, {"testata", "test"}, {"uusinta", "rerun"}, {"uutiset", "news"}};
  for (auto [word, english] : leads) {
    std::string first = first_translation(entry(word));
    // The meaning may carry a gloss: "scale" and "scale (x)" pass, while "scales" does not,
    // because the prefix includes the space and the parenthesis.
    EXPECT_TRUE(first == english || first.starts_with(std::string(english) + " (")) << word;
  }
  const std::pair<const char*, const char*> glossed[] = {
      {"hailakansininen", "diamond (very pale blue colour)"},
      {"pienintäkään", "blind (smallest or slightest)"}};
  for (auto [word, meaning] : glossed) EXPECT_TRUE(has_meaning(entry(word), meaning)) << word;
}

TEST_F(DataEntries, AProverbIsOneHeadword) {
  EXPECT_TRUE(
      glosses_get(glosses_, "voit viedä hevosen veden ääreen, mutta et voi pakottaa sitä juomaan")
          .has_value());
  // The first fragment is the part of the proverb above after its comma; it would be a headword if
  // the text were split there.
  for (const char* fragment : {"mutta et voi pakottaa sitä juomaan", "tulee myös alas",
                               "mutta ei kuulua", "se katajaan kapsahtaa", "kunnes se särkyy"}) {
    EXPECT_FALSE(glosses_get(glosses_, fragment).has_value()) << fragment;
  }
}

// Every record: a slur or a vulgar word only with its label.
TEST_F(DataEntries, OffensiveEnglishOnlyWithItsLabel) {
  std::vector<std::string> faults;
  for_each_record([&](std::string_view key, const format::Entry& e) {
    for (const format::Sense& s : e) {
      for (const std::string& m : s.meanings) {
        for (std::string_view word : {"nigger", "fuck", "cunt"}) {
          size_t at = m.find(word);
          if (at == std::string::npos) continue;
          // The translation that holds it ends at a comma outside parentheses.
          size_t end = at;
          // Commas inside parentheses belong to the gloss: in "word (x, y) (vulgar), z" the scan
          // passes the first comma and stops at the second, leaving "word (x, y) (vulgar)".
          // Without a comma at depth 0 it runs to the end of the meaning.
          for (int depth = 0; end < m.size(); ++end) {
            if (m[end] == '(') ++depth;
            // The scan starts at the word, which may itself stand inside parentheses. Ignoring the
            // unmatched closing one keeps the depth at 0, so the next comma still ends the
            // translation.
            if (m[end] == ')' && depth > 0) --depth;
            if (m[end] == ',' && depth == 0) break;
          }
          std::string_view item = std::string_view(m).substr(at, end - at);
          // The label must close the same translation; one on a neighbouring translation in the
          // line does not cover this word.
          if (!item.ends_with("(offensive)") && !item.ends_with("(vulgar)")) {
            faults.push_back(std::string(key) + ": " + m);
          }
        }
      }
    }
  });
  faults.resize(std::min<size_t>(faults.size(), 20));
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  // For eikä the word is ruled out altogether, even with a label.
  for (const format::Sense& s : entry("eikä")) {
    for (const std::string& m : s.meanings) EXPECT_EQ(m.find("fuck"), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace vlm::lexicon
