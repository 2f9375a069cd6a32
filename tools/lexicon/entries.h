// The order of a record's senses and the first line of a headword that is
// an inflected form, from what the morphology says of the headword.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lexicon.h"

namespace vlm::tools::lexicon_build {

// One reading of a word by the morphology: its base form and its word class
// in the analyser's names ("nimisana", "teonsana", ...).
struct WordReading {
  std::string base;
  std::string word_class;
};
using ReadWord = std::function<std::vector<WordReading>(const std::string& word)>;

// The part-of-speech names (indices into kPosNames) a word class stands for.
std::vector<uint8_t> pos_of_class(std::string_view word_class);

struct EntryStats {
  size_t reordered = 0;      // records whose senses changed order
  size_t form_lines = 0;     // headwords given "form of" bases
  size_t pos_corrected = 0;  // records that took their part of speech from the morphology
};

// For every record, in place:
// - A headword that the morphology reads as a form of other headwords, and
//   whose senses have no part of speech of its readings as a base form of
//   its own, is given those bases in `form_of`, in the analyser's order
//   ("siitä": an adverb, not the verb "siitä"). When
//   it was read backwards from the English side, its senses that no single
//   word can have (prep, phrase) and that no reading has take the part of
//   speech of its first reading as a form ("en": verb, not prep; "tiedän":
//   verb, not phrase), joining a sense of that part of speech.
// - Senses are ordered, stably: first those whose part of speech is one of
//   the word's readings, then the others, affixes and abbreviations last.
EntryStats order_entries(std::vector<Headword>& headwords, const ReadWord& read);

// Puts "form of BASE, BASE" first in the first sense of every headword with
// `form_of` bases, heaviest `weight` first (among equals, as found).
void add_form_lines(std::vector<Headword>& headwords,
                    const std::function<double(std::string_view base)>& weight);

}  // namespace vlm::tools::lexicon_build
