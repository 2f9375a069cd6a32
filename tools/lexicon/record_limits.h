// The last stage of assembly: the headwords in byte order, each within the
// format's limits for a record, those left without any meaning left out.
#pragma once

#include <vector>

#include "collected_senses.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {

// Moves the collected senses into headwords: empty senses dropped, meanings
// beyond kMaxMeanings cut and each cut to kMaxMeaningBytes at a character
// boundary.
std::vector<Headword> finish_headwords(CollectedSenses& collected, AssemblyStats& stats);

}  // namespace vlm::tools::lexicon_build
