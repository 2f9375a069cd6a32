// Cutting meaning lines into words and turning runs of words into the
// phrase text under which both stores are searched.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::lexicon {

// One maximal run of non-whitespace characters. `text` borrows the text the
// word was cut from, which must outlive it.
struct Word {
  size_t start;
  size_t end;
  std::string_view text;
};

// The 12 characters trimmed at phrase ends: . , ; : ! ? " ' ( ) [ ]
bool is_edge_punctuation(char32_t c);
// Byte lengths of the edge punctuation at the start and at the end of `word`.
size_t leading_punctuation_bytes(std::string_view word);
size_t trailing_punctuation_bytes(std::string_view word);

// The words of `text` in text order; whitespace is Unicode White_Space.
std::vector<Word> split_words(std::string_view text);

// The lookup phrase of consecutive word texts: the first word loses its
// leading and the last word its trailing edge punctuation (a single word
// both), each word is lower-cased on its own, and the words are joined by
// single spaces.
std::string normalise_phrase(const std::vector<std::string_view>& words);
// The same phrase written over `out`, so that a caller trying many windows
// reuses one buffer.
void normalise_phrase_into(std::span<const std::string_view> words, std::string& out);

}  // namespace vlm::lexicon
