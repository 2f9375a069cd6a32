// The English-Finnish side read the other way round: its Finnish
// translations become headwords where the Finnish-English side has none,
// their meanings the English headwords that give them.
#pragma once

#include <vector>

#include "base/result.h"
#include "collected_senses.h"
#include "dictd.h"
#include "english_weights.h"
#include "lexicon.h"
#include "offensive_english.h"

namespace vlm::tools::lexicon_build {

// Adds to `collected` after read_fin_eng_senses. A Finnish suffix that lost
// its first letter (some letter before it makes a headword or a word
// `is_word` knows: "appaja" was "tappaja") gives no headword. A proverb's
// translation gives one headword, or one a saying where it holds
// alternatives (proverb_sayings). Each meaning keeps the gloss of the
// English sense its Finnish word renders where the English word's first
// sense does not give that word ("diamond (very pale blue colour)"); the
// meanings stand in the order of order_english_meanings, `weights` telling
// how common each English word is; offensive or vulgar English is left out
// of a headword that has plain English, else kept with its label. Fails on
// an unknown part of speech.
base::Status read_eng_fin_senses(const std::vector<SourceEntry>& eng_fin, const WordCheck& is_word,
                                 const EnglishWeights& weights, const OffensiveEnglish& offensive,
                                 CollectedSenses& collected, AssemblyStats& stats);

}  // namespace vlm::tools::lexicon_build
