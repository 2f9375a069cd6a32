// What the English-Finnish dictionary says of English terms, read to mend
// the Finnish-English one: which Finnish words an English term translates
// to, and which Finnish suffixes an English suffix does.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictd.h"
#include "forms.h"

namespace vlm::tools::lexicon_build {

struct EnglishSide {
  // English headword, ASCII letters in lower case, to its Finnish
  // translations as clean_translation leaves them.
  std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> finnish_of;
  // English suffix to its Finnish suffixes, both without the hyphen the
  // sources dropped.
  std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>> suffixes;
};

EnglishSide read_english_side(const std::vector<SourceEntry>& eng_fin);

// `text` with its ASCII letters in lower case.
std::string ascii_lower(std::string_view text);

// Whether the English side translates `english` to `finnish`.
bool translates_to(const EnglishSide& side, std::string_view english, std::string_view finnish);

// The translations of one line of `headword`, with each that is two or more
// run together split apart: an item that is no English headword splits
// where every part is a term the English side translates to `headword`
// ("magazine periodical"), or in two where the line repeats one part later
// and the English side translates one of the two to `headword` ("not
// doesn't, not", "square metre square meter, square meter"). Repeats are
// then left out, the first kept. `splits` counts the items split.
std::vector<std::string> split_run_together(std::string_view headword,
                                            const std::vector<std::string>& items,
                                            const EnglishSide& side, size_t& splits);

}  // namespace vlm::tools::lexicon_build
