#include "core/lexicon/words.h"

#include "base/text.h"
#include "base/utf8.h"

namespace vlm::lexicon {

namespace {

// All 12 edge characters are ASCII, and an ASCII byte never occurs inside a
// multi-byte UTF-8 sequence, so trimming can work on bytes.
bool is_edge_byte(char ch) {
  return std::string_view(".,;:!?\"'()[]").find(ch) != std::string_view::npos;
}

bool is_ascii(std::string_view text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// Meaning lines are mostly ASCII: lower-case those in place and leave only
// the rest to the full mapping, which allocates.
void append_lower(std::string& out, std::string_view word) {
  if (!is_ascii(word)) {
    out += base::to_lower_full(word);
    return;
  }
  for (char ch : word) out += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

bool is_edge_punctuation(char32_t c) { return c < 0x80 && is_edge_byte(static_cast<char>(c)); }

size_t leading_punctuation_bytes(std::string_view word) {
  size_t n = 0;
  while (n < word.size() && is_edge_byte(word[n])) ++n;
  return n;
}

size_t trailing_punctuation_bytes(std::string_view word) {
  size_t n = 0;
  while (n < word.size() && is_edge_byte(word[word.size() - 1 - n])) ++n;
  return n;
}

std::vector<Word> split_words(std::string_view text) {
  std::vector<Word> words;
  size_t start = 0;
  bool in_word = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t at = pos;
    const char32_t c = base::decode_utf8(text, pos);
    if (!base::is_white_space(c)) {
      if (!in_word) start = at;
      in_word = true;
    } else if (in_word) {
      words.push_back({start, at, text.substr(start, at - start)});
      in_word = false;
    }
  }
  if (in_word) words.push_back({start, text.size(), text.substr(start)});
  return words;
}

void normalise_phrase_into(std::span<const std::string_view> words, std::string& out) {
  out.clear();
  const size_t n = words.size();
  for (size_t i = 0; i < n; ++i) {
    std::string_view word = words[i];
    if (i == 0) word.remove_prefix(leading_punctuation_bytes(word));
    if (i + 1 == n) word.remove_suffix(trailing_punctuation_bytes(word));
    if (i > 0) out += ' ';
    append_lower(out, word);
  }
}

std::string normalise_phrase(const std::vector<std::string_view>& words) {
  std::string out;
  normalise_phrase_into(words, out);
  return out;
}

}  // namespace vlm::lexicon
