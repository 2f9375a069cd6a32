// An analyser that knows a fixed set of words and records what it was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "analyser.h"

namespace vlm::tools {

class StubAnalyser : public Analyser {
 public:
  // `word` reads as a form of `base` of the given class.
  StubAnalyser& know(const std::string& word, const std::string& base,
                     const std::string& word_class = "nimisana",
                     const std::string& structure = "") {
    words_[word].push_back({base, word_class, structure});
    return *this;
  }
  // `word` reads as a participle of a verb, an adjective whose base form is `word`.
  StubAnalyser& participle(const std::string& word) {
    words_[word].push_back({word, "laatusana", "", true});
    return *this;
  }
  // `word` reads as a fourth infinitive ("syrjäytymisen") of `verb`.
  StubAnalyser& minen(const std::string& word, const std::string& verb) {
    words_[word].push_back({verb, "teonsana", "", false, true});
    return *this;
  }
  StubAnalyser& forms(const std::string& base, const std::vector<std::string>& words) {
    for (const std::string& w : words) know(w, base);
    return *this;
  }

  void analyse(std::string_view word, std::vector<Reading>& out) override {
    asked.emplace_back(word);
    auto it = words_.find(std::string(word));
    out = it == words_.end() ? std::vector<Reading>{} : it->second;
  }

  std::vector<std::string> asked;

 private:
  std::map<std::string, std::vector<Reading>> words_;
};

}  // namespace vlm::tools
