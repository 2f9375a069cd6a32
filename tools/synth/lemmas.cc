// Headwords: roots made of Finnish-like syllables, words derived from them,
// compounds of two, names, phrases of several forms, and the short closed
// classes (pronouns, particles, letters, symbols).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/synth/finnish.h"
#include "tools/synth/rng.h"

namespace vlm::tools::synth {
namespace {

// Makes the requested number of distinct headwords, together with what forms_of needs to inflect
// them. make_lemmas draws a part of speech and asks Maker for a candidate; it stores a new
// spelling as a lemma, and a known one may add a sense to the lemma that has it. Maker starts by
// filling a pool of roots, from which nouns, phrases and many names are drawn, so that words share
// their parts. The random draws come from the one Rng inside Maker, so adding, removing or moving
// a draw can change every word after it.
constexpr char kAe = '\xe4';
constexpr char kOe = '\xf6';

// The two arrays run in parallel: the index picked by weight selects the item.
template <size_t N>
struct Choice {
  std::array<std::string_view, N> items;
  std::array<double, N> weights;

  std::string_view operator()(Rng& rng) const { return items[rng.pick(weights)]; }
};

// Lets the tables below leave out N. Both arrays must be declared with the same size, since one N
// has to fit them both.
template <size_t N>
Choice(std::array<std::string_view, N>, std::array<double, N>) -> Choice<N>;

// The empty onset makes words that begin with a vowel.
const Choice kOnset{
    std::array<std::string_view, 20>{"k", "t", "s", "p", "h", "j", "l",  "m",  "n",  "r",
                                     "v", "",  "d", "g", "b", "f", "kr", "pl", "tr", "st"},
    std::array<double, 20>{12, 11, 10, 7, 8, 4, 8, 8, 6, 5, 8, 9, 1, .5, .6, .5, .4, .3, .4, .5}};

const Choice kJunction{
    std::array<std::string_view, 40>{"k",  "t",  "p",  "s",  "h",  "j",  "l",  "m",  "n",  "r",
                                     "v",  "d",  "kk", "pp", "tt", "ss", "ll", "mm", "nn", "rr",
                                     "nt", "nk", "mp", "lt", "rt", "ht", "st", "sk", "lk", "rk",
                                     "hk", "ks", "ts", "lm", "rm", "lv", "rv", "hj", "hm", "ng"},
    std::array<double, 40>{9, 10, 4, 8, 3, 2, 8, 5, 6, 5, 5, 2, 4, 2, 4,  3, 4,  2,  3,  1,
                           4, 3,  1, 2, 2, 2, 3, 1, 2, 2, 1, 2, 1, 1, .5, 1, .5, .5, .5, .5}};

// Nuclei in harmony-neutral spelling: A, O and U become a, o, u or ä, ö, y.
const Choice kFirstNucleus{
    std::array<std::string_view, 14>{"A", "O", "U", "e", "i", "AA", "OO", "UU", "Ai", "Oi", "ei",
                                     "ie", "UO", "AU"},
    std::array<double, 14>{30, 12, 12, 14, 16, 3, 2, 2, 3, 2, 2, 2, 1.5, 1.5}};
const Choice kNucleus{
    std::array<std::string_view, 9>{"A", "O", "U", "e", "i", "AA", "ee", "ii", "Ai"},
    std::array<double, 9>{30, 8, 8, 16, 18, 2, 1.5, 1, 1}};

void spell(std::string& out, std::string_view pattern, bool front) {
  // Uses the same A, O and U as the endings in inflect.cc. A lower-case a, o or u in the pattern
  // is copied as it is, whatever the harmony.
  for (const char c : pattern) {
    switch (c) {
      case 'A':
        out += front ? kAe : 'a';
        break;
      case 'O':
        out += front ? kOe : 'o';
        break;
      case 'U':
        out += front ? 'y' : 'u';
        break;
      default:
        out += c;
    }
  }
}

bool is_vowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y' || c == kAe ||
         c == kOe;
}

// Syllables ending in a vowel: "kala", "tieto", "mäki".
std::string core(Rng& rng, bool front, int syllables) {
  // Each nucleus ends in a vowel, so the result is never empty and its last letter is a vowel;
  // nominal and verb rely on this when they read or remove that letter. The parts k, A, l and A
  // give kala, or kälä with front set.
  std::string s;
  spell(s, kOnset(rng), front);
  spell(s, kFirstNucleus(rng), front);
  for (int i = 1; i < syllables; ++i) {
    // Junctions hold no harmony letters and need no spell.
    s += kJunction(rng);
    spell(s, kNucleus(rng), front);
  }
  return s;
}

int syllable_count(Rng& rng) {
  static constexpr std::array<double, 4> kWeights{6, 58, 30, 6};
  return static_cast<int>(rng.pick(kWeights)) + 1;
}

void set_last_vowel(std::string& s, std::string_view back, std::string_view front_v, bool front,
                    Rng& rng) {
  // A letter repeated in the set has more places and so more weight: in "oouui" o and u have two
  // of the five each and i has one. Only the last letter is replaced, so a long vowel keeps its
  // first half.
  const std::string_view set = front ? front_v : back;
  const char v = set[rng.below(static_cast<uint32_t>(set.size()))];
  if (is_vowel(s.back())) {
    s.back() = v;
  } else {
    s += v;
  }
}

// The stem must have the ending its paradigm calls for, because stems_of and conjugate cut a fixed
// number of letters without looking at them: three for Nainen, for example.
struct Root {
  std::string stem;  // Latin-1
  Paradigm paradigm;
  bool front;
  bool gradates;
};

// A nominal root of the given paradigm.
Root nominal(Rng& rng, Paradigm paradigm, int syllables) {
  Root r{{}, paradigm, rng.chance(0.36), false};
  // A Kivi root has at least two syllables. With one, a word such as "ki" would be left with the
  // bare stem ke once its i is swapped.
  std::string s = core(rng, r.front, std::max(syllables, paradigm == Paradigm::Kivi ? 2 : 1));
  switch (paradigm) {
    case Paradigm::Talo:
      // The hex escape stops at the y, which is not a hex digit, so the front set is also five
      // letters long.
      set_last_vowel(s, "oouui", "\xf6yyyi", r.front, rng);
      break;
    case Paradigm::Kala:
      set_last_vowel(s, "a", "\xe4", r.front, rng);
      break;
    case Paradigm::Kivi:
    case Paradigm::Paperi:
      set_last_vowel(s, "i", "i", r.front, rng);
      break;
    case Paradigm::Huone:
      set_last_vowel(s, "e", "e", r.front, rng);
      break;
    case Paradigm::Nainen:
      // Adds an i only where the core does not end in one, so that the word ends in inen either
      // way: "kala" gives kalainen, "sini" gives sininen.
      s += s.back() == 'i' ? "nen" : "inen";
      break;
    case Paradigm::Rakkaus:
      s += r.front ? "ys" : "us";
      break;
    default: {  // Avain
      static constexpr std::array<std::string_view, 4> kEnds{"in", "n", "l", "r"};
      s += kEnds[rng.below(4)];
      break;
    }
  }
  r.stem = std::move(s);
  // For Nainen and Rakkaus the test stops before chance, so they use up no draw.
  r.gradates = paradigm != Paradigm::Nainen && paradigm != Paradigm::Rakkaus && rng.chance(0.45);
  return r;
}

Paradigm noun_paradigm(Rng& rng) {
  static constexpr std::array<double, 8> kWeights{30, 30, 8, 10, 6, 6, 4, 6};
  // Index 0 to 7 plus 1 is Talo to Avain, so the weights follow the order of the enum with None
  // left out. A paradigm inserted among them would shift the mapping.
  return static_cast<Paradigm>(rng.pick(kWeights) + 1);
}

Root verb(Rng& rng) {
  static constexpr std::array<double, 6> kWeights{48, 6, 16, 16, 6, 8};
  // Types 0 to 5 are Verb1 to Verb6, which must stay consecutive in Paradigm for the sum below.
  // Each case has to write as many letters of ending as conjugate cuts: one for type 0, two for
  // types 1 to 3 and three for 4 and 5.
  const auto type = static_cast<int>(rng.pick(kWeights));
  const bool front = rng.chance(0.36);
  // Type 1 takes one syllable fewer than drawn, but not less than one.
  std::string s = core(rng, front, std::max(1, syllable_count(rng) - (type == 1 ? 1 : 0)));
  const std::string_view a = front ? "\xe4" : "a";
  Root r{{}, static_cast<Paradigm>(static_cast<int>(Paradigm::Verb1) + type), front, false};
  switch (type) {
    case 0:
      // A core in e or i gets another vowel, so the part before the infinitive ending does not end
      // in e or i.
      if (s.back() == 'e' || s.back() == 'i') spell(s, rng.chance(0.5) ? "A" : "U", front);
      s += a;
      r.gradates = rng.chance(0.5);
      break;
    case 1:
      // Two vowels must stand before the ending: "sa" becomes saa and then saada, while "juo"
      // gives juoda at once. The size test covers a core of a single letter.
      if (s.size() < 2 || !is_vowel(s[s.size() - 2])) s += s.back();
      s += front ? "d\xe4" : "da";
      break;
    case 2: {
      static constexpr std::array<char, 4> kCons{'l', 'n', 'r', 's'};
      const char c = kCons[rng.below(4)];
      s += c;
      // After s comes t, and the other consonants are doubled: "tu" gives tulla, "nou" gives
      // nousta. conjugate makes the same choice when it forms the passive.
      s += c == 's' ? 't' : c;
      s += a;
      break;
    }
    case 3:
      s += 't';
      s += a;
      break;
    case 4:
      // The last vowel makes way for the i: "vala" gives valita.
      s.pop_back();
      s += "it";
      s += a;
      break;
    default:
      s.pop_back();
      s += "et";
      s += a;
      break;
  }
  r.stem = std::move(s);
  return r;
}

struct Made {
  std::string head;
  Root root;
};

class Maker {
 public:
  explicit Maker(uint64_t seed) : rng_(seed) {
    // The pool must be full before make is called. The verbs index its first 4000 roots directly,
    // so it cannot be made smaller than that.
    for (int i = 0; i < 28000; ++i) {
      roots_.push_back(nominal(rng_, noun_paradigm(rng_), syllable_count(rng_)));
    }
  }

