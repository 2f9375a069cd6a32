// Writer of finite-state-transducer maps (version 3, with the masked CRC-32C
// checksum) from keys given in ascending byte order. Builds the minimal
// acyclic transducer, so shared suffixes are stored once. A build tool and a
// test helper; the program itself has no writer.
//
// Nodes are written as soon as they are frozen, so memory grows with the
// output and the count of distinct nodes, not with the keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace vlm::tools {

class FstWriter {
 public:
  FstWriter();
  ~FstWriter();
  FstWriter(FstWriter&&) noexcept;
  FstWriter& operator=(FstWriter&&) noexcept;

  // Keys must come in strictly ascending byte order (unsigned bytes); a key
  // out of order or repeated is refused with an error naming it, and the
  // writer stays as it was before the call.
  base::Status add(std::string_view key, uint64_t value);
  // The whole file. The writer is spent afterwards: `add` fails and a second
  // `finish` gives nothing.
  std::vector<std::byte> finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Convenience over FstWriter for keys already sorted.
base::Result<std::vector<std::byte>> build_fst(
    const std::vector<std::pair<std::string, uint64_t>>& sorted_keys);

// The masked CRC-32C that version-3 files end with: the CRC-32C (Castagnoli)
// rotated right by 15 bits, plus 0xa282ead8 modulo 2^32.
uint32_t masked_crc32c(std::span<const std::byte> bytes);

}  // namespace vlm::tools
