// The inflection model: stems first, then endings whose A, O and U take the
// word's vowel harmony.
#include <string>
#include <string_view>
#include <utility>

#include "tools/synth/finnish.h"

namespace vlm::tools::synth {
namespace {

// Builds the inflected forms of a lemma and appends them to a FormList as UTF-8. forms_of picks a
// path by the lemma's first part of speech: nominals get a Stems record from stems_of and pass it
// to the functions that attach endings, while verbs go to conjugate, which derives its own stems
// and then declines its participles through the same kind of record. Stems and endings are
// Latin-1, one byte a letter, so that letters can be tested, dropped and replaced by index;
// FormList::add does the conversion at the very end. A lemma's front flag settles the harmony of
// each ending.
constexpr char kAe = '\xe4';
constexpr char kOe = '\xf6';

// Knows lower-case letters only, so the capital that starts a name counts as a consonant here.
bool is_vowel(char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
    case kAe:
    case kOe:
    case '\xe5':
      return true;
    default:
      return false;
  }
}

// Writes `ending` after `s`, A, O and U following the harmony.
void put(std::string& s, std::string_view ending, bool front) {
  // Only the ending is translated. Callers copy the stem as it stands, so the capital of a name
  // such as "Aino" is not taken for a harmony vowel. With front set, "ssA" is written as ssä,
  // otherwise as ssa.
  for (const char c : ending) {
    switch (c) {
      case 'A':
        s += front ? kAe : 'a';
        break;
      case 'O':
        s += front ? kOe : 'o';
        break;
      case 'U':
        s += front ? 'y' : 'u';
        break;
      default:
        s += c;
    }
  }
}

std::string cat(std::string_view stem, std::string_view ending, bool front) {
  std::string s(stem);
  put(s, ending, front);
  return s;
}

std::string_view drop(std::string_view s, size_t n) {
  // Gives an empty view when n is the whole length or more, where size() - n would be zero or wrap
  // round. The view points into the caller's string, which must outlive it.
  return s.substr(0, s.size() > n ? s.size() - n : 0);
}

bool ends_long(std::string_view s) {
  // Two different vowels count as well as a doubled one: "maa" and "tie" are long, "talo" is not.
  return s.size() >= 2 && is_vowel(s[s.size() - 1]) && is_vowel(s[s.size() - 2]);
}

// The weak grade: the consonants before the final vowels soften
// (kk > k, nt > nn, t > d, k > nothing, ...).
std::string weaken(std::string_view s) {
  // e comes to rest just after the last consonant and c at the start of its cluster. For "kauppa"
  // e is 5 and c is 3, so the cluster is pp and the result kau + p + a.
  size_t e = s.size();
  while (e > 0 && is_vowel(s[e - 1])) --e;
  if (e == s.size() || e == 0) return std::string(s);
  size_t c = e;
  while (c > 0 && !is_vowel(s[c - 1])) --c;
  // A cluster at the very start has no vowel before it and stays as it is.
  if (c == 0) return std::string(s);
  const std::string_view cluster = s.substr(c, e - c);
  static constexpr std::pair<std::string_view, std::string_view> kRules[] = {
      {"kk", "k"},  {"pp", "p"},  {"tt", "t"},  {"nk", "ng"}, {"nt", "nn"}, {"mp", "mm"},
      {"lt", "ll"}, {"rt", "rr"}, {"ht", "hd"}, {"lk", "l"},  {"rk", "r"},  {"hk", "h"},
      {"lp", "lv"}, {"rp", "rv"}, {"t", "d"},   {"p", "v"},   {"k", ""}};
  for (const auto& [strong, weak] : kRules) {
    // A one-letter rule must match the whole cluster, a two-letter rule only its end. So "katu"
    // gives kadu, the st of "lasta" stays, and a cluster ntt becomes nt.
    if (strong.size() == 1 ? cluster != strong : !cluster.ends_with(strong)) continue;
    std::string out(s.substr(0, e - strong.size()));
    out += weak;
    out += s.substr(e);
    return out;
  }
  return std::string(s);
}

// Makes the third person singular from a vowel stem: "puhu" becomes puhuu, while "juo" is long
// already and stays.
std::string lengthen(std::string_view v) {
  std::string s(v);
  if (!s.empty() && is_vowel(s.back()) && !ends_long(s)) s += s.back();
  return s;
}

std::string illative(std::string_view stem) {
  std::string s(stem);
  // After a long vowel an h separates the copied vowel: "maa" gives maahan, "talo" gives taloon.
  // The stem must not be empty, since its last letter is read.
  if (ends_long(stem)) s += 'h';
  s += stem.back();
  s += 'n';
  return s;
}

// strong, weak, plural and plural_weak are bases that still take endings. nom and the second row
// are finished forms, kept here because paradigms build them differently, while the remaining
// cases are built alike for all.
struct Stems {
  std::string nom, strong, weak, plural, plural_weak;
  std::string part_sg, illat_sg, part_pl, gen_pl, illat_pl;
};

// The result ends in i: "talo" gives taloi, "maa" gives mai, a final e turns into i and a final i
// into ei. A short a becomes oi or i as to_oi says, but ä takes only i. The stem must not be
// empty.
std::string plural_of(std::string_view stem, bool to_oi) {
  const char last = stem.back();
  std::string s(stem);
  if (last == 'a' || last == kAe) {
    if (ends_long(stem)) {
      s.back() = 'i';
    } else if (to_oi && last == 'a') {
      s.back() = 'o';
      s += 'i';
    } else {
      s.back() = 'i';
    }
  } else if (last == 'e') {
    s.back() = 'i';
  } else if (last == 'i') {
    s.back() = 'e';
    s += 'i';
  } else {
    s += 'i';
  }
  return s;
}

// The plural cases built on a plural stem ending in a vowel and i.
void vowel_plurals(Stems& st, bool front) {
  const std::string_view p = st.plural;
  // The letter before the final i decides. "taloi" has a vowel there and gives taloja, talojen and
  // taloihin; "koiri" has none and gives koiria, koirien and koiriin.
  const bool glide = p.size() >= 2 && is_vowel(p[p.size() - 2]);
  st.part_pl = glide ? cat(drop(p, 1), "jA", front) : cat(p, "A", front);
  st.gen_pl = glide ? cat(drop(p, 1), "jen", front) : cat(p, "en", front);
  st.illat_pl = glide ? cat(p, "hin", front) : cat(p, "in", front);
}

// Talo, Kala and the participles in -vA, -mA, -tU.
Stems vowel_stems(std::string_view s, bool gradates, bool front) {
  Stems st;
  st.nom = s;
  st.strong = s;
  st.weak = gradates ? weaken(s) : std::string(s);
  // The length of the strong stem picks the plural, so a given stem gets the same answer each
  // time. Both grades must share that answer: "palkka" has six letters and gives palkkoi, and its
  // weak palka, with five, still gives palkoi.
  const bool to_oi = s.size() % 3 == 0;  // kala > kaloja, koira > koiria
  st.plural = plural_of(st.strong, to_oi);
  st.plural_weak = plural_of(st.weak, to_oi);
  st.part_sg = cat(s, ends_long(s) ? "tA" : "A", front);
  st.illat_sg = illative(s);
  vowel_plurals(st, front);
  return st;
}

// gradates matters only to Kivi and to the default branch, which serves Talo and Kala; the other
// paradigms use one stem for both grades.
Stems stems_of(Paradigm paradigm, std::string_view s, bool gradates, bool front) {
  Stems st;
  switch (paradigm) {
    // The headword already ends in i and serves as the plural stem, while the singular swaps the i
    // for e: "kivi" gives kive, kiveä, kiveen and kiviä. Each stem is weakened by itself, so
    // "joki" has joe in the singular and joi in the plural.
    case Paradigm::Kivi: {
      st.nom = s;
      st.strong = std::string(drop(s, 1)) + 'e';
      st.weak = gradates ? weaken(st.strong) : st.strong;
      st.plural = s;
      st.plural_weak = gradates ? weaken(s) : std::string(s);
      st.part_sg = cat(st.strong, "A", front);
      st.illat_sg = illative(st.strong);
      st.part_pl = cat(s, "A", front);
      st.gen_pl = cat(s, "en", front);
      st.illat_pl = cat(s, "in", front);
      return st;
    }
    case Paradigm::Paperi:
      st.nom = s;
      st.strong = st.weak = s;
      st.plural = st.plural_weak = std::string(drop(s, 1)) + "ei";
      st.part_sg = cat(s, "A", front);
      st.illat_sg = illative(s);
      st.part_pl = cat(st.plural, "tA", front);
      st.gen_pl = cat(drop(st.plural, 1), "den", front);
      st.illat_pl = cat(st.plural, "hin", front);
      return st;
    // For example "huone" gives huonee, huonetta, huoneeseen and huoneisiin.
    case Paradigm::Huone:
      st.nom = s;
      st.strong = st.weak = std::string(s) + 'e';
      st.plural = st.plural_weak = std::string(s) + 'i';
      st.part_sg = cat(s, "ttA", front);
      st.illat_sg = cat(st.strong, "seen", front);
      st.part_pl = cat(st.plural, "tA", front);
      st.gen_pl = cat(st.plural, "den", front);
      st.illat_pl = cat(st.plural, "siin", front);
      return st;
    case Paradigm::Nainen: {
      // Cutting "nen" leaves the base the other stems share: "nainen" gives nai, and from it
      // naise, naisi and naista.
      const std::string_view base = drop(s, 3);
      st.nom = s;
      st.strong = st.weak = std::string(base) + "se";
      st.plural = st.plural_weak = std::string(base) + "si";
      st.part_sg = cat(base, "stA", front);
      st.illat_sg = illative(st.strong);
      st.part_pl = cat(st.plural, "A", front);
      st.gen_pl = cat(st.plural, "en", front);
      st.illat_pl = cat(st.plural, "in", front);
      return st;
    }
    case Paradigm::Rakkaus: {
      // Only the s is cut: "rakkaus" leaves rakkau, which gives rakkaude, rakkauksi, rakkautta and
      // rakkauteen.
      const std::string_view base = drop(s, 1);
      st.nom = s;
      st.strong = st.weak = std::string(base) + "de";
      st.plural = st.plural_weak = std::string(base) + "ksi";
      st.part_sg = cat(base, "ttA", front);
      st.illat_sg = cat(base, "teen", front);
      st.part_pl = cat(st.plural, "A", front);
      st.gen_pl = cat(st.plural, "en", front);
      st.illat_pl = cat(st.plural, "in", front);
      return st;
    }
    case Paradigm::Avain:
      st.nom = s;
      st.strong = st.weak = std::string(s) + 'e';
      st.plural = st.plural_weak = std::string(s) + 'i';
      st.part_sg = cat(s, "tA", front);
      st.illat_sg = illative(st.strong);
      st.part_pl = cat(st.plural, "A", front);
      st.gen_pl = cat(st.plural, "en", front);
      st.illat_pl = cat(st.plural, "in", front);
      return st;
    default:
      return vowel_stems(s, gradates, front);
  }
}

// Collects forms into the list with the word's unchanging first part.
struct Out {
  // Both list and head are borrowed and must outlive this object. head goes before each form
  // unchanged, which is how the first part of a compound stays uninflected.
  FormList& list;
  std::string_view head;
  std::string scratch;

