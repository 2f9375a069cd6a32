#include "voikko_analyser.h"

#include <libvoikko/voikko.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "paradigm.h"

namespace vlm::tools::lexicon_build {
namespace {

std::string value(voikko_mor_analysis* a, const char* key) {
  char* v = voikko_mor_analysis_value_cstr(a, key);
  if (v == nullptr) return {};
  std::string out(v);
  voikko_free_mor_analysis_value_cstr(v);
  return out;
}

// The verb of a participle reading: FSTOUTPUT names each lexeme as
// "[Xp]base[X]", the verb last after its class "[Lt]"
// ("[Lt][Xp]olla[X]ol[Ll][Ru]l[Xj]ut..."). A verb of several parts
// ("aikaan=saada") keeps its own; the compound parts before it in STRUCTURE
// ("=pppp=ppppppp" of "läsnäolevan") are taken from the word as written.
// Where the stem the participle carries is followed by its own infinitive
// ending, the root names the verb that one is derived from
// ("[Xp]muodostaa[X]muodost[Xj]ua[X]" of "muodostunut",
// "[Xp]evätä[X]epäil[Xj]lä[X]" of "epäilty"): the verb is that stem and
// ending ("muodostua", "epäillä"), when `is_verb` confirms it.
std::string participle_verb(const std::string& word, std::string_view fst,
                            std::string_view structure,
                            const std::function<bool(const std::string&)>& is_verb,
                            bool& from_stem) {
  from_stem = false;
  size_t cls = fst.rfind("[Lt]");
  if (cls == std::string_view::npos) return {};
  size_t open = fst.find("[Xp]", cls);
  if (open == std::string_view::npos) return {};
  open += 4;
  size_t close = fst.find("[X]", open);
  if (close == std::string_view::npos) return {};
  std::string verb;
  size_t own_parts = 1;
  for (char c : fst.substr(open, close - open)) {
    if (c == '=') {
      ++own_parts;
    } else {
      verb += c;
    }
  }
  std::string_view rest = fst.substr(close + 3);
  size_t tag = rest.find('[');
  if (own_parts == 1 && tag != std::string_view::npos && tag > 0 &&
      rest.substr(tag).starts_with("[Xj]")) {
    size_t ending_end = rest.find("[X]", tag + 4);
    if (ending_end != std::string_view::npos) {
      std::string stem_verb(rest.substr(0, tag));
      stem_verb += rest.substr(tag + 4, ending_end - tag - 4);
      if (stem_verb != verb && is_verb(stem_verb)) {
        verb = std::move(stem_verb);
        from_stem = true;
      }
    }
  }
  // Where the verb's first part begins, in letters of the word.
  std::vector<size_t> starts;
  size_t letters = 0;
  for (char c : structure) {
    if (c == '=') {
      starts.push_back(letters);
    } else {
      ++letters;
    }
  }
  if (starts.size() < own_parts) return verb;
  size_t prefix_letters = starts[starts.size() - own_parts];
  size_t bytes = 0;
  for (size_t n = 0; n < prefix_letters && bytes < word.size(); ++n) {
    do ++bytes;
    while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80);
  }
  return word.substr(0, bytes) + verb;
}

// The verbal noun in -minen that `word` is a form of, where the morphology
// reads it as a verb's fourth infinitive: FSTOUTPUT marks where the noun's
// ending begins ("[Lt][Xp]tehdä[X]teke[Tn4]mis[Sine]..." of
// "tekemisissään": "teke" + "minen"). The letters before the mark are the
// word's own, compound parts included; empty when there is no mark.
std::string verbal_noun(const std::string& word, std::string_view fst) {
  size_t letters = 0;
  for (size_t i = 0; i < fst.size();) {
    if (fst.substr(i).starts_with("[Tn4]")) {
      size_t bytes = 0;
      for (size_t n = 0; n < letters && bytes < word.size(); ++n) {
        do ++bytes;
        while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80);
      }
      return word.substr(0, bytes) + "minen";
    }
    if (fst[i] == '[') {
      // "[Xp]base[X]" names a lexeme; its text is no part of the word.
      bool lexeme = fst.substr(i).starts_with("[Xp]");
      size_t close = fst.find(lexeme ? "[X]" : "]", i + 1);
      if (close == std::string_view::npos) return {};
      i = close + (lexeme ? 3 : 1);
      continue;
    }
    if ((static_cast<unsigned char>(fst[i]) & 0xC0) != 0x80) ++letters;
    ++i;
  }
  return {};
}

