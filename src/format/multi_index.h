// Reader of "inflections-multi.bin": magic "VLMM", version 1, a 32-bit
// entry count at offset 5, then the body of entries laid end to end, each an
// id count byte followed by that many 32-bit little-endian base ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/result.h"

namespace vlm::format {

// Where each entry begins. `body` borrows the file from offset 9 to its end,
// so the file must outlive it. Every offset is below body.size() and every
// entry lies wholly inside the body.
struct MultiIndex {
  std::vector<uint32_t> offsets;
  std::span<const std::byte> body;
};

// One pass over the file. Errors: "truncated multi header", "bad multi
// magic", "unsupported multi version N", "truncated multi entry header",
// "truncated multi entry body". An entry count larger than the body can hold
// fails in the pass, never in an allocation.
base::Result<MultiIndex> parse_multi_index(std::span<const std::byte> file);

// The base ids of entry `number`, in stored order. Errors: "multi index N out
// of range", "truncated multi entry", "truncated multi ids".
base::Result<std::vector<uint32_t>> multi_entry(std::span<const std::byte> body,
                                                std::span<const uint32_t> offsets,
                                                uint32_t number);

}  // namespace vlm::format
