#include "inflect.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/text.h"

namespace vlm::tools {
namespace {

// Analyses candidates for one headword, each distinct string once.
class Confirmer {
 public:
  // `verb`, when not empty, is the verb of a verbal noun in -minen that the
  // analyser reads as that verb's fourth infinitive: such readings confirm too.
  Confirmer(std::string_view headword, std::string_view verb, Analyser& analyser)
      : headword_(headword), verb_(verb), analyser_(analyser) {}

  bool confirm(const std::u32string& candidate) {
    std::string word = to_utf8(candidate);
    auto [it, fresh] = seen_.try_emplace(std::move(word), false);
    if (!fresh) return it->second;
    analyser_.analyse(it->first, readings_);
    it->second = std::any_of(readings_.begin(), readings_.end(), [&](const Reading& r) {
      return r.base == headword_ || (!verb_.empty() && r.minen && r.base == verb_);
    });
    return it->second;
  }

  // A string whose verdict is known already, such as the headword itself.
  void seed(std::string_view word, bool verdict) { seen_.emplace(word, verdict); }
  // Counts the seeded string too, which inflect has analysed itself.
  uint64_t analysed() const { return seen_.size(); }

 private:
  std::string_view headword_;
  std::string_view verb_;
  Analyser& analyser_;
  std::unordered_map<std::string, bool> seen_;
  std::vector<Reading> readings_;
};

// inflect must set harmony before each pass, to the same value it gives the stem functions, since
// try_form reads it from here. Forms found under either harmony end up in the one set.
struct Work {
  Confirmer& confirmer;
  Harmony harmony;
  std::set<std::u32string> forms;

  bool try_form(std::u32string_view stem, std::string_view ending) {
    std::optional<std::u32string> c = attach(stem, ending, harmony);
    if (!c || !confirmer.confirm(*c)) return false;
    forms.insert(std::move(*c));
    return true;
  }

  // The stems that some probe confirmed.
  std::vector<std::u32string> probe(const std::vector<std::u32string>& stems,
                                    std::span<const std::string_view> probes) {
    std::vector<std::u32string> live;
    for (const std::u32string& s : stems) {
      bool any = false;
      // The |= keeps going after a hit, so the forms of the remaining probes are kept as well;
      // with || they would be lost unless the full endings repeat them.
      for (std::string_view p : probes) any |= try_form(s, p);
      if (any) live.push_back(s);
    }
    return live;
  }

  void expand(const std::vector<std::u32string>& stems, std::span<const std::string_view> endings) {
    for (const std::u32string& s : stems) {
      for (std::string_view e : endings) try_form(s, e);
    }
  }

  // Probes the stems, then gives the live ones the full endings.
  std::vector<std::u32string> paradigm(const std::vector<std::u32string>& stems,
                                       std::span<const std::string_view> probes,
                                       std::span<const std::string_view> endings) {
    std::vector<std::u32string> live = probe(stems, probes);
    expand(live, endings);
    return live;
  }

