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
  bool participle = false;  // the verb of a participle, not the reading's own base
  bool possessive = false;  // read with a possessive suffix ("kuusi": kuu, "your moon")
};
using ReadWord = std::function<std::vector<WordReading>(const std::string& word)>;

// The part-of-speech names (indices into kPosNames) a word class stands for.
std::vector<uint8_t> pos_of_class(std::string_view word_class);

struct EntryStats {
  size_t reordered = 0;      // records whose senses changed order
  size_t form_lines = 0;     // headwords given "form of" bases
  size_t pos_corrected = 0;  // records that took their part of speech from the morphology
};

struct FormLineStats {
  size_t lines = 0;        // "form of" lines written
  size_t own_pos = 0;      // ... in a sense of their reading's part of speech, not the first
  size_t other_first = 0;  // of a headword with a sense of its own, first
  size_t other_after = 0;  // ... after the headword's own senses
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
// - A headword whose own readings fit its senses, but which the morphology
//   also reads as a form of another headword (not through a participle's
//   verb, not as that headword with a clitic, not with a possessive
//   suffix), gets `other_reading` bases ("jolla": joka); `own_uninflected`
//   when its own readings are all of words that do not inflect (adverbs,
//   conjunctions, adpositions, interjections).
// - Senses are ordered, stably: first those whose part of speech is one of
//   the word's readings, then the others, affixes and abbreviations last.
EntryStats order_entries(std::vector<Headword>& headwords, const ReadWord& read);

// Writes "form of BASE, BASE" for every headword with `form_of` bases,
// heaviest `weight` first (among equals, as found), into the sense of the
// part of speech of the first base's reading (made when the record has
// none), and puts that sense first; a base whose first letter differs in
// case from the headword's counts for 1 / kNameFactor of its weight. Of a
// headword with a sense of its own (`other_reading`), the line names only
// the bases that outweigh the headword, and goes first only where the first
// of them weighs kClearly times the headword, else after the headword's own
// senses. A headword that does not inflect (`own_uninflected`) weighs
// `own_weight` when given: it has no other forms to hold its share of the
// listed words' weight.
FormLineStats add_form_lines(std::vector<Headword>& headwords,
                             const std::function<double(std::string_view word)>& weight,
                             const std::function<double(std::string_view word)>& own_weight = {});

}  // namespace vlm::tools::lexicon_build
