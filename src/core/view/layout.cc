#include "core/view/layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A percentage field as the file may give it: a plain integer within the
// 16-bit range. Anything else spoils the whole file.
std::optional<uint16_t> pct_value(const toml::node& node) {
  const auto* integer = node.as_integer();
  if (integer == nullptr) return std::nullopt;
  const int64_t v = integer->get();
  if (v < 0 || v > 65535) return std::nullopt;
  return static_cast<uint16_t>(v);
}

}  // namespace

uint16_t clamp_pct(uint16_t pct) {
  if (pct < 10) return 10;
  if (pct > 90) return 90;
  return pct;
}

LayoutConfig load_layout(std::string_view text) {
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

std::string layout_file_text(const LayoutConfig& config) {
  std::string text = "# varjolehtimuki layout, written automatically. Safe to delete.\n";
  text += "left_pct = " + std::to_string(clamp_pct(config.left_pct)) + "\n";
  text += "matches_pct = " + std::to_string(clamp_pct(config.matches_pct)) + "\n";
  return text;
}

}  // namespace vlm::view
