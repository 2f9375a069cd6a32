// The phrase finder: in the meaning lines of an entry, the words and phrases
// of up to five words that the dictionary itself explains, as inline
// expansions (at most three per line, two levels deep) and as clickable
// links. Reads the two stores only; all results are owned copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "format/glosses_file.h"

namespace vlm::lexicon {

// The phrases and base words already used, compared byte for byte.
using SeenSet = std::unordered_set<std::string>;

// One entry found for a phrase: the phrase's own (no base) or a base word's.
struct Candidate {
  std::optional<std::string> base;
  format::Entry entry;
};

struct Expansion {
  std::string phrase;  // normalised
  format::Entry entry;  // never without senses
  // First level: one list per sense of `entry`; second level: empty.
  std::vector<std::vector<Expansion>> nested;
  std::optional<std::string> base;

  friend bool operator==(const Expansion&, const Expansion&) = default;
};

// A clickable phrase of a meaning line: bytes [start, end) of the line's own
// text, without the edge punctuation at its ends; start < end.
struct Link {
  std::string target;  // the base word, or the phrase when it is a headword
  size_t start;
  size_t end;

  friend bool operator==(const Link&, const Link&) = default;
};

std::vector<Candidate> candidates(const Glosses& glosses, const Morphology& morphology,
                                  std::string_view phrase);

// Expansions of one line at `depth` (1: a line of the shown entry, 2: a line
// of an expanded entry); reads and extends `seen`.
std::vector<Expansion> expand_line(const Glosses& glosses, const Morphology& morphology,
                                   std::string_view line, uint8_t depth, SeenSet& seen);

// One list per meaning line, with one seen set for the whole entry that
// starts out holding `headword` as passed.
std::vector<std::vector<Expansion>> expand_entry(const Glosses& glosses,
                                                 const Morphology& morphology,
                                                 std::string_view headword,
                                                 const std::vector<std::string_view>& meaning_lines);

// The links of one line in line order; `seen` holds the shown headword and
// is only read.
std::vector<Link> links_of_line(const Glosses& glosses, const Morphology& morphology,
                                std::string_view line, const SeenSet& seen);

}  // namespace vlm::lexicon
