// The headwords of the lexicon, assembled from the two dictionaries: every
// headword of the Finnish-English one with its senses, and every Finnish
// translation of the English-Finnish one that the first lacks, whose
// meanings are the English headwords that give it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictd.h"
#include "english_weights.h"
#include "offensive_english.h"

namespace vlm::tools::lexicon_build {

// The part-of-speech names a sense may carry, in the order of the table in
// "glosses.bin" (which holds only the names some sense uses).
inline constexpr std::array<std::string_view, 23> kPosNames{
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev"};

// The name (an index into kPosNames) for a source's part-of-speech tag; an
// entry without a tag is a phrase (the sources leave only multi-word
// expressions untagged). None for a tag the sources are not known to use.
std::optional<uint8_t> pos_of_tag(std::string_view tag);

// Splits a line of translations at the commas outside parentheses; the
// parts borrow `line`.
std::vector<std::string_view> split_translations(std::string_view line);

// The format's limits for one record.
inline constexpr size_t kMaxSenses = 255;
inline constexpr size_t kMaxMeanings = 255;
inline constexpr size_t kMaxMeaningBytes = 65535;

struct Sense {
  uint8_t pos;  // index into kPosNames
  std::vector<std::string> meanings;
};

struct Headword {
  std::string word;
  std::vector<Sense> senses;  // one per part of speech, in source order (order_entries sorts)
  bool from_eng_fin = false;  // read backwards from the English-Finnish side
  // The base words a "form of" line will name, of a headword that is an
  // inflected form (order_entries finds them, add_form_lines writes them),
  // with the part of speech of the reading that names each; of a headword
  // with a sense of its own, `other_reading` (see order_entries).
  std::vector<std::string> form_of = {};
  std::vector<uint8_t> form_pos = {};
  bool other_reading = false;
  bool own_uninflected = false;
};

// What was read, added and left out, for the provenance.
struct AssemblyStats {
  size_t fin_eng_entries = 0;
  size_t fin_eng_headwords = 0;
  size_t eng_fin_entries = 0;
  size_t eng_fin_headwords = 0;      // Finnish headwords added from the English side
  size_t empty_lines = 0;            // meaning lines that were empty once cleaned
  size_t unusable_translations = 0;  // translations that are notation, not words
  size_t meanings_cut = 0;           // meanings beyond kMaxMeanings of a sense
  size_t meanings_shortened = 0;     // meanings cut to kMaxMeaningBytes
  size_t headwords_without_meanings = 0;
  size_t affix_translations_dropped = 0;  // affix translations that lost letters
  size_t affix_headwords_dropped = 0;     // eng-fin affix translations that lost letters
  size_t translations_split = 0;          // translations run together, split again
  size_t repeated_meanings = 0;           // meanings repeated within a sense, left out
  size_t filler_lines = 0;                // lines repeated across kFillerRecords records
  size_t gaps_closed = 0;                 // explanations with a dropped template's gap closed
  size_t english_meanings_reordered = 0;  // eng-fin headwords whose English words were reordered
  size_t sense_glosses = 0;               // eng-fin meanings given their English sense's gloss
  size_t proverbs_whole = 0;              // proverb translations with commas kept as one headword
  size_t proverbs_split = 0;              // ... split into alternative sayings
  size_t offensive_labelled = 0;          // offensive, vulgar, derogatory English kept labelled
  size_t offensive_dropped = 0;           // ... left out beside plain English
};

// An explanation line that recurs word for word in this many fin-eng
// entries says nothing of any of them ("eräs lintulaji tai sen yksilö").
inline constexpr size_t kFillerRecords = 1000;

// Whether a text is a Finnish word (the morphology knows it).
using WordCheck = std::function<bool(std::string_view)>;

struct Lexicon {
  std::vector<Headword> headwords;  // ascending byte order, distinct
  AssemblyStats stats;
};

// Entries in source order. Fails on a part-of-speech tag pos_of_tag does not
// know, naming it.
//
// Suffix headwords are written with their hyphen ("-kin"). The sources lost
// the first letter of every affix translation that was a whole word ("lso,
// oo" for "also, too"): an English translation of a suffix is kept (as
// "-ism") only when the English-Finnish side gives the same pair (a suffix
// that lost one takes the English side's senses too), and a Finnish one
// becomes a headword only when no letter put before it makes a headword or
// a word `is_word` knows. `is_word` may be empty.
//
// The English words of a headword from the English-Finnish side are ordered
// by `english_weights` among the rest (see read_eng_fin_senses); the English
// of both sides that `offensive_words` or the English side's glosses mark
// as offensive or vulgar is kept only with its label, where no plain
// English is left.
struct MeaningInputs {
  EnglishWeights english_weights;
  OffensiveWords offensive_words;
};
base::Result<Lexicon> assemble_lexicon(const std::vector<SourceEntry>& fin_eng,
                                       const std::vector<SourceEntry>& eng_fin,
                                       const WordCheck& is_word = {},
                                       const MeaningInputs& inputs = {});

}  // namespace vlm::tools::lexicon_build