  // One candidate headword of part of speech `pos`.
  Lemma make(uint8_t pos) {
    Lemma l;
    l.pos = {pos};
    switch (pos) {
      case kNoun: {
        // Below 0.22 the noun is a plain root, below 0.42 a derived word, and the rest, the
        // largest share, are compounds.
        const double kind = rng_.unit();
        Root r;
        std::string head;
        if (kind < 0.22) {
          r = roots_[rng_.zipf(static_cast<uint32_t>(roots_.size()), 0.6)];
        } else if (kind < 0.42) {
          r = derived();
        } else {
          // Compound: a common first part, then a root.
          const Root& first = roots_[rng_.zipf(static_cast<uint32_t>(roots_.size()), 0.9)];
          // Only the second part inflects, and the endings follow its harmony, whatever vowels the
          // first part has. The n added after some vowels looks like a genitive, as in talonovi.
          head = first.stem;
          if (rng_.chance(0.3) && is_vowel(head.back())) head += 'n';
          r = rng_.chance(0.5) ? roots_[rng_.zipf(static_cast<uint32_t>(roots_.size()), 0.8)]
                               : derived();
        }
        fill(l, std::move(head), r);
        break;
      }
      case kAdj: {
        Root r;
        // Adjectives are made afresh and not taken from the pool. Kala and Talo are the two
        // paradigms that get a comparative and superlative in forms_of.
        if (rng_.chance(0.4)) {
          r = nominal(rng_, Paradigm::Nainen, syllable_count(rng_));
        } else {
          r = nominal(rng_, rng_.chance(0.5) ? Paradigm::Kala : Paradigm::Talo,
                      syllable_count(rng_));
        }
        fill(l, {}, r);
        break;
      }
      case kVerb:
        fill(l, rng_.chance(0.06) ? roots_[rng_.below(4000)].stem : std::string(), verb(rng_));
        break;
      case kName: {
        // r is a copy, so capitalising it leaves the root in the pool in lower case for other
        // words.
        Root r = rng_.chance(0.3) ? nominal(rng_, Paradigm::Nainen, syllable_count(rng_))
                                  : roots_[rng_.below(static_cast<uint32_t>(roots_.size()))];
        capitalise(r.stem);
        fill(l, {}, r);
        break;
      }
      case kPron:
      case kNum:
      case kPostp:
      case kConj:
      case kParticle:
      case kIntj:
      case kDet:
      case kPrep:
      case kDevlog:
        // Of these, forms_of declines only pronouns and numerals. The others get clitics or, as
        // postpositions, possessive suffixes on the bare stem, so the paradigm does not affect
        // their forms.
        fill(l, {},
             nominal(rng_, rng_.chance(0.5) ? Paradigm::Kala : Paradigm::Talo,
                     pos == kNum ? 2 : 1 + static_cast<int>(rng_.below(2))));
        break;
      case kAdv: {
        Root r = nominal(rng_, Paradigm::Kala, syllable_count(rng_));
        // The case ending becomes part of the stem, as in kalasti, and with no paradigm left the
        // word takes only clitics.
        spell(r.stem, rng_.chance(0.6) ? "sti" : (rng_.chance(0.5) ? "llA" : "ssA"), r.front);
        r.paradigm = Paradigm::None;
        fill(l, {}, r);
        break;
      }
      case kPhrase:
      case kProverb: {
        const int words = pos == kPhrase ? 2 + static_cast<int>(rng_.below(3))
                                         : 4 + static_cast<int>(rng_.below(5));
        // Here and in the cases below only word is set. The stem stays empty, and that is how
        // forms_of knows to give no forms.
        l.word = phrase(words);
        break;
      }
      case kContraction:
        l.word = utf8_of(core(rng_, false, 1) + core(rng_, false, 1).substr(1) + "i");
        break;
      case kSuffix:
        l.word = "-" + utf8_of(core(rng_, rng_.chance(0.36), 1 + static_cast<int>(rng_.below(2))));
        break;
      case kPrefix:
        l.word = utf8_of(core(rng_, rng_.chance(0.36), 1 + static_cast<int>(rng_.below(2)))) + "-";
        break;
      case kInterfix:
        // The bound covers the seven letters and leaves out the terminating zero.
        l.word = std::string("-") + "aeinost"[rng_.below(7)] + "-";
        break;
      case kCharacter: {
        static constexpr std::array<std::string_view, 12> kExtra{
            "\xc3\xa4", "\xc3\xb6", "\xc3\xa5", "\xc3\x84", "\xc3\x96", "\xc3\x85",
            "\xc5\xa1", "\xc5\xbe", "\xc3\xa9", "\xc3\xbc", "\xc3\xb5", "\xc3\x9f"};
        // 0 to 25 are small letters, 26 to 51 capitals and 52 to 63 the twelve entries of kExtra:
        // 30 gives E and 52 the first entry. Another entry needs a higher bound.
        const uint32_t k = rng_.below(64);
        if (k < 26)
          l.word = std::string(1, static_cast<char>('a' + k));
        else if (k < 52)
          l.word = std::string(1, static_cast<char>('A' + k - 26));
        else
          l.word = kExtra[k - 52];
        break;
      }
      case kSymbol: {
        static constexpr std::array<std::string_view, 16> kSymbols{"\xc2\xa7",
                                                                   "\xc2\xb0",
                                                                   "\xc2\xb1",
                                                                   "\xc3\x97",
                                                                   "\xc3\xb7",
                                                                   "\xe2\x82\xac",
                                                                   "\xe2\x84\xa2",
                                                                   "\xc2\xa9",
                                                                   "\xc2\xae",
                                                                   "\xe2\x86\x92",
                                                                   "%",
                                                                   "&",
                                                                   "\xe2\x88\x9e",
                                                                   "\xc2\xb5",
                                                                   "\xe2\x80\xb0",
                                                                   "#"};
        l.word = kSymbols[rng_.below(16)];
        // One or two symbols make at most 16 + 16 * 16 = 272 spellings, so this class can run out
        // in a long list.
        if (rng_.chance(0.5)) l.word += kSymbols[rng_.below(16)];
        break;
      }
      case kPunct: {
        static constexpr std::array<std::string_view, 16> kPunct{".",
                                                                 ",",
                                                                 ";",
                                                                 ":",
                                                                 "!",
                                                                 "?",
                                                                 "\xe2\x80\x94",
                                                                 "\xe2\x80\x93",
                                                                 "\xe2\x80\xa6",
                                                                 "\xc2\xab",
                                                                 "\xc2\xbb",
                                                                 "\xe2\x80\x9d",
                                                                 "(",
                                                                 ")",
                                                                 "/",
                                                                 "\""};
        l.word = kPunct[rng_.below(16)];
        break;
      }
      default: {  // abbreviations: "esim.", "YK"
        std::string s = core(rng_, false, 1 + static_cast<int>(rng_.below(2)));
        // min keeps resize from lengthening a short core, which would pad it with zero bytes. Back
        // harmony keeps the letters in ASCII, so cutting by bytes and the capitals below work.
        s.resize(std::min<size_t>(s.size(), 2 + rng_.below(3)));
        if (rng_.chance(0.35)) {
          for (char& c : s) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
          }
        } else {
          s += '.';
        }
        l.word = utf8_of(s);
        break;
      }
    }
    return l;
  }

