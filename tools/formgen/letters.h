// The sound rules of Finnish that candidate stems and endings are built with:
// vowels, vowel harmony, consonant gradation and ending templates.
//
// Words are handled as UTF-32 so that ä and ö count as one letter. The rules
// only propose; the morphological analyser decides which strings are forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::tools {

enum class Harmony { Back, Front };

bool is_vowel(char32_t c);
char32_t lower_letter(char32_t c);

// The harmony of a word whose last compound part starts at `last_part`: the
// last of a, o, u (back) or ä, ö, y (front) in that part decides; a part of
// e and i alone is front.
Harmony harmony_of(std::u32string_view word, size_t last_part = 0);
// That harmony first, then the other one too where Finnish wavers: when the
// part mixes back and front vowels, as loanwords do (analyysi, daktyyleista),
// or has only e and i (meri, merta; adverbi, adverbina).
std::vector<Harmony> harmonies_of(std::u32string_view word, size_t last_part = 0);

// The stem with its consonant gradation turned either way at each place
// where Finnish grades: the consonants that end it, the consonants before
// its final vowels (with ik to j after a vowel, as in aika, ajan), and the
// boundary of two final vowels (a k between them, as in rae, rakeen). The
// stem itself is not among them.
std::vector<std::u32string> graded(std::u32string_view stem);

// Appends an ending template to a stem. Templates are ASCII with these
// letters standing for others: A, O, U are a/ä, o/ö, u/y by `harmony`; V is
// the stem's final vowel again (taloon, maahan); C is the stem's final
// consonant again (tulla, tullen). None when V or C has nothing to repeat.
std::optional<std::u32string> attach(std::u32string_view stem, std::string_view ending,
                                     Harmony harmony);

// Some letter a capital and none small, as abbreviations are written: "EU",
// "USA", "MP3", "CD-ROM".
bool all_capitals(std::string_view utf8);

std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view text);

}  // namespace vlm::tools
