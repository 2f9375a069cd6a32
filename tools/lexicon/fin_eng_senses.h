// The Finnish-English side: every headword with its senses, a sense's line
// of English translations and then its Finnish explanations, each line once.
#pragma once

#include <vector>

#include "base/result.h"
#include "collected_senses.h"
#include "dictd.h"
#include "english_side.h"
#include "filler_lines.h"
#include "lexicon.h"
#include "offensive_english.h"

namespace vlm::tools::lexicon_build {

// Adds the entries' headwords and senses to `collected` and fills its
// fin_eng_words and lost_translations. Offensive or vulgar English of a line
// of translations goes where the line has plain English, else keeps its
// label. Fails on an unknown part of speech.
base::Status read_fin_eng_senses(const std::vector<SourceEntry>& fin_eng,
                                 const EnglishSide& english_side, const OffensiveEnglish& offensive,
                                 const FillerLines& filler, CollectedSenses& collected,
                                 AssemblyStats& stats);

}  // namespace vlm::tools::lexicon_build