  Rng& rng() { return rng_; }

 private:
  // A root with a derivational ending: kalastaja, kauneus, opisto.
  Root derived() {
    Root r = roots_[rng_.below(static_cast<uint32_t>(roots_.size()))];
    std::string s = r.stem;
    // Roots such as "avain" end in a consonant and get a joining e before the ending.
    if (!is_vowel(s.back())) s += 'e';
    static constexpr std::array<std::pair<std::string_view, Paradigm>, 9> kEndings{{
        {"jA", Paradigm::Kala},
        {"stO", Paradigm::Talo},
        {"ri", Paradigm::Paperi},
        {"us", Paradigm::Rakkaus},
        {"inen", Paradigm::Nainen},
        {"mA", Paradigm::Kala},
        {"nti", Paradigm::Paperi},
        {"lA", Paradigm::Kala},
        {"kkO", Paradigm::Talo},
    }};
    const auto& [ending, paradigm] = kEndings[rng_.below(kEndings.size())];
    spell(s, ending, r.front);
    // The ending "us" is in lower case and spell leaves it alone, so a front word gets its y here:
    // us becomes ys.
    if (paradigm == Paradigm::Rakkaus && r.front) s[s.size() - 2] = 'y';
    r.stem = std::move(s);
    r.paradigm = paradigm;
    // Replaces the flag copied from the source root, which belonged to a different ending. Only
    // kkO has a consonant pair to weaken.
    r.gradates = paradigm == Paradigm::Talo && ending == "kkO";
    return r;
  }

