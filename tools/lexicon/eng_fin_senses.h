// The English-Finnish side read the other way round: its Finnish
// translations become headwords where the Finnish-English side has none,
// their meanings the English headwords that give them.
#pragma once

#include <vector>

#include "base/result.h"
#include "collected_senses.h"
#include "dictd.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {

// Adds to `collected` after read_fin_eng_senses. A Finnish suffix that lost
// its first letter (some letter before it makes a headword or a word
// `is_word` knows: "appaja" was "tappaja") gives no headword. Fails on an
// unknown part of speech.
base::Status read_eng_fin_senses(const std::vector<SourceEntry>& eng_fin, const WordCheck& is_word,
                                 CollectedSenses& collected, AssemblyStats& stats);

}  // namespace vlm::tools::lexicon_build
