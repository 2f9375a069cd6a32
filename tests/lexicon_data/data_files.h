// Reading the lexicon files of data/ from disk, for the tests that check
// the committed data.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vlm::lexicon {

// The bytes of data/<name>; none when the file cannot be read.
inline std::optional<std::vector<std::byte>> read_data(const std::string& name) {
  std::ifstream in(std::string(VLM_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

}  // namespace vlm::lexicon
