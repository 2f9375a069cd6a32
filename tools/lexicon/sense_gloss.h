// The gloss of an English word's sense, as the English-Finnish side writes
// it on the line after the sense's translations ("very pale blue
// color/colour"), made short enough to stand in parentheses after the word
// in a meaning: "diamond (very pale blue colour)".
#pragma once

#include <string>
#include <string_view>

namespace vlm::tools::lexicon_build {

// A gloss longer than this is cut, at a clause boundary where there is one.
inline constexpr size_t kMaxGlossBytes = 48;

// `explanation` (a cleaned line) made a gloss: a leading label such as
// "baseball:" and a trailing register label such as "(derogatory)"
// removed, spelling pairs ("color/colour") given their British spelling,
// and cut to about kMaxGlossBytes: at the first ";", then at a comma, or at a
// space with "…". Empty when nothing is left.
std::string sense_gloss(std::string_view explanation);

// "colour" of "color/colour" and of "colour/color": the British spelling of
// a pair of spellings of one word (-our/-or, -re/-er, -ise/-ize, -ll-/-l-,
// grey/gray); empty when the two are not such a pair ("and/or").
std::string british_spelling(std::string_view a, std::string_view b);

}  // namespace vlm::tools::lexicon_build
