#include "text_clean.h"

#include <array>
#include <cctype>
#include <utility>

#include "base/text.h"
#include "base/utf8.h"

namespace vlm::tools::lexicon_build {
namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Valid UTF-8 without control characters; line breaks and tabs become spaces.
std::string sanitise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = base::decode_utf8(text, pos);
    // This range also holds control characters, so it is tested before is_control; otherwise words
    // on two lines would run together.
    if (c >= 0x09 && c <= 0x0D) {
      out += ' ';
    } else if (!is_control(c)) {
      base::append_utf8(out, c);
    }
  }
  return out;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is not scanned again within one
  // call: "&amp;amp;" becomes "&amp;".
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

void decode_entities(std::string& s) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kEntities{{
      {"&ndash;", "\u2013"},
      {"&mdash;", "\u2014"},
      {"&nbsp;", "\u00A0"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&quot;", "\""},
      {"&apos;", "'"},
      {"&#39;", "'"},
      {"&amp;", "&"},  // last, so "&amp;lt;" stays "&lt;"
  }};
  if (s.find('&') == std::string::npos) return;
  for (auto [from, to] : kEntities) replace_all(s, from, to);
}

// "[[target|shown]]" shows "shown", "[[word]]" shows "word"; unmatched
// brackets are dropped.
void resolve_wiki_links(std::string& s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    // compare stops at the end of the string, so a lone "[" in last place does not match and is
    // copied.
    if (s.compare(i, 2, "[[") == 0) {
      size_t close = s.find("]]", i + 2);
      if (close == std::string::npos) {
        i += 2;
        continue;
      }
      std::string_view inner(s.data() + i + 2, close - i - 2);
      // The last bar counts: "[[a|b|c]]" shows "c".
      size_t bar = inner.rfind('|');
      out += bar == std::string_view::npos ? inner : inner.substr(bar + 1);
      i = close + 2;
    } else if (s.compare(i, 2, "]]") == 0) {
      i += 2;
    } else {
      out += s[i++];
    }
  }
  s = std::move(out);
}

// Remnants of templates: a "key=value}}" token goes, "}}" closes a
// parenthesis left open before it or goes, "{{" goes.
void drop_template_remnants(std::string& s) {
  if (s.find("}}") == std::string::npos && s.find("{{") == std::string::npos) return;
  std::string out;
  size_t i = 0;
  int open = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "}}") == 0) {
      // The token is what has been written since the last space. "talo lang=fi}}" thus shrinks to
      // "talo ", while "kivi (rock}}" has no "=" in its token and becomes "kivi (rock)".
      size_t token = out.find_last_of(' ');
      token = token == std::string::npos ? 0 : token + 1;
      if (out.find('=', token) != std::string::npos) {
        out.erase(token);
      } else if (open > 0) {
        out += ')';
        --open;
      }
      i += 2;
    } else if (s.compare(i, 2, "{{") == 0) {
      i += 2;
    } else {
      if (s[i] == '(') ++open;
      if (s[i] == ')' && open > 0) --open;
      out += s[i++];
    }
  }
  s = std::move(out);
}

// Bytes from 0x80 up belong to multi-byte characters. Counting them as letters keeps "ä" whole
// when a word is measured byte by byte.
bool is_letter_byte(char ch) {
  auto b = static_cast<unsigned char>(ch);
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80;
}

// "sale#Englanti": a link's section anchor ("#" and a word, or "# " and a
// word after a word) goes.
void drop_anchors(std::string& s) {
  for (size_t at = s.find('#'); at != std::string::npos; at = s.find('#', at)) {
    size_t word = at + 1;
    // The form with a space needs a letter right before the "#": "sale# Englanti" becomes "sale",
    // but a leading "# Englanti" stays.
    if (word + 1 < s.size() && s[word] == ' ' && at > 0 && is_letter_byte(s[at - 1])) ++word;
    if (word >= s.size() || !is_letter_byte(s[word])) {
      // Stepping past this "#" keeps the loop moving; "#1" is left alone because a digit is no
      // letter.
      ++at;
      continue;
    }
    size_t end = word;
    while (end < s.size() && is_letter_byte(s[end])) ++end;
    s.erase(at, end - at);
  }
}