// Whether the last lexeme is a verb: an adjective made of one is a
// participle, though Voikko names only some of them so ("voivan", "saavan"
// come without PARTICIPLE).
bool last_lexeme_is_verb(std::string_view fst) {
  size_t open = fst.rfind("[Xp]");
  size_t cls = fst.rfind("[L", open);
  return open != std::string_view::npos && cls != std::string_view::npos &&
         fst.substr(cls, 4) == "[Lt]";
}

class VoikkoAnalyser final : public Analyser {
 public:
  // Takes ownership of the handle, which the destructor terminates. Copying is deleted because two
  // owners would terminate it twice.
  explicit VoikkoAnalyser(VoikkoHandle* handle) : handle_(handle) {}
  ~VoikkoAnalyser() override { voikkoTerminate(handle_); }
  VoikkoAnalyser(const VoikkoAnalyser&) = delete;
  VoikkoAnalyser& operator=(const VoikkoAnalyser&) = delete;

  std::vector<Analysis> analyse(const std::string& form) override {
    std::vector<Analysis> out;
    voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_, form.c_str());
    for (size_t i = 0; analyses && analyses[i]; ++i) {
      voikko_mor_analysis* a = analyses[i];
      Analysis r;
      r.base = value(a, "BASEFORM");
      if (r.base.empty()) continue;
      std::string fst = value(a, "FSTOUTPUT");
      std::string word_class = value(a, "CLASS");
      if (!value(a, "PARTICIPLE").empty() ||
          (word_class == "laatusana" && last_lexeme_is_verb(fst))) {
        r.verb = participle_verb(
            form, fst, value(a, "STRUCTURE"),
            [&](const std::string& verb) { return is_own_verb(verb); }, r.verb_from_stem);
      }
      if (word_class == "asemosana") {
        r.clitic = value(a, "FOCUS");
        // "mitkään", "missään" (mikä): the clitic can come in the ending, unnamed.
        if (r.clitic.empty() && final_clitic(r.base).empty()) {
          r.clitic = final_clitic(form);
          if (r.clitic.empty() && long_vowel_tail(form, r.base, value(a, "SIJAMUOTO"))) {
            r.clitic = "kaan";
          }
          r.clitic_in_ending = !r.clitic.empty();
        }
        if (!final_clitic(r.base).empty()) r.plain_pronoun = plain_pronoun(form, r.base);
      }
      // A verbal noun in -minen declines as a noun, whatever verb it names;
      // a form of it is first a form of the noun, as a participle's of the
      // participle ("tekemisen": tekeminen before tehdä).
      if (word_class == "teonsana" && fst.find("[Tn4]") != std::string::npos) {
        word_class = "nimisana";
        std::string noun = verbal_noun(form, fst);
        if (!noun.empty() && noun != r.base) {
          r.verb = std::move(r.base);
          r.base = std::move(noun);
          r.verbal_noun = true;
        }
      }
      r.word_class = std::move(word_class);
      r.plural = value(a, "NUMBER") == "plural";
      r.nominative = value(a, "SIJAMUOTO") == "nimento";
      r.possessive = !value(a, "POSSESSIVE").empty();
      out.push_back(std::move(r));
    }
    if (analyses) voikko_free_mor_analysis(analyses);
    return out;
  }

 private:
  // The pronoun `form` (a form of the clitic pronoun `pronoun`) is without
  // its clitic, which stands in place of a k and a vowel ("ketkään" as
  // "ketkä", "minkään" as "minkä") or after a vowel ("ketään" as "ketä":
  // ken).
  std::string plain_pronoun(const std::string& form, const std::string& pronoun) {
    std::vector<std::string> shorter;
    std::string_view clitic = final_clitic(form);
    if (!clitic.empty()) {
      size_t bytes = clitic == "kin" ? 3 : form.ends_with("kaan") ? 4 : 6;
      std::string stem = form.substr(0, form.size() - bytes);
      for (const char* k : {"ka", "k\u00e4"}) shorter.push_back(stem + k);
      shorter.push_back(stem);
    } else if (form.ends_with("aan")) {
      shorter.push_back(form.substr(0, form.size() - 2));
    } else if (form.ends_with("\u00e4\u00e4n")) {
      shorter.push_back(form.substr(0, form.size() - 3));
    }
    for (const std::string& word : shorter) {
      if (word.empty()) continue;
      std::string found;
      voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_, word.c_str());
      for (size_t i = 0; analyses && analyses[i] && found.empty(); ++i) {
        std::string base = value(analyses[i], "BASEFORM");
        if (value(analyses[i], "CLASS") == "asemosana" && base != pronoun &&
            value(analyses[i], "FOCUS").empty()) {
          found = std::move(base);
        }
      }
      if (analyses) voikko_free_mor_analysis(analyses);
      if (!found.empty()) return found;
    }
    return {};
  }

  // Whether `form` is a case form of `base` that ends in a vowel, with the
  // "-an" or "-än" of "-kaan" after it ("missään": "missä" + "än"), as
  // the morphology reads that shorter word.
  bool long_vowel_tail(const std::string& form, const std::string& base,
                       const std::string& case_name) {
    std::string_view tail;
    for (std::string_view t : {std::string_view("aan"), std::string_view("\u00e4\u00e4n")}) {
      if (form.ends_with(t)) tail = t;
    }
    if (tail.empty() || case_name.empty()) return false;
    // Drop the vowel's second half and the n: "missään" -> "missä".
    std::string shorter = form.substr(0, form.size() - (tail.size() - 1) / 2 - 1);
    bool same = false;
    voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_, shorter.c_str());
    for (size_t i = 0; analyses && analyses[i] && !same; ++i) {
      same = value(analyses[i], "BASEFORM") == base &&
             value(analyses[i], "SIJAMUOTO") == case_name && value(analyses[i], "FOCUS").empty();
    }
    if (analyses) voikko_free_mor_analysis(analyses);
    return same;
  }

  // Whether the morphology reads `verb` as a verb's own base form.
  bool is_own_verb(const std::string& verb) {
    auto [it, added] = own_verbs_.try_emplace(verb, false);
    if (!added) return it->second;
    voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_, verb.c_str());
    for (size_t i = 0; analyses && analyses[i] && !it->second; ++i) {
      it->second =
          value(analyses[i], "CLASS") == "teonsana" && value(analyses[i], "BASEFORM") == verb;
    }
    if (analyses) voikko_free_mor_analysis(analyses);
    return it->second;
  }

  VoikkoHandle* handle_;
  std::unordered_map<std::string, bool> own_verbs_;
};

}  // namespace

AnalyserFactory voikko_analysers() {
  return []() -> base::Result<std::unique_ptr<Analyser>> {
    const char* error = nullptr;
    VoikkoHandle* handle = voikkoInit(&error, "fi", nullptr);
    if (!handle) return base::Error::msg(std::string("voikko: ") + (error ? error : "no handle"));
    return std::unique_ptr<Analyser>(new VoikkoAnalyser(handle));
  };
}

}  // namespace vlm::tools::lexicon_build
