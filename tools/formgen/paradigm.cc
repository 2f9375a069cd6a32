/*
 * Builds candidate strings for Finnish inflection from fixed tables of ending templates. stems
 * shortens a word, varies its grade and adds stem tails; the probe and ending tables are then for
 * callers to attach to those stems, and the possessive and clitic functions extend finished forms.
 * Nearly everything goes through add, which drops a template that does not fit the stem. Wrong
 * candidates are expected, so a missing table entry loses real forms while a surplus one only
 * costs analyses.
 */
#include "paradigm.h"

#include <algorithm>
#include <array>

namespace vlm::tools {
namespace {

// Stem vowels go on any shortened word; stem endings that begin with a
// consonant only on one that ends in a vowel (kuu-se, rakkau-de, puheli-me).
constexpr std::array<std::string_view, 9> kNominalVowelTails = {"",  "A",  "e",  "i", "O",
                                                                "U", "Oi", "ei", "ee"};
// An empty tail keeps the shortened word itself as a stem. Without it "sano" would survive only by
// dropping its o and adding it again.
constexpr std::array<std::string_view, 6> kVerbVowelTails = {"", "A", "e", "i", "O", "U"};
// "nainen" less three letters is "nai", and "se" makes "naise" (naisen). "käsi" less two is "kä",
// which gives "käde" (käden), "käte" (kätenä) and "kät" (kättä).
constexpr std::array<std::string_view, 24> kNominalConsonantTails = {
    "kse", "ks", "ksi", "se", "s",  "si", "de", "te", "t",  "me",  "mA",  "mi",
    "ne",  "n",  "le",  "l",  "re", "r",  "ri", "he", "hi", "nne", "nsi", "nte"};
// "juosta" less three letters takes "kse" for "juokse"; "vanheta" less two takes "ne" for
// "vanhene".
constexpr std::array<std::string_view, 9> kVerbConsonantTails = {"kse", "ks",  "se", "s", "ne",
                                                                 "n",   "nne", "le", "re"};

// No probe uses V or C, so attach never refuses one because of the stem's last letter.
constexpr std::array<std::string_view, 6> kNominalProbes = {"", "n", "ssA", "tA", "jA", "nA"};
constexpr std::array<std::string_view, 28> kNominalEndings = {
    "",     "n",   "t",   "A",  "tA",  "ttA",  "ssA",  "stA", "llA", "ltA",
    "lle",  "nA",  "ksi", "Vn", "hVn", "seen", "siin", "hin", "en",  "den",
    "tten", "ten", "in",  "jA", "jen", "ne",   "sti",  "tse"};

constexpr std::array<std::string_view, 10> kVerbProbes = {"",     "n",    "i",   "in",  "vAt",
                                                          "essA", "tAAn", "AAn", "kAA", "si"};

// Persons of the present, the two pasts, the conditional and the potential;
// the imperative; the passive; the infinitives.
std::vector<std::string> make_verb_endings() {
  // C repeats a final consonant, so "tul" with "Cee" gives "tullee"; on a stem that ends in a
  // vowel attach yields nothing for it.
  std::vector<std::string> out = {
      "",      "n",          "t",          "V",          "mme",         "tte",        "vAt",
      "in",    "it",         "i",          "imme",       "itte",        "ivAt",       "sin",
      "sit",   "si",         "simme",      "sitte",      "sivAt",       "isin",       "isit",
      "isi",   "isimme",     "isitte",     "isivAt",     "nen",         "net",        "nee",
      "nemme", "nette",      "nevAt",      "Cen",        "Cet",         "Cee",        "Cemme",
      "Cette", "CevAt",      "kAA",        "kOOn",       "kAAmme",      "kOOt",       "kO",
      "essA",  "en",         "mAssA",      "mAstA",      "mAAn",        "mAllA",      "mAttA",
      "mAn",   "mAisillAni", "mAisillAsi", "mAisillAAn", "mAisillAmme", "mAisillAnne"};
  // Passive and first-infinitive endings share their cores and differ in the lead: "sano" takes t
  // (sanotaan), "anne" tt (annettiin), "syö" d (syödään) and "tul" C (tullaan).
  for (std::string_view lead : {"", "t", "tt", "d", "C"}) {
    for (std::string_view core :
         {"AAn", "A", "iin", "Aisiin", "Aisi", "AkOOn", "Aneen", "AessA", "AmAn", "AkO"}) {
      out.push_back(std::string(lead) + std::string(core));
    }
  }
  // This infinitive occurs only with a possessive suffix (syödäkseni, tullakseen), so no bare form
  // could be confirmed first and extended by possessive_candidates. The suffix is therefore part
  // of the ending.
  for (std::string_view lead : {"", "t", "d", "C"}) {
    for (std::string_view poss : {"ni", "si", "en", "mme", "nne"}) {
      out.push_back(std::string(lead) + "Akse" + std::string(poss));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The views point into the strings of `endings`, so that vector must be built first and never
// change afterwards. Both are static, which keeps the span from verb_endings valid between calls.
const std::vector<std::string_view>& verb_ending_views() {
  static const std::vector<std::string> endings = make_verb_endings();
  static const std::vector<std::string_view> views(endings.begin(), endings.end());
  return views;
}

// The endings every abbreviation may take after its colon; those that
// depend on how its last letter is said are added by that letter.
// The clitics come last: the nominative takes them after the colon too (EU:kin).
constexpr std::array<std::string_view, 21> kAbbreviationEndings = {
    "n",    "ssA",  "stA",  "llA", "ltA",  "lle", "nA",   "ksi", "t",   "issA", "istA",
    "illA", "iltA", "ille", "inA", "iksi", "kin", "kAAn", "kO",  "hAn", "pA"};
// nominative (EU:kin)

constexpr std::array<std::string_view, 5> kPossessives = {"ni", "si", "mme", "nne", "nsA"};
constexpr std::array<std::string_view, 5> kClitics = {"kin", "kAAn", "kO", "hAn", "pA"};

// A template that attach refuses is skipped silently, so callers may run a whole table over any
// stem.
void add(std::vector<std::u32string>& out, std::u32string_view stem, std::string_view ending,
         Harmony harmony) {
  if (auto s = attach(stem, ending, harmony)) out.push_back(std::move(*s));
}

void sort_unique(std::vector<std::u32string>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Which stem endings a shortened word takes, by how it ends.
struct Tails {
  // The spans only borrow their tables, and nominal_stems and verb_stems fill this struct by
  // position, so the order of the fields matters.
  std::span<const std::string_view> any;
  std::span<const std::string_view> after_vowel;
  std::span<const std::string_view> after_consonant;  // tarvit-se
  std::span<const std::string_view> after_nlr;        // kan-te, kan-t-ta (kansi), var-re
  bool verb = false;                                  // sö-in (syödä), tek-ee (tehdä)
};

// Stems no gradation pair gives: a final uo, yö or ie without its first vowel
// (söin, join, vein; öitä, soita); for verbs h after a vowel as k (tehdä,
// tekee; nähdä, näki).
void add_special_bases(std::u32string_view kept, bool verb, std::vector<std::u32string>& bases) {
  // Both rules read the last two letters, so a shorter word has to leave first.
  if (kept.size() < 2) return;
  std::u32string last2{lower_letter(kept[kept.size() - 2]), lower_letter(kept.back())};
  if (last2 == U"uo" || last2 == U"yö" || last2 == U"ie") {
    // The last vowel stays and the one before it goes: "syödä" less two letters is "syö", which
    // opens to "sö" and later takes "in" for "söin".
    std::u32string opened(kept.substr(0, kept.size() - 2));
    opened += kept.back();
    bases.push_back(std::move(opened));
  }
  // "tehdä" less two letters is "teh", which becomes "tek"; the tail "e" then gives "teke".
  if (verb && last2[1] == U'h' && is_vowel(last2[0])) {
    bases.push_back(std::u32string(kept.substr(0, kept.size() - 1)) + U'k');
  }
}

// For "kansi" less two letters, "kan" gives "kant" (kantta), "kante" (kantena) and, with the n
// repeated, "kanne" (kannen).
constexpr std::array<std::string_view, 3> kNominalAfterNlr = {"t", "te", "Ce"};
constexpr std::array<std::string_view, 1> kVerbAfterConsonant = {"se"};

std::vector<std::u32string> stems(std::u32string_view word, Harmony harmony, const Tails& tails) {
  std::vector<std::u32string> out;
  // At least one letter is always kept, so a two-letter word is shortened once at most.
  for (size_t drop = 0; drop <= 3 && drop < word.size(); ++drop) {
    std::u32string_view kept = word.substr(0, word.size() - drop);
    // Grading runs again for every length, because dropping letters exposes other consonants.
    // "varas" less one is "vara", graded to "varka", and the tail "A" makes "varkaa" (varkaan).
    std::vector<std::u32string> bases = graded(kept);
    bases.emplace_back(kept);
    add_special_bases(kept, tails.verb, bases);
    for (const std::u32string& b : bases) {
      if (b.empty()) continue;  // a one-letter word graded away (k)
      for (std::string_view t : tails.any) add(out, b, t, harmony);
      char32_t last = lower_letter(b.back());
      // The ending letter of the graded base decides, not that of the kept word: grading can
      // change which letter comes last.
      if (is_vowel(last)) {
        for (std::string_view t : tails.after_vowel) add(out, b, t, harmony);
        continue;
      }
      for (std::string_view t : tails.after_consonant) add(out, b, t, harmony);
      if (last == U'n' || last == U'l' || last == U'r') {
        for (std::string_view t : tails.after_nlr) add(out, b, t, harmony);
      }
    }
  }
  // Different lengths meet in the same stem: "talo" comes from the whole word and again from "tal"
  // with "O".
  sort_unique(out);
  return out;
}

}  // namespace

WordKinds kinds_from_pos(std::string_view pos) {
  WordKinds k;
  if (pos == "noun" || pos == "name" || pos == "pron" || pos == "num") k.nominal = true;
  if (pos == "adj") k.nominal = k.comparable = true;
  if (pos == "verb") k.verb = true;
  if (pos == "abbrev") k.abbreviation = true;
  return k;
}

// Names are matched exactly, and an unknown class leaves every flag false. Results for several
// readings can be merged with |=.
WordKinds kinds_from_class(std::string_view c) {
  WordKinds k;
  if (c == "nimisana" || c == "asemosana" || c == "lukusana" || c == "etunimi" || c == "sukunimi" ||
      c == "paikannimi" || c == "nimi") {
    k.nominal = true;
  }
  // A noun-adjective ("empaatti") is compared only where the headword list
  // gives it an adjective sense.
  if (c == "nimisana_laatusana") k.nominal = true;
  if (c == "laatusana") k.nominal = k.comparable = true;
  if (c == "teonsana" || c == "kieltosana") k.verb = true;
  if (c == "lyhenne") k.abbreviation = true;
  return k;
}

std::vector<std::u32string> nominal_stems(std::u32string_view word, Harmony harmony) {
  // The third group is empty because nominals have no tail reserved for consonant-final bases in
  // general.
  return stems(word, harmony, {kNominalVowelTails, kNominalConsonantTails, {}, kNominalAfterNlr});
}

std::vector<std::u32string> verb_stems(std::u32string_view word, Harmony harmony) {
  return stems(word, harmony,
               {kVerbVowelTails, kVerbConsonantTails, kVerbAfterConsonant, {}, true});
}

std::vector<std::u32string> comparison_stems(std::u32string_view s, Harmony harmony) {
  std::vector<std::u32string> out;
  if (s.empty()) return out;
  // The comparative goes on vowel stems only. From "halva" both "halva" and "halve" are tried, and
  // the second gives "halvempi" and "halvemma".
  if (is_vowel(s.back())) {
    std::vector<std::u32string> bases{std::u32string(s)};
    char32_t last = lower_letter(s.back());
    if (last == U'a' || last == U'ä') {
      bases.push_back(std::u32string(s.substr(0, s.size() - 1)) + U'e');  // halpa, halvempi
    }
    for (const std::u32string& b : bases) {
      for (std::string_view e : {"mpi", "mmA", "mpA", "mmi"}) add(out, b, e, harmony);
    }
  }
  // The superlative's i replaces the final vowel: "halva" is cut to "halv" and gives "halvin" and
  // "halvimma". A stem that is one vowel is cut to nothing and gets no superlative.
  std::u32string_view sup = is_vowel(s.back()) ? s.substr(0, s.size() - 1) : s;
  if (!sup.empty()) {
    for (std::string_view e : {"in", "immA", "impA", "immi", "impi"}) add(out, sup, e, harmony);
  }
  sort_unique(out);
  return out;
}

// "sano" gives "sanominen", "sanomise" (sanomisen), "sanomis" (sanomista) and "sanomisi"
// (sanomisia). A stem that ends in a consonant gives none.
std::vector<std::u32string> minen_stems(std::u32string_view s, Harmony harmony) {
  std::vector<std::u32string> out;
  if (s.empty() || !is_vowel(s.back())) return out;
  for (std::string_view e : {"minen", "mise", "mis", "misi"}) add(out, s, e, harmony);
  return out;
}

std::span<const std::string_view> nominal_probes() { return kNominalProbes; }
std::span<const std::string_view> nominal_endings() { return kNominalEndings; }
std::span<const std::string_view> verb_probes() { return kVerbProbes; }
std::span<const std::string_view> verb_endings() { return verb_ending_views(); }

std::vector<std::u32string> abbreviation_candidates(std::u32string_view abbreviation,
                                                    Harmony harmony) {
  std::vector<std::u32string> out;
  if (abbreviation.empty()) return out;
  std::u32string stem(abbreviation);
  // The colon becomes the stem's last letter, so V would be refused and C would repeat the colon.
  // Endings that depend on the abbreviation's own last letter are therefore spelled out below.
  stem += U':';
  for (std::string_view e : kAbbreviationEndings) add(out, stem, e, harmony);
  // The vowel that a letter's Finnish name ends in, long ("bee", "koo"), or
  // that a consonant follows ("äf", "äs"); a digit, by its name (kolme).
  char32_t c = lower_letter(abbreviation.back());
  auto in = [&](std::u32string_view letters) {
    return letters.find(c) != std::u32string_view::npos;
  };
  char32_t vowel = 0;
  // The letter sets do not overlap, so at most one test sets `vowel`. Zero means that the letter's
  // name ends in a consonant, or that the character is a digit or something else, which keeps the
  // common endings only.
  if (in(U"aeiouyäö")) vowel = c;
  if (in(U"bcdgptvw")) vowel = U'e';
  if (in(U"hkå")) vowel = U'o';
  if (c == U'j') vowel = U'i';
  if (c == U'q') vowel = U'u';
  if (vowel != 0) {
    out.push_back(stem + U'h' + vowel + U'n');  // EU:hun, YK:hon
    for (std::string_view e : {"tA", "itA", "ihin", "iden"}) add(out, stem, e, harmony);
  } else if (in(U"flmnrsxz")) {
    // For "HS" with front harmony this gives "HS:ään" and "HS:ää".
    for (std::string_view e : {"AA", "AAn", "iA", "iin", "ien"}) add(out, stem, e, harmony);
  } else if (c >= U'0' && c <= U'9') {
    // nolla, yksi, kaksi, kolme, neljä, viisi, kuusi, seitsemän, kahdeksan, yhdeksän
    static constexpr std::array<std::string_view, 10> kIllative = {
        "AAn", "een", "een", "een", "AAn", "een", "een", "AAn", "AAn", "AAn"};
    static constexpr std::array<std::string_view, 10> kPartitive = {"AA", "tA", "tA", "A",  "AA",
                                                                    "tA", "tA", "AA", "AA", "AA"};
    // The digit test above keeps the index within 0 to 9. "MP3" picks entry 3 of both tables,
    // "een" and "A", as in "kolmeen" and "kolmea".
    add(out, stem, kIllative[c - U'0'], harmony);
    add(out, stem, kPartitive[c - U'0'], harmony);
  }
  sort_unique(out);
  return out;
}

std::vector<std::u32string> possessive_candidates(std::u32string_view form, Harmony harmony) {
  std::vector<std::u32string> out;
  if (form.empty()) return out;
  std::vector<std::u32string> bases;
  char32_t last = lower_letter(form.back());
  if (last == U'n' || last == U't') {
    // talon, talot: taloni; the syllable opens, so the strong grade too:
    // käden, kätensä
    std::u32string_view stripped = form.substr(0, form.size() - 1);
    // "käden" is cut to "käde", and grading adds "käte", so both "kädensä" and "kätensä" are
    // proposed.
    bases = graded(stripped);
    bases.emplace_back(stripped);
  } else {
    bases.emplace_back(form);
    // "taloksi" keeps its own base and gains "talokse". The length test leaves out a form that is
    // nothing but "ksi".
    if (form.size() > 3 && form.substr(form.size() - 3) == U"ksi") {
      bases.push_back(std::u32string(form.substr(0, form.size() - 1)) + U'e');  // talokseni
    }
  }
  for (const std::u32string& b : bases) {
    // A form of a lone n or t is cut to nothing, and adding to that would propose bare suffixes.
    if (b.empty()) continue;
    for (std::string_view p : kPossessives) add(out, b, p, harmony);
    // Gives nothing on a base that ends in a consonant, which has no vowel to repeat.
    add(out, b, "Vn", harmony);  // talossaan
  }
  sort_unique(out);
  out.erase(std::remove(out.begin(), out.end(), form), out.end());
  return out;
}

std::vector<std::u32string> clitic_candidates(std::u32string_view form, Harmony harmony) {
  std::vector<std::u32string> out;
  for (std::string_view c : kClitics) add(out, form, c, harmony);
  return out;
}

std::vector<std::string> clitic_pronouns(std::string_view pronoun, std::string_view clitic) {
  std::vector<std::string_view> endings;
  if (clitic == "kin") endings = {"kin"};
  // Harmony is not checked here: "mikä" gives "mikaan" first and then "mikään".
  if (clitic == "kaan") endings = {"kaan", "k\u00e4\u00e4n"};
  std::vector<std::string> out;
  size_t last = pronoun.size();  // just past the first byte of the last letter
  while (last > 0 && (static_cast<unsigned char>(pronoun[last - 1]) & 0xC0) == 0x80) --last;
  // A final ä takes two bytes, so `last` steps back over its second one: in "mikä" it goes from 5
  // to 4, and the k is found at 2. Requiring 3 leaves at least one byte before the k.
  if (last >= 3 && pronoun[last - 2] == 'k') {
    for (std::string_view e : endings) {
      out.push_back(std::string(pronoun.substr(0, last - 2)) + std::string(e));
    }
  }
  return out;
}

// Only the spelling is tested, so a word that merely happens to end this way matches too. Both
// harmonies are reported as "kaan", the name that clitic_pronouns takes.
std::string_view final_clitic(std::string_view form) {
  if (form.ends_with("kin")) return "kin";
  if (form.ends_with("kaan") || form.ends_with("k\u00e4\u00e4n")) return "kaan";
  return {};
}

}  // namespace vlm::tools