  void add_confirmed(const std::vector<std::u32string>& candidates) {
    for (const std::u32string& c : candidates) {
      if (confirmer.confirm(c)) forms.insert(c);
    }
  }
};

template <class F>
std::vector<std::u32string> derive(const std::vector<std::u32string>& live, F make) {
  std::vector<std::u32string> out;
  for (const std::u32string& s : live) {
    std::vector<std::u32string> d = make(s);
    out.insert(out.end(), d.begin(), d.end());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Where the last compound part begins, in letters, from a structure such as
// "=pppp=pppp"; 0 when the structure does not match the word letter for letter.
size_t last_part_start(std::string_view structure, size_t letters) {
  // For =pppp=pppp and 8 letters, the second = comes after 4 letters, so the result is 4; with 9
  // letters the counts differ and it is 0.
  size_t count = 0, start = 0;
  for (char c : structure) {
    if (c == '=') {
      start = count;
    } else {
      ++count;
    }
  }
  return count == letters ? start : 0;
}

}  // namespace

Inflection inflect(std::string_view headword, WordKinds listed, Analyser& analyser) {
  Inflection result;
  std::vector<Reading> readings;
  analyser.analyse(headword, readings);
  WordKinds kinds = listed;
  const Reading* own = nullptr;
  for (const Reading& r : readings) {
    if (r.base != headword) continue;
    if (own == nullptr) own = &r;
    WordKinds k = kinds_from_class(r.word_class);
    // Many nouns read also as a participle ("kotitehtävä" as "to be done at
    // home"); that reading makes no comparatives of the noun.
    if (r.participle) k.comparable = false;
    kinds |= k;
    result.pronoun |= r.word_class == "asemosana";
  }
  // A verbal noun in -minen that is no base form of its own ("syrjäytyminen")
  // has the forms of its verb's fourth infinitive; it declines as a noun.
  std::string_view verb;
  if (own == nullptr && headword.ends_with("minen")) {
    for (const Reading& r : readings) {
      if (!r.minen) continue;
      own = &r;
      verb = r.base;
      kinds = {};
      kinds.nominal = true;
      break;
    }
  }
  std::u32string word = to_u32(headword);
  Confirmer confirmer(headword, verb, analyser);
  confirmer.seed(headword, own != nullptr);
  std::vector<Harmony> harmonies =
      harmonies_of(word, own != nullptr ? last_part_start(own->structure, word.size()) : 0);
  Work work{confirmer, harmonies.front(), {}};

  if (own == nullptr) {
    // A plural-only word (rillit) is a base form of its plural forms but no
    // word of its own; its nominative plural tells.
    bool plural = false;
    if (!kinds.verb) {
      for (Harmony h : harmonies) {
        work.harmony = h;
        for (const std::u32string& s : nominal_stems(word, h)) plural |= work.try_form(s, "t");
      }
    }
    if (!plural) {
      result.analysed = confirmer.analysed();
      return result;
    }
    kinds.nominal = true;
  } else {
    work.forms.insert(word);
  }
  // Words of other classes (adverbs, postpositions) may still decline in
  // part: alla, alle, alta.
  if (!kinds.any()) kinds.nominal = true;

  for (Harmony h : harmonies) {
    work.harmony = h;
    if (kinds.nominal || kinds.comparable) {
      std::vector<std::u32string> live =
          work.paradigm(nominal_stems(word, h), nominal_probes(), nominal_endings());
      if (kinds.comparable) {
        auto compared =
            derive(live, [&](const std::u32string& s) { return comparison_stems(s, h); });
        work.paradigm(compared, nominal_probes(), nominal_endings());
      }
    }
    if (kinds.verb) {
      std::vector<std::u32string> live =
          work.paradigm(verb_stems(word, h), verb_probes(), verb_endings());
      auto minen = derive(live, [&](const std::u32string& s) { return minen_stems(s, h); });
      work.paradigm(minen, nominal_probes(), nominal_endings());
    }
  }

  std::vector<std::u32string> plain(work.forms.begin(), work.forms.end());
  for (Harmony h : harmonies) {
    for (const std::u32string& f : plain) work.add_confirmed(possessive_candidates(f, h));
  }
  // An affix ("-n") takes no endings of its own after a colon.
  bool affix = headword.starts_with('-') || headword.ends_with('-');
  if ((kinds.abbreviation || all_capitals(headword)) && !affix) {
    // Written in lower case too ("eu:n"), where the analyser reads that as
    // this abbreviation. They take clitics (EU:kin), but no possessive
    // suffixes, which are rare on abbreviations.
    std::u32string lower = to_u32(base::to_lower_full(headword));
    for (Harmony h : {Harmony::Back, Harmony::Front}) {
      for (const std::u32string& c : abbreviation_candidates(word, h)) {
        if (!confirmer.confirm(c)) continue;
        work.forms.insert(c);
        if (lower != word) {
          std::u32string lowered = lower + c.substr(word.size());
          if (confirmer.confirm(lowered)) work.forms.insert(std::move(lowered));
        }
      }
    }
  }

  std::vector<std::u32string> suffixed(work.forms.begin(), work.forms.end());
  for (Harmony h : harmonies) {
    for (const std::u32string& f : suffixed) work.add_confirmed(clitic_candidates(f, h));
  }

  result.forms.reserve(work.forms.size());
  for (const std::u32string& f : work.forms) result.forms.push_back(to_utf8(f));
  std::sort(result.forms.begin(), result.forms.end());
  result.analysed = confirmer.analysed();
  return result;
}

}  // namespace vlm::tools
