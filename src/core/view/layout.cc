#include "core/view/layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// No exceptions leave the module: parse failures come back as values.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

namespace vlm::view {
namespace {

constexpr LayoutConfig kDefaults{};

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
  toml::parse_result parsed = toml::parse(text);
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