  static void capitalise(std::string& s) {
    char& c = s.front();
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c == kAe)
      c = '\xc4';
    else if (c == kOe)
      c = '\xd6';
  }

  static void fill(Lemma& l, std::string head, const Root& r) {
    l.head = std::move(head);
    l.stem = r.stem;
    l.paradigm = r.paradigm;
    l.front = r.front;
    l.gradates = r.gradates;
    // Joins the parts just as FormList::add does, so the word matches the form made from the bare
    // stem.
    l.word = utf8_of(l.head + l.stem);
  }

  // Words of existing lemmas, each in one of its forms.
  std::string phrase(int words) {
    std::string s;
    FormList forms;
    for (int i = 0; i < words; ++i) {
      const Root& r = roots_[rng_.zipf(static_cast<uint32_t>(roots_.size()), 0.9)];
      Lemma l;
      l.pos = {kNoun};
      fill(l, {}, r);
      forms.clear();
      forms_of(l, forms);
      if (i > 0) s += ' ';
      // The bound keeps the draw to the 26 case forms and the first possessive, leaving out the
      // long tail of suffixes and clitics. Pool roots have a stem, so the list is not empty.
      s += forms[rng_.below(std::min<uint32_t>(static_cast<uint32_t>(forms.size()), 27))];
    }
    return s;
  }

  Rng rng_;
  std::vector<Root> roots_;
};

