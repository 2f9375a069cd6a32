/*
 * Reads a headword file whole and merges its lines in a map keyed by word, which joins the kinds
 * of repeated words and gives the list its byte order.
 */
#include "headwords.h"

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include "base/text.h"
#include "base/utf8.h"

namespace vlm::tools {
namespace {

bool is_single_word(std::string_view word) {
  // Checked first, so that the loop decodes valid UTF-8; an empty word, as on a line that starts
  // with a tab, is refused too.
  if (word.empty() || !base::is_valid_utf8(word)) return false;
  for (size_t pos = 0; pos < word.size();) {
    if (base::is_white_space(base::decode_utf8(word, pos))) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

HeadwordList parse_headwords(std::string_view text) {
  std::map<std::string, WordKinds, std::less<>> merged;
  HeadwordList list;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may lack its newline; then the rest of the text is taken and the loop ends.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;

    size_t tab = line.find('\t');
    std::string_view word = line.substr(0, tab);
    if (!is_single_word(word)) {
      ++list.skipped;
      continue;
    }
    // Makes the entry even when no names follow, so a bare word is still listed.
    WordKinds& kinds = merged[std::string(word)];
    std::string_view names = tab == std::string_view::npos ? "" : line.substr(tab + 1);
    while (!names.empty()) {
      size_t comma = names.find(',');
      kinds |= kinds_from_pos(trim(names.substr(0, comma)));
      names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    }
  }
  list.words.reserve(merged.size());
  for (auto& [word, kinds] : merged) list.words.push_back({word, kinds});
  return list;
}

base::Result<HeadwordList> read_headwords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return base::Error::os(errno).context("reading " + path);
  std::ostringstream text;
  // An empty file sets the failure flag on text, not on in, so it gives an empty list and no
  // error.
  text << in.rdbuf();
  if (in.bad()) return base::Error::os(errno).context("reading " + path);
  return parse_headwords(text.str());
}

}  // namespace vlm::tools
