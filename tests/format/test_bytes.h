// Byte fixtures written as string literals ("..."sv keeps embedded zeros).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace vlm::format {

inline std::vector<std::byte> bytes(std::string_view text) {
  const auto* p = reinterpret_cast<const std::byte*>(text.data());
  return {p, p + text.size()};
}

// The message and its causes on one line, "outer <- inner", for comparing
// with a table.
inline std::string chain(const base::Error& error) {
  std::string out = error.message();
  for (const std::string& cause : error.causes()) out += " <- " + cause;
  return out;
}

}  // namespace vlm::format
