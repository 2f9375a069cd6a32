// Filler: an explanation line of the Finnish-English side that recurs word
// for word in kFillerRecords or more entries ("eräs lintulaji tai sen
// yksilö") says nothing of any of them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dictd.h"

namespace vlm::tools::lexicon_build {

class FillerLines {
 public:
  explicit FillerLines(const std::vector<SourceEntry>& fin_eng);
  // Whether a cleaned explanation line is filler.
  bool contains(const std::string& line) const;

 private:
  std::unordered_map<std::string, size_t> entries_of_line_;
};

}  // namespace vlm::tools::lexicon_build
