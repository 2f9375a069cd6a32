/*
 * Gives access by number to entries of varying length. parse_multi_index walks the count bytes
 * once to record where each entry starts, without decoding the ids; multi_entry then jumps to one
 * offset and decodes that entry's ids into a new vector.
 */
#include "format/multi_index.h"

#include <algorithm>
#include <string>

#include "base/utf8.h"
#include "format/little_endian.h"

namespace vlm::format {

namespace {

using base::Error;

constexpr size_t kHeaderSize = 9;

}  // namespace

base::Result<MultiIndex> parse_multi_index(std::span<const std::byte> file) {
  if (file.size() < kHeaderSize) return Error::msg("truncated multi header");
  if (base::as_chars(file.first(4)) != "VLMM") return Error::msg("bad multi magic");
  if (uint8_t version = byte_at(file, 4); version != 1) {
    return Error::msg("unsupported multi version " + std::to_string(version));
  }
  const uint32_t entry_count = u32_at(file, 5);

  MultiIndex index;
  index.body = file.subspan(kHeaderSize);
  const size_t n = index.body.size();
  // Every entry takes at least one byte, so a larger count fails in the pass;
  // reserving no more than the body keeps a bad count from allocating.
  index.offsets.reserve(std::min<size_t>(entry_count, n));
  size_t q = 0;
  for (uint32_t e = 0; e < entry_count; ++e) {
    if (q >= n) return Error::msg("truncated multi entry header");
    index.offsets.push_back(static_cast<uint32_t>(q));
    // An entry with 2 ids takes 1 + 4 * 2 = 9 bytes, so one at 0 puts the next at 9. Ending
    // exactly at n is fine for the last entry; if more are due, the next turn fails on the q >= n
    // test.
    q += 1 + 4 * size_t{byte_at(index.body, q)};
    if (q > n) return Error::msg("truncated multi entry body");
  }
  return index;
}

base::Result<std::vector<uint32_t>> multi_entry(std::span<const std::byte> body,
                                                std::span<const uint32_t> offsets,
                                                uint32_t number) {
  if (number >= offsets.size()) {
    return Error::msg("multi index " + std::to_string(number) + " out of range");
  }
  const size_t q = offsets[number];
  // Nothing ties body to offsets here, as they arrive as separate spans, so the bounds are tested
  // again.
  if (q >= body.size()) return Error::msg("truncated multi entry");
  const size_t count = byte_at(body, q);
  if (q + 1 + 4 * count > body.size()) return Error::msg("truncated multi ids");

  std::vector<uint32_t> ids;
  ids.reserve(count);
  for (size_t i = 0; i < count; ++i) ids.push_back(u32_at(body, q + 1 + 4 * i));
  return ids;
}

}  // namespace vlm::format
