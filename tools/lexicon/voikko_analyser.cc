#include "voikko_analyser.h"

#include <libvoikko/voikko.h>

#include <string>
#include <string_view>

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
std::string participle_verb(const std::string& word, std::string_view fst,
                            std::string_view structure) {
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
        r.verb = participle_verb(form, fst, value(a, "STRUCTURE"));
      }
      if (word_class == "asemosana") r.clitic = value(a, "FOCUS");
      r.word_class = std::move(word_class);
      r.plural = value(a, "NUMBER") == "plural";
      r.nominative = value(a, "SIJAMUOTO") == "nimento";
      out.push_back(std::move(r));
    }
    if (analyses) voikko_free_mor_analysis(analyses);
    return out;
  }

 private:
  VoikkoHandle* handle_;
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
