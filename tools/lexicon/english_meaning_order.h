// The meanings of a headword read from the English-Finnish side are the
// English words that give it. They stand main meaning first: the English
// words that give this Finnish word as the first translation of one of
// their senses, then the commoner English words, then byte order
// ("asteikko": scale before AVPU and gamut).
#pragma once

#include <string>
#include <vector>

#include "offensive_english.h"

namespace vlm::tools::lexicon_build {

struct EnglishMeaning {
  std::string english;  // the English headword
  // The gloss of the English sense the Finnish word renders, where the
  // English word's first sense gives no such translation; else empty.
  std::string gloss;
  Register reg = Register::plain;
  bool leads = false;  // the first translation of its English sense
  double weight = 0;   // how common the English word is
};

// "diamond (very pale blue colour)", "Jap (offensive)".
std::string meaning_text(const EnglishMeaning& m);

// Sorts `meanings` as above; whether their order changed.
bool order_english_meanings(std::vector<EnglishMeaning>& meanings);

}  // namespace vlm::tools::lexicon_build
