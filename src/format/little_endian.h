// Little-endian reads from a byte span. Callers check the bounds first: the
// index must leave room for the whole integer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vlm::format {

inline uint8_t byte_at(std::span<const std::byte> bytes, size_t pos) {
  return static_cast<uint8_t>(bytes[pos]);
}

inline uint16_t u16_at(std::span<const std::byte> bytes, size_t pos) {
  return static_cast<uint16_t>(byte_at(bytes, pos) | byte_at(bytes, pos + 1) << 8);
}

inline uint32_t u32_at(std::span<const std::byte> bytes, size_t pos) {
  return uint32_t{byte_at(bytes, pos)} | uint32_t{byte_at(bytes, pos + 1)} << 8 |
         uint32_t{byte_at(bytes, pos + 2)} << 16 | uint32_t{byte_at(bytes, pos + 3)} << 24;
}

}  // namespace vlm::format
