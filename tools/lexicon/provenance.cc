/*
 * Fills placeholders in a template and formats counts and durations as readable text.
 */
#include "provenance.h"

namespace vlm::tools::lexicon_build {
namespace {

bool is_name_char(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

}  // namespace

base::Result<std::string> fill_template(std::string_view text,
                                        const std::map<std::string, std::string>& values) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '@') {
      size_t j = i + 1;
      while (j < text.size() && is_name_char(text[j])) ++j;
      // A placeholder needs at least one name character and a closing "@"; otherwise the "@" is
      // copied as it stands, so "@@" and "a@b" pass through. An inserted value is not scanned
      // again.
      if (j > i + 1 && j < text.size() && text[j] == '@') {
        std::string name(text.substr(i + 1, j - i - 1));
        auto it = values.find(name);
        if (it == values.end()) return base::Error::msg("no value for @" + name + "@");
        out += it->second;
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string with_commas(size_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 the commas go before digits 1 and 4, counted from 0, where 6 and 3 digits
    // remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string duration_text(uint64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) {
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
  }
  // Leftover seconds are dropped here: 3725 gives "1 h 2 min".
  return std::to_string(seconds / 3600) + " h " + std::to_string(seconds / 60 % 60) + " min";
}

}  // namespace vlm::tools::lexicon_build
