/*
 * Reads a JSON array of strings in one pass, using a single byte index that every helper takes by
 * reference and moves forward. The array loop checks for the opening quote before it hands over to
 * the string reader, which unescapes the text and leaves the index after the closing quote. The
 * first error ends the parse and drops the words read so far.
 */
#include "frequency.h"

#include "base/utf8.h"

namespace vlm::tools::lexicon_build {
namespace {

base::Error bad(std::string_view what, size_t at) {
  return base::Error::msg(std::string(what) + " at byte " + std::to_string(at));
}

void skip_space(std::string_view s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t')) ++i;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Reads four hex digits at `at` without moving the caller's index, so the caller adds the 4
// itself. "00e4" gives 0xE4, which append_utf8 writes as the two bytes C3 A4.
base::Result<uint32_t> hex4(std::string_view s, size_t at) {
  if (at + 4 > s.size()) return bad("cut \\u escape", at);
  uint32_t v = 0;
  for (size_t k = at; k < at + 4; ++k) {
    char c = s[k];
    int d = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return bad("bad \\u escape", at);
    v = v * 16 + uint32_t(d);
  }
  return v;
}

// One string starting at the quote at `i`; `i` ends past the closing quote.
base::Result<std::string> parse_string(std::string_view s, size_t& i) {
  std::string out;
  // Steps over the opening quote unchecked; parse_word_array has already tested for it.
  ++i;
  while (true) {
    if (i >= s.size()) return bad("unterminated string", i);
    char c = s[i++];
    if (c == '"') break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= s.size()) return bad("unterminated string", i);
    char e = s[i++];
    switch (e) {
      case '"': case '\\': case '/': out += e; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        auto cp = hex4(s, i);
        if (!cp) return std::move(cp).error();
        i += 4;
        uint32_t v = *cp;
        // The 6 bytes are a whole second escape, backslash and "u" included. D83D then DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the second is no low surrogate, `i` stays
        // before it and the loop reads it as an escape of its own.
        if (v >= 0xD800 && v < 0xDC00 && i + 6 <= s.size() && s[i] == '\\' && s[i + 1] == 'u') {
          auto low = hex4(s, i + 2);
          if (!low) return std::move(low).error();
          if (*low >= 0xDC00 && *low < 0xE000) {
            v = 0x10000 + ((v - 0xD800) << 10) + (*low - 0xDC00);
            i += 6;
          }
        }
        // A surrogate still alone here has no UTF-8 form and would fail the check at the end, so
        // it becomes U+FFFD.
        if (v >= 0xD800 && v < 0xE000) v = 0xFFFD;
        append_utf8(out, v);
        break;
      }
      default: return bad("bad escape", i - 1);
    }
  }
  // Raw bytes were copied unchecked, so the finished string is tested as a whole; the offset
  // reported is the string's end.
  if (!base::is_valid_utf8(out)) return bad("invalid UTF-8 in string", i);
  return out;
}

}  // namespace

base::Result<std::vector<std::string>> parse_word_array(std::string_view s) {
  std::vector<std::string> words;
  size_t i = 0;
  skip_space(s, i);
  if (i >= s.size() || s[i] != '[') return bad("expected [", i);
  ++i;
  skip_space(s, i);
  // The empty array needs its own branch, because the loop demands a string after every comma and
  // so refuses `["a",]`.
  if (i < s.size() && s[i] == ']') {
    ++i;
  } else {
    while (true) {
      skip_space(s, i);
      if (i >= s.size() || s[i] != '"') return bad("expected a string", i);
      auto word = parse_string(s, i);
      if (!word) return std::move(word).error();
      words.push_back(std::move(*word));
      skip_space(s, i);
      if (i < s.size() && s[i] == ',') {
        ++i;
        continue;
      }
      if (i < s.size() && s[i] == ']') {
        ++i;
        break;
      }
      return bad("expected , or ]", i);
    }
  }
  skip_space(s, i);
  if (i != s.size()) return bad("text after the array", i);
  return words;
}

}  // namespace vlm::tools::lexicon_build