  void add(std::string_view form) { list.add(head, form); }
  void add(std::string_view stem, std::string_view ending, bool front) {
    scratch.assign(stem);
    put(scratch, ending, front);
    list.add(head, scratch);
  }
};

constexpr std::string_view kClitics[] = {"kin", "kAAn", "kO", "hAn", "pA"};

// Adds 13 forms, as plural does. Their number and order matter outside this file too:
// Maker::phrase draws from the first 27 forms of a noun, which are these 26 and one possessive.
void singular(Out& out, const Stems& st, bool front) {
  out.add(st.nom);
  out.add(st.weak, "n", front);
  out.add(st.part_sg);
  out.add(st.strong, "nA", front);
  out.add(st.weak, "ksi", front);
  out.add(st.weak, "ssA", front);
  out.add(st.weak, "stA", front);
  out.add(st.illat_sg);
  out.add(st.weak, "llA", front);
  out.add(st.weak, "ltA", front);
  out.add(st.weak, "lle", front);
  out.add(st.weak, "ttA", front);
  out.add(st.weak, "t", front);
}

void plural(Out& out, const Stems& st, bool front) {
  out.add(st.gen_pl);
  out.add(st.part_pl);
  out.add(st.plural, "nA", front);
  out.add(st.plural_weak, "ksi", front);
  out.add(st.plural_weak, "ssA", front);
  out.add(st.plural_weak, "stA", front);
  out.add(st.illat_pl);
  out.add(st.plural_weak, "llA", front);
  out.add(st.plural_weak, "ltA", front);
  out.add(st.plural_weak, "lle", front);
  out.add(st.plural_weak, "ttA", front);
  out.add(st.plural_weak, "n", front);
  out.add(st.plural, "ne", front);
}

void possessives(Out& out, const Stems& st, bool front) {
  // Before a suffix the translative has kse instead of ksi, and the illative loses its n: "taloon"
  // leaves taloo, which gives taloomme.
  const std::string bases[] = {
      st.strong,
      st.part_sg,
      cat(st.strong, "nA", front),
      cat(st.weak, "kse", front),
      cat(st.weak, "ssA", front),
      cat(st.weak, "stA", front),
      std::string(drop(st.illat_sg, 1)),
      cat(st.weak, "llA", front),
      cat(st.weak, "ltA", front),
      cat(st.weak, "lle", front),
      cat(st.weak, "ttA", front),
      cat(st.plural_weak, "ssA", front),
      cat(st.plural, "ne", front),
      st.part_pl,
  };
  for (const std::string& base : bases) {
    for (std::string_view suffix : {"ni", "si", "mme", "nne", "nsA"}) out.add(base, suffix, front);
    // The third person's long vowel: talossaan.
    if (is_vowel(base.back())) {
      // The terminator is needed because the array turns into a string_view through a pointer, and
      // the length is found by looking for the zero.
      const char v[] = {base.back(), 'n', '\0'};
      out.add(base, v, front);
    }
  }
}

void clitics(Out& out, std::string_view word, bool front) {
  for (std::string_view c : kClitics) out.add(word, c, front);
}

// Comparative and superlative of an adjective's strong stem.
void comparison(Out& out, std::string_view strong, bool front) {
  const char last = strong.back();
  std::string comp(strong);
  // A short final a or ä turns into e: "vanha" gives vanhempi, while "iso" keeps its vowel and
  // gives isompi.
  if ((last == 'a' || last == kAe) && !ends_long(strong)) comp.back() = 'e';
  Stems c;
  c.nom = cat(comp, "mpi", front);
  c.strong = cat(comp, "mpA", front);
  c.weak = cat(comp, "mmA", front);
  c.part_sg = cat(comp, "mpAA", front);
  c.illat_sg = cat(comp, "mpAAn", front);
  c.plural = comp + "mpi";
  c.plural_weak = comp + "mmi";
  c.part_pl = cat(comp, "mpiA", front);
  c.gen_pl = comp + "mpien";
  c.illat_pl = comp + "mpiin";
  singular(out, c, front);
  plural(out, c, front);

  // The superlative endings begin with i, so a final a, ä, e or i makes way for it: "vanha" gives
  // vanhin, "iso" gives isoin.
  const std::string_view sup =
      (last == 'a' || last == kAe || last == 'e' || last == 'i') ? drop(strong, 1) : strong;
  Stems s;
  s.nom = std::string(sup) + "in";
  s.strong = cat(sup, "impA", front);
  s.weak = cat(sup, "immA", front);
  s.part_sg = cat(sup, "intA", front);
  s.illat_sg = cat(sup, "impAAn", front);
  s.plural = std::string(sup) + "impi";
  s.plural_weak = std::string(sup) + "immi";
  s.part_pl = cat(sup, "impiA", front);
  s.gen_pl = std::string(sup) + "impien";
  s.illat_pl = std::string(sup) + "impiin";
  singular(out, s, front);
  plural(out, s, front);
}

void decline(Out& out, const Stems& st, bool front) {
  singular(out, st, front);
  plural(out, st, front);
}

void conjugate(Out& out, const Lemma& lemma) {
  const bool f = lemma.front;
  const std::string_view s = lemma.stem;
  // v is the strong vowel stem and vw the weak one. past, cond and pot carry tense or mood but no
  // person yet. For "tulla", v and vw are tule, passive is tull, participle tul, past tuli, cond
  // tulisi and pot tulle.
  std::string root, v, vw, passive, participle, past, past_weak, cond, pot;
  switch (lemma.paradigm) {
    case Paradigm::Verb1: {
      root = drop(s, 1);
      v = root;
      vw = lemma.gradates ? weaken(root) : root;
      passive = participle = vw + 't';
      // "anta" gives anti, "puhu" only adds an i, and the long "lue", the weak stem of "luke",
      // loses its last vowel and gives lui. The test for a final i keeps that letter from being
      // doubled.
      const auto past_of = [](std::string_view r) {
        std::string p(r);
        const char last = p.back();
        if (last == 'a' || last == kAe || last == 'e' || last == 'i') {
          if (ends_long(r))
            p.pop_back();
          else
            p.back() = 'i';
          if (p.back() != 'i') p += 'i';
        } else {
          p += 'i';
        }
        return p;
      };
      past = past_of(v);
      past_weak = past_of(vw);
      pot = v + "ne";
      break;
    }
    case Paradigm::Verb2:
      root = drop(s, 2);
      v = vw = root;
      passive = root + 'd';
      participle = root;
      past = past_weak = root + 'i';
      pot = root + "ne";
      break;
    case Paradigm::Verb3:
      root = drop(s, 2);
      v = vw = root + 'e';
      passive = root + (root.back() == 's' ? 't' : root.back());
      participle = root;
      past = past_weak = root + 'i';
      pot = passive + 'e';
      break;
    case Paradigm::Verb4:
      root = drop(s, 2);
      v = vw = cat(root, "A", f);
      passive = participle = root + 't';
      past = past_weak = root + "si";
      pot = root + "nne";
      break;
    case Paradigm::Verb5:
      root = drop(s, 3);
      v = vw = root + "itse";
      passive = participle = root + "it";
      past = past_weak = root + "itsi";
      pot = root + "nne";
      break;
    default:  // Verb6
      root = drop(s, 3);
      v = vw = root + "ene";
      passive = participle = root + "et";
      past = past_weak = root + "eni";
      pot = root + "nne";
      break;
  }
  const char last = v.back();
  // A final e or i gives way to the i of the ending: "tule" gives tulisi, but "puhu" gives
  // puhuisi.
  cond = std::string(last == 'e' || last == 'i' ? drop(v, 1) : std::string_view(v)) + "isi";

  out.add(s);
  for (std::string_view e : {"n", "t", "mme", "tte"}) out.add(vw, e, f);
  out.add(lengthen(v));
  out.add(v, "vAt", f);
  out.add(vw);
  out.add(passive, "AAn", f);
  out.add(passive, "A", f);
  for (std::string_view e : {"n", "t", "mme", "tte"}) out.add(past_weak, e, f);
  out.add(past);
  out.add(past, "vAt", f);
  out.add(past, "kin", f);
  out.add(past, "kAAn", f);
  out.add(participle, "tiin", f);
  for (std::string_view e : {"n", "t", "", "mme", "tte", "vAt"}) out.add(cond, e, f);
  out.add(participle, "tAisiin", f);
  for (std::string_view e : {"kOOn", "kAAmme", "kAA", "kOOt"}) out.add(v, e, f);
  out.add(participle, "tAkOOn", f);
  for (std::string_view e : {"n", "t", "e", "mme", "tte", "vAt"}) out.add(pot, e, f);
  for (std::string_view e : {"ni", "si", "mme", "nne", "en"}) out.add(cat(s, "kse", f), e, f);
  const std::string_view inf_stem = drop(s, 1);
  out.add(inf_stem, "essA", f);
  out.add(inf_stem, "en", f);
  out.add(participle, "tAessA", f);
  for (std::string_view e : {"mAssA", "mAstA", "mAAn", "mAllA", "mAttA", "mAn"}) out.add(v, e, f);
  out.add(participle, "tAmAn", f);
  out.add(v, "minen", f);
  out.add(v, "mistA", f);
  clitics(out, s, f);

  // Participles decline like nominals.
  decline(out, vowel_stems(cat(v, "vA", f), false, f), f);
  // Gradation is on here whatever the lemma's own flag says: "puhut" gives puhuttu with the weak
  // stem puhutu, and "juo" gives juotu with juodu.
  decline(out, vowel_stems(cat(participle, "tU", f), true, f), f);
  // The nominative of this participle has a different stem from its other cases, so the record is
  // filled by hand. From the potential "puhune" come puhunut, puhunutta, puhuneeseen and
  // puhuneita.
  Stems nut;
  const std::string x(drop(pot, 1));
  nut.nom = cat(x, "Ut", f);
  nut.strong = nut.weak = x + "ee";
  nut.plural = nut.plural_weak = x + "ei";
  nut.part_sg = cat(nut.nom, "tA", f);
  nut.illat_sg = x + "eeseen";
  nut.part_pl = cat(nut.plural, "tA", f);
  nut.gen_pl = nut.plural + "den";
  nut.illat_pl = nut.plural + "siin";
  decline(out, nut, f);
  // Maker sets the flag only on Verb1 lemmas, so the other verb types go without these two tables
  // of 26 forms each.
  if (lemma.gradates) {
    decline(out, vowel_stems(cat(v, "mA", f), false, f), f);
    decline(out, vowel_stems(cat(participle, "tAvA", f), false, f), f);
  }
}

}  // namespace