void drop_empty_parentheses(std::string& s) {
  size_t at = 0;
  while ((at = s.find('(', at)) != std::string::npos) {
    size_t j = at + 1;
    while (j < s.size() && s[j] == ' ') ++j;
    if (j < s.size() && s[j] == ')') {
      s.erase(at, j + 1 - at);
      at = at > 0 ? at - 1 : 0;  // an outer pair may now be empty
    } else {
      ++at;
    }
  }
}

// A run of two or more whitespace characters becomes one space; a single
// one (a no-break space inside a number, say) stays as it is.
void collapse_whitespace(std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    size_t start = pos;
    char32_t c = base::decode_utf8(s, pos);
    if (!base::is_white_space(c)) {
      out.append(s, start, pos - start);
      continue;
    }
    size_t run_end = pos;
    int run = 1;
    while (run_end < s.size()) {
      size_t next = run_end;
      if (!base::is_white_space(base::decode_utf8(s, next))) break;
      run_end = next;
      ++run;
    }
    if (run == 1) {
      out.append(s, start, pos - start);
    } else {
      out += ' ';
    }
    pos = run_end;
  }
  s = std::move(out);
}

bool is_separator(char ch) { return ch == ',' || ch == ';' || ch == ':'; }

// A case of a taxonomic rank ("suvun", "heimoon", "alalahkon"): what is
// left of a compound whose first part, the taxon's name, was a template the
// sources dropped. Derivatives ("heimoinen", "luokkalainen") are words.
bool names_a_rank(std::string_view word) {
  static constexpr std::array<std::string_view, 8> kRanks{"suku",     "suvu",   "heimo", "lahko",
                                                          "pääjakso", "luokka", "luoka", "ryhmä"};
  if (word.starts_with("ala")) word.remove_prefix(3);
  for (std::string_view rank : kRanks) {
    if (word.starts_with(rank) && word.size() - rank.size() <= 3) return true;
  }
  return false;
}

// Drops "-suvun" and the like at the start, after a parenthesis or after a
// word in lower case: a name stood there. After a capital, a digit or a
// conjunction the hyphen is Finnish orthography ("Clostridium tetani
// -bakteerin", "mate-kasvin ja -juoman").
bool drop_orphan_ranks(std::string& s) {
  bool dropped = false;
  size_t at = 0;
  while ((at = s.find('-', at)) != std::string::npos) {
    size_t end = s.find_first_of(" ,;.)", at + 1);
    if (end == std::string::npos) end = s.size();
    if ((at > 0 && s[at - 1] != ' ') ||
        !names_a_rank(std::string_view(s).substr(at + 1, end - at - 1))) {
      ++at;
      continue;
    }
    bool orphan = at == 0 && end < s.size();
    if (at > 0) {
      size_t word = at < 2 ? std::string::npos : s.rfind(' ', at - 2);
      word = word == std::string::npos ? 0 : word + 1;
      std::string_view before = std::string_view(s).substr(word, at - 1 - word);
      unsigned char last = before.empty() ? 0 : static_cast<unsigned char>(before.back());
      bool lower = (last >= 'a' && last <= 'z') || last >= 0x80;
      bool conjunction = before == "ja" || before == "tai" || before == "sekä" || before == "eli";
      orphan = last == ')' ||
               (lower && !conjunction && !std::isupper(static_cast<unsigned char>(before[0])));
    }
    if (!orphan) {
      ++at;
      continue;
    }
    // The word goes with the space before it, or after it at the start.
    size_t from = at == 0 ? 0 : at - 1;
    size_t to = at == 0 && end < s.size() && s[end] == ' ' ? end + 1 : end;
    s.erase(from, to - from);
    dropped = true;
    at = from;
  }
  return dropped;
}

