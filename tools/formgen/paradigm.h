// Candidate stems and endings of Finnish words by kind. The tables propose
// far more strings than are forms; the analyser confirms the real ones.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "letters.h"

namespace vlm::tools {

// What a headword inflects as. A word may be several kinds at once.
struct WordKinds {
  bool nominal = false;       // cases and numbers: nouns, adjectives, names, pronouns, numerals
  bool comparable = false;    // comparative and superlative: adjectives
  bool verb = false;          // persons, tenses, moods, infinitives
  bool abbreviation = false;  // case endings after a colon: EU:n, tv:ssä
  // Whether the word inflects by stems; an abbreviation may be tried so too.
  bool any() const { return nominal || comparable || verb; }
  WordKinds& operator|=(const WordKinds& o) {
    nominal |= o.nominal;
    comparable |= o.comparable;
    verb |= o.verb;
    abbreviation |= o.abbreviation;
    return *this;
  }
};

// A part-of-speech name of the headword list ("noun", "verb", "adj", ...).
// Unknown names give no kind: such words still get their suffixes.
WordKinds kinds_from_pos(std::string_view pos);
// A word class of the analyser ("nimisana", "teonsana", "laatusana", ...).
WordKinds kinds_from_class(std::string_view word_class);

// Stems: the word with up to three final letters dropped, each in both
// grades, each with the stem vowels and stem endings of its kind after it.
// Sorted and unique.
std::vector<std::u32string> nominal_stems(std::u32string_view word, Harmony harmony);
std::vector<std::u32string> verb_stems(std::u32string_view word, Harmony harmony);

// Stems built on a stem that proved real: comparatives and superlatives of
// an adjective stem, the fourth infinitive of a verb stem. They decline as
// nominals.
std::vector<std::u32string> comparison_stems(std::u32string_view live_stem, Harmony harmony);
std::vector<std::u32string> minen_stems(std::u32string_view live_stem, Harmony harmony);

// Ending templates (see `attach`). The probes are the few endings that some
// form of every real stem takes; the full lists go on stems that passed.
std::span<const std::string_view> nominal_probes();
std::span<const std::string_view> nominal_endings();
std::span<const std::string_view> verb_probes();
std::span<const std::string_view> verb_endings();

// An abbreviation's case forms: its case endings after a colon, in
// `harmony` ("EU:ssa", "tv:ssä"). The illative and partitive follow how its
// last letter is said ("EU:hun", "YK:hon", "HS:ään", "MP3:een"): the analyser
// accepts any vowel in the illative, so the letter's name picks it, while
// for the harmony it decides.
std::vector<std::u32string> abbreviation_candidates(std::u32string_view abbreviation,
                                                    Harmony harmony);

// Suffixes that follow a confirmed form: possessive suffixes (with the
// form's final n, t or ksi giving way as Finnish has it), then clitics.
std::vector<std::u32string> possessive_candidates(std::u32string_view form, Harmony harmony);
std::vector<std::u32string> clitic_candidates(std::u32string_view form, Harmony harmony);

// The pronouns a clitic makes of a pronoun that ends in k and a vowel: "kin"
// or "kaan" (in either harmony) in their place ("jokin" of "joka", "kukaan"
// of "kuka", "mikään" of "mikä"). The analyser reads the forms of such a
// pronoun ("jonnekin") as the plain one with a clitic; callers take the
// first candidate that is a headword. The clitic on a whole pronoun makes
// none ("sinäkin" is "sinä" with a clitic).
std::vector<std::string> clitic_pronouns(std::string_view pronoun, std::string_view clitic);

// The clitic ("kin" or "kaan") that `form` ends with; empty when none.
std::string_view final_clitic(std::string_view form);

}  // namespace vlm::tools
