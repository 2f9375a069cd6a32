// Finnish-looking headwords and their inflected forms, made from syllables
// and a small model of Finnish inflection: stems with consonant gradation,
// vowel harmony, case and possessive endings, verb conjugation and
// participles. Not Finnish, but shaped like it where the lexicon's sizes and
// speeds depend on it: forms share stems and endings, compounds share their
// first parts, and the forms of different headwords sometimes coincide.
//
// Spelling is worked on in Latin-1 (one byte a letter; ä, ö and å are E4, F6
// and E5) and turned into UTF-8 when a word leaves this module. Both orders
// agree, since UTF-8 keeps the order of code points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::tools::synth {

// The part-of-speech table, in table order.
inline constexpr std::array<std::string_view, 24> kPosNames = {
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};

enum Pos : uint8_t {
  kNoun,
  kVerb,
  kAdj,
  kName,
  kAdv,
  kPron,
  kPhrase,
  kNum,
  kIntj,
  kProverb,
  kSuffix,
  kPostp,
  kPrefix,
  kConj,
  kCharacter,
  kContraction,
  kPrep,
  kDet,
  kParticle,
  kInterfix,
  kSymbol,
  kPunct,
  kAbbrev,
  kDevlog,
};

// How the inflecting part of a word declines or conjugates.
enum class Paradigm : uint8_t {
  None,
  Talo,     // ends in o, u, y or ö
  Kala,     // ends in a or ä
  Kivi,     // old i-stem: i becomes e
  Paperi,   // new i-stem
  Huone,    // ends in e, doubled before endings
  Nainen,   // -nen, stem -se-
  Rakkaus,  // -us, stem -ude-
  Avain,    // ends in a consonant, stem + e
  Verb1,
  Verb2,
  Verb3,
  Verb4,
  Verb5,
  Verb6,
};

struct Lemma {
  std::string word;          // the headword, UTF-8
  std::string head;          // Latin-1: the part before the inflecting one, in every form
  std::string stem;          // Latin-1: the inflecting part as the headword has it
  std::vector<uint8_t> pos;  // one per sense, the first the word's own
  Paradigm paradigm = Paradigm::None;
  bool front = false;     // vowel harmony of the endings
  bool gradates = false;  // consonant gradation in the weak stems
};

// `count` distinct headwords in ascending byte order, made from `seed`.
std::vector<Lemma> make_lemmas(uint64_t seed, size_t count);

// Forms as one buffer of UTF-8 texts laid end to end; cleared and refilled
// for each word, so the buffers are allocated once.
struct FormList {
  std::string bytes;
  std::vector<uint32_t> ends;

  size_t size() const { return ends.size(); }
  std::string_view operator[](size_t i) const {
    const uint32_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(start, ends[i] - start);
  }
  void clear() {
    bytes.clear();
    ends.clear();
  }
  // Appends `head` + `latin` (both Latin-1) as one UTF-8 text.
  void add(std::string_view head, std::string_view latin);
};

// Every form of the lemma, the headword first when it inflects at all;
// nothing for words that do not inflect. A form may come more than once.
void forms_of(const Lemma& lemma, FormList& out);

// Latin-1 to UTF-8.
std::string utf8_of(std::string_view latin);
void append_utf8_of(std::string& out, std::string_view latin);

}  // namespace vlm::tools::synth
