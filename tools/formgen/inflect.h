// The forms of one headword: candidates from the paradigm tables, each kept
// only when the analyser reads it with that very headword as a base form.
//
// Order of work: the analyser's own reading of the headword gives its word
// classes and the compound part that rules vowel harmony; stems are probed
// with a few endings and only the stems some probe confirmed get the full
// endings (adjective stems that passed also make comparison stems, verb
// stems fourth-infinitive stems, probed the same way); possessive suffixes
// go on confirmed forms only, and clitics on confirmed forms with or
// without a possessive suffix. Every distinct string is analysed once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyser.h"
#include "paradigm.h"

namespace vlm::tools {

struct Inflection {
  std::vector<std::string> forms;  // sorted by bytes, unique; the headword itself among them
  uint64_t analysed = 0;           // distinct candidate strings analysed
  bool pronoun = false;            // the analyser reads the headword as a pronoun
};

// `listed` are the kinds the headword list gives; the analyser's classes of
// the headword are added to them (a participle reading makes it no
// adjective), and a word of no kind at all is tried as a nominal. When the analyser does not read
// the headword as a base form of its own, only a plural-only noun can have forms: its nominative
// plural is tried, and without it there are none.
Inflection inflect(std::string_view headword, WordKinds listed, Analyser& analyser);

}  // namespace vlm::tools
