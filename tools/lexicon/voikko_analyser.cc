/*
 * Wraps a libvoikko handle as an Analyser and supplies a factory that opens one.
 */
#include "voikko_analyser.h"

#include <libvoikko/voikko.h>

#include <string>

namespace vlm::tools::lexicon_build {
namespace {

class VoikkoAnalyser final : public Analyser {
 public:
  // Takes ownership of the handle, which the destructor terminates. Copying is deleted because two
  // owners would terminate it twice.
  explicit VoikkoAnalyser(VoikkoHandle* handle) : handle_(handle) {}
  ~VoikkoAnalyser() override { voikkoTerminate(handle_); }
  VoikkoAnalyser(const VoikkoAnalyser&) = delete;
  VoikkoAnalyser& operator=(const VoikkoAnalyser&) = delete;

  std::vector<std::string> base_forms(const std::string& form) override {
    std::vector<std::string> bases;
    voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(handle_, form.c_str());
    // The array ends with a null pointer, and a null array gives an empty result. Analyses that
    // share a base form add it once each, so the result can hold duplicates.
    for (size_t i = 0; analyses && analyses[i]; ++i) {
      char* base = voikko_mor_analysis_value_cstr(analyses[i], "BASEFORM");
      if (base) {
        // The string is copied before libvoikko's buffer is freed.
        bases.emplace_back(base);
        voikko_free_mor_analysis_value_cstr(base);
      }
    }
    if (analyses) voikko_free_mor_analysis(analyses);
    return bases;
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