void append_utf8_of(std::string& out, std::string_view latin) {
  for (const char ch : latin) {
    // char may be signed, and a letter above 0x7F would then be shifted as a negative number. E4
    // becomes C3 A4: its top two bits go into the first byte and the lower six into the second.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

std::string utf8_of(std::string_view latin) {
  std::string out;
  append_utf8_of(out, latin);
  return out;
}

void FormList::add(std::string_view head, std::string_view latin) {
  append_utf8_of(bytes, head);
  append_utf8_of(bytes, latin);
  // One end for both parts makes them a single form. It is counted in UTF-8 bytes, so ä adds two.
  ends.push_back(static_cast<uint32_t>(bytes.size()));
}

void forms_of(const Lemma& lemma, FormList& list) {
  // Phrases, affixes and symbols have a word but no stem. The functions below read the last letter
  // of the stem, so an empty one must not reach them.
  if (lemma.stem.empty()) return;
  Out out{list, lemma.head, {}};
  const bool f = lemma.front;
  // Only the first part of speech counts, and further senses add no forms; pos must not be empty.
  // The list is not cleared here, so a caller that reuses it has to do so first.
  switch (lemma.pos.front()) {
    case kNoun:
    case kPron:
    case kNum: {
      const Stems st = stems_of(lemma.paradigm, lemma.stem, lemma.gradates, f);
      decline(out, st, f);
      possessives(out, st, f);
      clitics(out, lemma.stem, f);
      for (const std::string& form : {cat(st.weak, "n", f), cat(st.weak, "ssA", f),
                                      cat(st.weak, "llA", f), cat(st.weak, "t", f), st.part_pl}) {
        out.add(form, "kin", f);
        out.add(form, "kAAn", f);
      }
      return;
    }
    case kAdj: {
      const Stems st = stems_of(lemma.paradigm, lemma.stem, lemma.gradates, f);
      decline(out, st, f);
      clitics(out, lemma.stem, f);
      out.add(st.weak, "nkin", f);
      out.add(st.part_sg, "kin", f);
      // Adjectives in -nen get no degrees of comparison, since nominal leaves gradates false for
      // them.
      if (lemma.gradates || lemma.paradigm == Paradigm::Kala || lemma.paradigm == Paradigm::Talo) {
        comparison(out, st.strong, f);
      }
      return;
    }
    case kName: {
      const Stems st = stems_of(lemma.paradigm, lemma.stem, lemma.gradates, f);
      singular(out, st, f);
      clitics(out, lemma.stem, f);
      return;
    }
    case kVerb:
      conjugate(out, lemma);
      return;
    case kPostp: {
      out.add(lemma.stem);
      for (std::string_view e : {"ni", "si", "mme", "nne", "nsA"}) out.add(lemma.stem, e, f);
      return;
    }
    default:
      out.add(lemma.stem);
      clitics(out, lemma.stem, f);
      return;
  }
}

}  // namespace vlm::tools::synth
