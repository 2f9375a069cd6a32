// Byte fixtures and stream helpers shared by the transducer-map tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lexicon/fst.h"
#include "tools/writers/fst_writer.h"

namespace vlm::lexicon {

using Keys = std::vector<std::pair<std::string, uint64_t>>;

inline std::vector<std::byte> bytes(std::string_view text) {
  const auto* p = reinterpret_cast<const std::byte*>(text.data());
  return {p, p + text.size()};
}

inline void put_u64(std::vector<std::byte>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(std::byte(v >> (8 * i)));
}

// Header, nodes and footer; version 3 ends with its masked CRC-32C.
inline std::vector<std::byte> file(uint64_t version, std::string_view nodes, uint64_t count,
                                   uint64_t root) {
  std::vector<std::byte> out;
  put_u64(out, version);
  put_u64(out, 0);
  const auto n = bytes(nodes);
  out.insert(out.end(), n.begin(), n.end());
  put_u64(out, count);
  put_u64(out, root);
  if (version == 3) {
    const uint32_t crc = tools::masked_crc32c(out);
    for (int i = 0; i < 4; ++i) out.push_back(std::byte(crc >> (8 * i)));
  }
  return out;
}

// The same nodes and footer under another version (1 and 2 have no checksum).
inline std::vector<std::byte> as_version(const std::vector<std::byte>& v3, uint64_t version) {
  std::vector<std::byte> out(v3.begin(), v3.end() - (version == 3 ? 0 : 4));
  out[0] = std::byte(version);
  return out;
}

inline Keys collect(KeyStream s, size_t limit = SIZE_MAX) {
  Keys keys;
  while (keys.size() < limit) {
    const auto kv = next(s);
    if (!kv) break;
    keys.emplace_back(std::string(kv->key), kv->value);
  }
  return keys;
}

}  // namespace vlm::lexicon
