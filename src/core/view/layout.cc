#include "core/view/layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// No exceptions leave the module: parse failures come back as values.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include "base/utf8.h"

namespace vlm::view {
namespace {

constexpr LayoutConfig kDefaults{};

// toml++ 3.3 reaches an unreachable branch (undefined behaviour) when it
// asks whether U+00A1..U+0499, U+2C5E..U+3057 (but U+3000) or
// U+FB26..U+FEFE is whitespace. None of them is, and TOML allows non-ASCII
// text only in comments and strings, which the layout never reads; so each
// moves to a private-use code point of its own (one for one, so that quoted
// keys stay distinct) before parsing, and the parse sees the same document.
std::string safe_for_toml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t c = base::decode_utf8(text, pos);
    const bool unsafe = (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) ||
                        (c >= 0xFB26 && c <= 0xFEFE);
    if (unsafe) {
      base::append_utf8(out, 0x100000 + c);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

// The reader recurses once per nested array or inline table and once per
// part of a dotted key or table header, and its own cap on nested values is
// too deep for a small stack. A layout file is flat, so a text whose tables
// and arrays could nest deeper than this is taken as not TOML unread.
constexpr size_t kMaxNesting = 64;

// The index just past the string that starts at `pos`. Basic strings honour
// backslash escapes, literal ones do not; a one-line string ends at a line
// feed at the latest (the reader fails there anyway), and a multi-line one
// may end in up to two more quote marks of its own.
size_t skip_string(std::string_view text, size_t pos) {
  const char quote = text[pos];
  const std::string_view triple = quote == '"' ? std::string_view("\"\"\"") : "'''";
  const bool multi_line = text.substr(pos, 3) == triple;
  size_t i = pos + (multi_line ? 3 : 1);
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\' && quote == '"') {
      i += 2;
    } else if (c == '\n' && !multi_line) {
      return i;
    } else if (c == quote && !multi_line) {
      return i + 1;
    } else if (c == quote && text.substr(i, 3) == triple) {
      i += 3;
      for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) ++i;
      return i;
    } else {
      ++i;
    }
  }
  return text.size();
}

// Whether the tables and arrays of `text` may nest deeper than kMaxNesting.
// Outside strings and comments every bracket and every part of a key counts
// a level; a dot in a value (a float) counts too, which only over-counts by
// one. A table header's depth carries over to the keys below it. Stops at
// the first level past the bound, so a huge text costs one short scan.
bool nests_too_deep(std::string_view text) {
  std::vector<size_t> open;  // the depth inside each open bracket
  size_t header = 0;         // depth of the table named by the last header
  size_t base = 0;           // depth of the table the current key is in
  size_t parts = 0;          // dots in the current key (or value) so far
  size_t peak = 0;           // deepest point of the header being read
  bool in_header = false;
  bool in_value = false;      // after the "=" of a top-level key
  bool after_equals = false;  // a bracket here is the value of the key
  auto too_deep = [&](size_t depth) {
    peak = std::max(peak, depth);
    return depth > kMaxNesting;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '"':
      case '\'':
        i = skip_string(text, i) - 1;
        break;
      case '#':
        i = std::min(text.find('\n', i), text.size()) - 1;
        break;
      case '\n':
        if (open.empty()) {
          base = header;
          parts = 0;
          in_value = false;
        }
        break;
      case '.':
        if (too_deep(base + ++parts)) return true;
        break;
      case '=':
        base += parts + 1;
        parts = 0;
        after_equals = true;
        if (open.empty()) in_value = true;
        if (too_deep(base)) return true;
        continue;
      case ',':
        base = open.empty() ? header : open.back();
        parts = 0;
        break;
      case '[':
      case '{':
        if (open.empty() && !in_value && !in_header) {
          in_header = true;  // a header names its tables from the top
          base = parts = peak = 0;
        }
        if (!after_equals) base += parts + 1;
        parts = 0;
        if (too_deep(base)) return true;
        open.push_back(base);
        break;
      case ']':
      case '}':
        if (open.empty()) break;
        open.pop_back();
        parts = 0;
        if (!open.empty()) {
          base = open.back();
        } else if (in_header) {
          header = base = peak;
          in_header = false;
        } else {
          base = header;
        }
        break;
      case ' ':
      case '\t':
        continue;
      default:
        break;
    }
    after_equals = false;
  }
  return false;
}

// A percentage field as the file may give it: a plain integer within the
// 16-bit range. Anything else spoils the whole file.
std::optional<uint16_t> pct_value(const toml::node& node) {
  const auto* integer = node.as_integer();
  if (integer == nullptr) return std::nullopt;
  const int64_t v = integer->get();
  if (v < 0 || v > 65535) return std::nullopt;
  return static_cast<uint16_t>(v);
}

// Reads a text that nests within the bound; see load_layout.
LayoutConfig read_layout(std::string_view text) {
  toml::parse_result parsed = toml::parse(safe_for_toml(text));
  if (!parsed) return kDefaults;

  std::optional<uint16_t> left;
  std::optional<uint16_t> matches;
  for (const auto& [key, node] : parsed.table()) {
    std::optional<uint16_t>* field = nullptr;
    if (key.str() == "left_pct") {
      field = &left;
    } else if (key.str() == "matches_pct") {
      field = &matches;
    } else {
      continue;
    }
    const std::optional<uint16_t> value = pct_value(node);
    if (!value || field->has_value()) return kDefaults;
    *field = value;
  }
  return {clamp_pct(left.value_or(kDefaults.left_pct)),
          clamp_pct(matches.value_or(kDefaults.matches_pct))};
}

}  // namespace

uint16_t clamp_pct(uint16_t pct) {
  if (pct < 10) return 10;
  if (pct > 90) return 90;
  return pct;
}

LayoutConfig load_layout(std::string_view text) {
  // The reader reports its own errors as values, but memory it cannot get
  // still throws; either way the text gives no layout.
  try {
    return nests_too_deep(text) ? kDefaults : read_layout(text);
  } catch (...) {
    return kDefaults;
  }
}

std::string layout_file_text(const LayoutConfig& config) {
  std::string text = "# varjolehtimuki layout, written automatically. Safe to delete.\n";
  text += "left_pct = " + std::to_string(clamp_pct(config.left_pct)) + "\n";
  text += "matches_pct = " + std::to_string(clamp_pct(config.matches_pct)) + "\n";
  return text;
}

}  // namespace vlm::view
