// The morphological analyser behind the form generator, as a small interface
// so that tests can put a stub in its place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::tools {

// One reading of a word: its base form, its word class and its structure
// (one letter code per letter of the word, with "=" where a compound part
// begins), as the analyser names them, and whether it reads the word as a
struct Reading {
  std::string base;
  std::string word_class;
  std::string structure;
  bool participle = false;
  bool minen = false;
};

class Analyser {
 public:
  virtual ~Analyser() = default;
  // Replaces `out` with the readings of the UTF-8 `word`; none when it is
  // no word form. One analyser serves one thread at a time.
  virtual void analyse(std::string_view word, std::vector<Reading>& out) = 0;
};

// Opens one analyser per worker thread.
using AnalyserFactory = std::function<base::Result<std::unique_ptr<Analyser>>()>;

}  // namespace vlm::tools
