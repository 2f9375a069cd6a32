/*
 * Turns a dictd dictionary into structured entries in two separate steps. The index is decoded
 * into spans of the dictionary text, which are checked, sorted and copied out; each copied text
 * can then be parsed into headword, word class and senses. The parser goes through the lines once,
 * and numbered lines decide where a sense begins. Lines are handled as views into the caller's
 * text, while the results own their strings. Malformed input comes back as an error, with no
 * partial result.
 */
#include "dictd.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace vlm::tools::lexicon_build {
namespace {

std::optional<uint64_t> decode_base64_number(std::string_view text) {
  // Ten digits of six bits make 60 bits, so the value can't overflow 64. An empty field is refused
  // rather than read as 0.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char ch : text) {
    int digit;
    if (ch >= 'A' && ch <= 'Z') {
      digit = ch - 'A';
    } else if (ch >= 'a' && ch <= 'z') {
      digit = ch - 'a' + 26;
    } else if (ch >= '0' && ch <= '9') {
      digit = ch - '0' + 52;
    } else if (ch == '+') {
      digit = 62;
    } else if (ch == '/') {
      digit = 63;
    } else {
      return std::nullopt;
    }
    // The most significant digit comes first: BA is 1 * 64 + 0 = 64.
    value = value * 64 + uint64_t(digit);
  }
  return value;
}

// A final line feed adds no empty line, but empty lines in between are kept, which keeps the index
// line numbers right.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "k. " at the start of `line` for the given k.
bool starts_with_number(std::string_view line, int k) {
  char buf[16];
  // Two bytes are held back for the dot and the space. The dot also keeps k = 1 from matching a
  // line that starts with 12.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 2, k);
  *end++ = '.';
  *end++ = ' ';
  return line.starts_with(std::string_view(buf, size_t(end - buf)));
}

// " k." alone on a line: another explanation of the same sense follows.
std::optional<int> sub_sense_marker(std::string_view line) {
  if (line.size() < 3 || line.front() != ' ' || line.back() != '.') return std::nullopt;
  int k = 0;
  auto digits = line.substr(1, line.size() - 2);
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  // The number must fill everything between the space and the dot, so an explanation that merely
  // starts with a space and ends with a dot is no marker.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return k;
}

}  // namespace

base::Result<std::vector<std::string>> dictd_entries(std::string_view index_text,
                                                     std::string_view dict) {
  std::vector<std::pair<uint64_t, uint64_t>> spans;
  size_t line_no = 0;
  for (std::string_view line : split_lines(index_text)) {
    ++line_no;
    if (line.empty()) continue;
    size_t tab1 = line.find('\t');
    // Without a first tab the second takes npos too, so one test covers both cases.
    size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
      return base::Error::msg("index line " + std::to_string(line_no) + ": expected three fields");
    }
    if (line.starts_with("00database") || line.starts_with("00-database")) continue;
    auto offset = decode_base64_number(line.substr(tab1 + 1, tab2 - tab1 - 1));
    auto length = decode_base64_number(line.substr(tab2 + 1));
    if (!offset || !length) {
      return base::Error::msg("index line " + std::to_string(line_no) + ": bad offset or length");
    }
    // The second test relies on the first, or the subtraction would wrap. With 100 bytes of text,
    // offset 90 and length 11 fail because only 10 bytes are left.
    if (*offset > dict.size() || *length > dict.size() - *offset) {
      return base::Error::msg("index line " + std::to_string(line_no) +
                              ": entry lies outside the dictionary text");
    }
    spans.emplace_back(*offset, *length);
  }
  // Several headwords may point at the same entry. Sorting by offset gives the order of the text
  // and puts equal spans side by side for unique.
  std::sort(spans.begin(), spans.end());
  spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
  std::vector<std::string> entries;
  entries.reserve(spans.size());
  for (auto [offset, length] : spans) entries.emplace_back(dict.substr(offset, length));
  return entries;
}

base::Result<SourceEntry> parse_entry(std::string_view text) {
  std::vector<std::string_view> lines = split_lines(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return base::Error::msg("empty entry");

  SourceEntry entry;
  std::string_view head = lines.front();
  // The tag is taken off before the cut at the transcription, which would remove it as well. In
  // "house <n>" the tag opens at 5 of 9 characters, which leaves one character, n.
  if (head.ends_with('>')) {
    size_t open = head.rfind(" <");
    if (open != std::string_view::npos) {
      entry.pos_tag = head.substr(open + 2, head.size() - open - 3);
      head = head.substr(0, open);
    }
  }
  // The transcriptions follow the headword, each as " /.../" or " //...//".
  if (size_t ipa = head.find(" /"); ipa != std::string_view::npos) head = head.substr(0, ipa);
  entry.headword = head;
  if (entry.headword.empty()) return base::Error::msg("entry without headword");

  // Numbering only when there are several senses: "1. " alone may begin a
  // translation ("1. Mooseksen kirja").
  bool numbered = lines.size() > 1 && starts_with_number(lines[1], 1) &&
                  std::any_of(lines.begin() + 2, lines.end(),
                              [](std::string_view l) { return starts_with_number(l, 2); });
  int next_number = 1;
  int first_marker = 0;  // the sub-sense number of the current sense's first marker
  // Runs when the next sense begins and once after the last line, since only then is it known
  // whether the sense had markers.
  auto finish_sense = [&] {
    if (entry.senses.empty() || first_marker == 0) return;
    // A sense with several explanations carries the number of its first
    // one at the end of its translations ("wavelength 2.").
    std::string& t = entry.senses.back().translations;
    // If the first marker is 3, the tail is " 2." and "wavelength 2." becomes "wavelength".
    // Translations that are just "2." become empty.
    std::string tail = " " + std::to_string(first_marker - 1) + ".";
    if (t.ends_with(tail)) {
      t.erase(t.size() - tail.size());
    } else if (t == tail.substr(1)) {
      t.clear();
    }
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // The first line after the head opens a sense in any case. Later only the exact next number
    // does, so a line starting with 4. stays an explanation while 2. is awaited.
    bool new_sense = entry.senses.empty() || (numbered && starts_with_number(line, next_number));
    if (new_sense) {
      finish_sense();
      first_marker = 0;
      if (numbered) {
        // Removes the digits, the dot and the space: three characters for 1, four for 10.
        line.remove_prefix(std::to_string(next_number).size() + 2);
        ++next_number;
      }
      entry.senses.push_back(SourceSense{std::string(line), {}});
      continue;
    }
    if (auto marker = sub_sense_marker(line)) {
      if (first_marker == 0) first_marker = *marker;
      continue;
    }
    entry.senses.back().explanations.emplace_back(line);
  }
  finish_sense();
  return entry;
}

}  // namespace vlm::tools::lexicon_build
