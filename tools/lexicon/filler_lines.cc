/*
 * Counts, for each cleaned explanation line, how many entries carry it, and answers from those
 * counts whether a line is filler.
 */
#include "filler_lines.h"

#include <unordered_set>

#include "lexicon.h"
#include "text_clean.h"

namespace vlm::tools::lexicon_build {

FillerLines::FillerLines(const std::vector<SourceEntry>& fin_eng) {
  for (const SourceEntry& entry : fin_eng) {
    // One set per entry, so a line repeated in several senses counts once.
    std::unordered_set<std::string> seen;
    for (const SourceSense& s : entry.senses) {
      for (const std::string& e : s.explanations) seen.insert(clean_line(e));
    }
    for (const std::string& line : seen) ++entries_of_line_[line];
  }
}

bool FillerLines::contains(const std::string& line) const {
  auto it = entries_of_line_.find(line);
  return it != entries_of_line_.end() && it->second >= kFillerRecords;
}

}  // namespace vlm::tools::lexicon_build