// Shares of the parts of speech among the headwords, in table order.
constexpr std::array<double, 24> kPosWeights{57.0, 13.0,  11.0, 6.0,   3.5,  0.2,   3.0,  0.5,
                                             0.4,  0.7,   0.3,  0.12,  0.2,  0.05,  0.05, 0.05,
                                             0.02, 0.015, 0.05, 0.005, 0.03, 0.015, 1.5,  0.01};

// What else a word is, when it has several senses.
uint8_t extra_pos(Rng& rng, uint8_t main) {
  static constexpr std::array<double, 24> kExtra{30, 8, 25, 4, 12, 1, 6, 1, 2, 0, 1, 2,
                                                 1,  1, 0,  0, 1,  1, 2, 0, 0, 0, 2, 0};
  uint8_t p = static_cast<uint8_t>(rng.pick(kExtra));
  // A draw equal to the main part of speech turns into noun, or into adjective when the main one
  // is noun. Only the main one is compared, so two extra senses may be equal.
  return p == main ? static_cast<uint8_t>(kNoun + (main == kNoun ? kAdj : 0)) : p;
}

}  // namespace

std::vector<Lemma> make_lemmas(uint64_t seed, size_t count) {
  Maker maker(seed);
  // A reference, not a copy: the draws here and those inside make advance the same sequence.
  Rng& rng = maker.rng();
  std::vector<Lemma> lemmas;
  lemmas.reserve(count);
  std::unordered_map<std::string, size_t> seen;
  seen.reserve(count * 2);
  // The closed classes have few distinct words; they stop being drawn once
  // a draw keeps repeating.
  std::array<double, 24> weights = kPosWeights;
  std::array<int, 24> repeats{};
  std::array<int, 24> made{};
  while (lemmas.size() < count) {
    const auto pos = static_cast<uint8_t>(rng.pick(weights));
    Lemma l = maker.make(pos);
    if (l.word.empty()) continue;
    // The value is the index the lemma will have if it is pushed below. These indices hold only
    // until the final sort, after which the map is not used.
    auto [it, fresh] = seen.try_emplace(l.word, lemmas.size());
    if (!fresh) {
      // The same spelling again is a homograph: one more sense.
      std::vector<uint8_t>& senses = lemmas[it->second].pos;
      // Only the part of speech is kept from the repeated candidate; its stem and paradigm are
      // dropped, so the first one decides the inflection. A sixth sense or one already listed is
      // not added.
      if (senses.size() < 5 && std::find(senses.begin(), senses.end(), pos) == senses.end() &&
          rng.chance(0.5)) {
        senses.push_back(pos);
      }
      // Both limits must be passed: with 5 words made the class stops at the 201st repeat, with 40
      // made at the 401st. Large classes thus survive many chance repeats. The loop ends only at
      // count, so some class must still have new words to give.
      if (++repeats[pos] > 200 && repeats[pos] > 10 * made[pos]) weights[pos] = 0;
      continue;
    }
    const double more = rng.unit();
    // The steps leave 85 in 100 words with one sense, 11 with two and 3 with three. The most is
    // four extra senses, which agrees with the limit of five above.
    const size_t extra = more < 0.85 ? 0 : more < 0.96 ? 1 : more < 0.99 ? 2 : more < 0.998 ? 3 : 4;
    for (size_t i = 0; i < extra; ++i) l.pos.push_back(extra_pos(rng, pos));
    lemmas.push_back(std::move(l));
    ++made[pos];
  }
  // std::string compares its bytes as unsigned, which gives the promised byte order for letters
  // outside ASCII too. The words are distinct, so there are no ties for an unstable sort to
  // shuffle.
  std::sort(lemmas.begin(), lemmas.end(),
            [](const Lemma& a, const Lemma& b) { return a.word < b.word; });
  return lemmas;
}

}  // namespace vlm::tools::synth
