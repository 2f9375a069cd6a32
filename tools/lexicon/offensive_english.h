// English that is offensive or vulgar: the senses the English-Finnish side
// marks so in their glosses ("offensive: Chinese person", "vulgar slang:
// buttock", "black person (derogatory)"), the English headwords all of
// whose senses it marks, and the words of a short reviewed list for what
// it leaves unmarked ("fuck off", a slur in an idiom). Such English stays
// in a meaning only with its label, where no plain English is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "dictd.h"

namespace vlm::tools::lexicon_build {

// Derogatory is the English side's "derogatory" and "pejorative": a
// disparaging word ("egghead", "Kraut") that is no slur.
enum class Register : uint8_t { plain, offensive, vulgar, derogatory };

// The stronger label of two: offensive, vulgar, derogatory, plain.
Register stronger(Register a, Register b);

// "offensive", "vulgar" or "derogatory"; empty for plain.
std::string_view register_name(Register r);

// The reviewed list, "word TAB offensive|vulgar|derogatory" a line, "#"
// comments. A "*" at the end of a word matches any ending ("cunt*":
// cunts), one at its start any beginning ("*shit": bullshit), both any
// word holding it ("*fuck*": clusterfucks); a word written with a capital
// matches only so written ("Jap", not "jap"); the others match in any case.
struct ListedWord {
  std::string word;
  bool any_ending = false;
  bool any_beginning = false;
  bool exact_case = false;
  Register reg = Register::offensive;
};
using OffensiveWords = std::vector<ListedWord>;

// Fails on a line without a tab or with another label, naming the line.
base::Result<OffensiveWords> parse_offensive_words(std::string_view text);

// The register a gloss of the English-Finnish side marks: by a leading
// label ("offensive:", "vulgar slang:", "slang, derogatory:"), a leading
// "offensive term"/"derogatory term"/"vulgar slang"/"vulgar term", or a
// trailing "(derogatory)", "(pejorative)", "(offensive)" or "(vulgar)"; a
// slur is offensive, whatever else the label says.
Register gloss_register(std::string_view gloss);

struct OffensiveEnglish {
  OffensiveWords words;
  // Cleaned English headwords all of whose senses a gloss marks.
  std::unordered_map<std::string, Register> headwords;
};

OffensiveEnglish read_offensive_english(const std::vector<SourceEntry>& eng_fin,
                                        OffensiveWords words);

// The register of an English term: the stronger of its headword's and
// those of its words the list holds.
Register register_of(const OffensiveEnglish& english, std::string_view term);

// `text (label)`; `text` itself when plain.
std::string with_register(std::string text, Register r);

struct RegisterCounts {
  size_t labelled = 0;  // offensive or vulgar English kept with its label
  size_t dropped = 0;   // offensive or vulgar English left out beside plain English
};

// The English translations of one line: the offensive or vulgar ones left
// out where a plain one remains, else all kept with their labels.
std::vector<std::string> label_offensive(const std::vector<std::string>& items,
                                         const OffensiveEnglish& english, RegisterCounts& counts);

}  // namespace vlm::tools::lexicon_build