// " ," becomes ",", ",," or ";;" one separator, and "( x )" "(x)". A full
// stop after a space or a comma closes a sentence whose last words were a
// dropped template ("lintu . Heimossa", "hirvieläin, . Suomessa"): it
// follows the word before. "..." stays as it is.
// Returns whether such a stop was moved.
bool tidy_separators(std::string& s) {
  bool moved = false;
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '.' && !out.empty() && (out.back() == ' ' || out.back() == ',') &&
        (i + 1 == s.size() || s[i + 1] == ' ')) {
      while (!out.empty() && (out.back() == ' ' || out.back() == ',')) out.pop_back();
      moved = true;
    }
    if (ch == ',' || ch == ';' || ch == ')') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (ch != ')' && !out.empty() && out.back() == ch) continue;
    }
    if (ch == ' ' && !out.empty() && (out.back() == ' ' || out.back() == '(')) continue;
    out += ch;
  }
  s = std::move(out);
  return moved;
}

void trim(std::string& s, bool separators) {
  auto strip_front = [&] {
    size_t pos = 0;
    while (pos < s.size()) {
      size_t next = pos;
      char32_t c = base::decode_utf8(s, next);
      // The test against 0x80 must come before the cast, as char(c) drops the high bits: U+012C
      // would turn into 0x2C, a comma.
      if (!base::is_white_space(c) && !(separators && c < 0x80 && is_separator(char(c)))) break;
      pos = next;
    }
    s.erase(0, pos);
  };
  auto strip_back = [&] {
    while (!s.empty()) {
      // Steps back over continuation bytes to the lead byte, so that the last character is decoded
      // and erased whole. This relies on the text being valid UTF-8.
      size_t start = s.size() - 1;
      while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
      size_t pos = start;
      char32_t c = base::decode_utf8(s, pos);
      if (!base::is_white_space(c) && !(separators && c < 0x80 && is_separator(char(c)))) break;
      s.erase(start);
    }
  };
  strip_front();
  strip_back();
}

// Gaps are closed only in meaning lines: a headword or translation such as
// "-luokkalainen" is whole.
std::string clean(std::string_view text, bool trim_separators, bool close_gaps,
                  CleanCounts* counts = nullptr) {
  std::string s = sanitise(text);
  decode_entities(s);
  resolve_wiki_links(s);
  drop_template_remnants(s);
  drop_anchors(s);
  drop_empty_parentheses(s);
  collapse_whitespace(s);
  bool gap = close_gaps && drop_orphan_ranks(s);
  gap = tidy_separators(s) || gap;
  trim(s, trim_separators);
  if (counts && gap) ++counts->gaps_closed;
  return s;
}

// Removes "(...)" asides, nested ones whole; false when a bracket is left
// unbalanced.
bool drop_asides(std::string& s) {
  // The result is built apart, so the text is unchanged when this returns false. "a (b (c)) d"
  // gives "a  d", with both spaces kept.
  std::string out;
  int depth = 0;
  for (char ch : s) {
    if (ch == '(') {
      ++depth;
    } else if (ch == ')') {
      if (depth == 0) return false;
      --depth;
    } else if (depth == 0) {
      out += ch;
    }
  }
  if (depth != 0) return false;
  s = std::move(out);
  return true;
}

}  // namespace

std::string clean_line(std::string_view text, CleanCounts* counts) {
  return clean(text, true, true, counts);
}

std::string clean_headword(std::string_view text) { return clean(text, false, false); }

std::string clean_translation(std::string_view text) {
  std::string s = clean(text, true, false);
  if (!drop_asides(s)) return {};
  collapse_whitespace(s);
  tidy_separators(s);
  trim(s, true);
  static constexpr std::array<std::string_view, 13> kNotation{
      "...", "\u2026", "+", "~", "=", "{", "}", "[", "]", "<", ">", "|", "#"};
  for (std::string_view mark : kNotation) {
    if (s.find(mark) != std::string::npos) return {};
  }
  return s;
}

}  // namespace vlm::tools::lexicon_build
