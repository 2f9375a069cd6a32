/*
 * Turns libvoikko's analyses of a word into Reading values. The analyser object owns the library
 * handle until it is destroyed, and analyse copies each value before the library's memory is
 * released. It also keeps the word in a member buffer, so one object must not analyse on two
 * threads at once.
 */
#include "voikko_analyser.h"

#include <libvoikko/voikko.h>

#include <string>

namespace vlm::tools {
namespace {

std::string take_value(const voikko_mor_analysis* a, const char* key) {
  char* v = voikko_mor_analysis_value_cstr(a, key);
  // A null value becomes an empty string, which analyse relies on to tell whether PARTICIPLE is
  // present.
  if (v == nullptr) return {};
  std::string out(v);
  voikko_free_mor_analysis_value_cstr(v);
  return out;
}

class VoikkoAnalyser final : public Analyser {
 public:
  explicit VoikkoAnalyser(VoikkoHandle* handle) : handle_(handle) {}
  ~VoikkoAnalyser() override { voikkoTerminate(handle_); }
  VoikkoAnalyser(const VoikkoAnalyser&) = delete;
  VoikkoAnalyser& operator=(const VoikkoAnalyser&) = delete;

  void analyse(std::string_view word, std::vector<Reading>& out) override {
    out.clear();
    word_.assign(word);  // libvoikko wants a terminated string
    voikko_mor_analysis** list = voikkoAnalyzeWordCstr(handle_, word_.c_str());
    // `out` is already cleared, so a word without analyses leaves no readings of the previous one.
    if (list == nullptr) return;
    for (voikko_mor_analysis** a = list; *a != nullptr; ++a) {
      // The values are matched to Reading's fields by position.
      out.push_back({take_value(*a, "BASEFORM"), take_value(*a, "CLASS"),
                     take_value(*a, "STRUCTURE"), !take_value(*a, "PARTICIPLE").empty(),
                     take_value(*a, "MOOD") == "MINEN-infinitive"});
    }
    voikko_free_mor_analysis(list);
  }

 private:
  VoikkoHandle* handle_;
  std::string word_;
};

}  // namespace

base::Result<std::unique_ptr<Analyser>> open_voikko_analyser() {
  const char* error = nullptr;
  VoikkoHandle* handle = voikkoInit(&error, "fi", nullptr);
  if (handle == nullptr) {
    return base::Error::msg(std::string("cannot open the Finnish morphology of libvoikko: ") +
                            (error != nullptr ? error : "unknown error"));
  }
  return std::unique_ptr<Analyser>(new VoikkoAnalyser(handle));
}

}  // namespace vlm::tools
