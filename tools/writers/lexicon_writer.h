// Encoders of "glosses.bin" records and files and of
// "inflections-multi.bin": build tools and test helpers, never linked into
// the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace vlm::tools {

struct RecordSense {
  uint8_t pos_idx;
  std::vector<std::string> meanings;
};

// Appends one record to a record area. Fails when a count exceeds 255 or a
// meaning exceeds 65,535 bytes.
base::Status append_record(std::vector<std::byte>& area, const std::vector<RecordSense>& senses);

// The whole "glosses.bin": header with `pos_names`, then `area` as one zstd
// frame at `level` that states its content size, without checksum or
// dictionary.
base::Result<std::vector<std::byte>> encode_glosses_bin(const std::vector<std::string>& pos_names,
                                                        const std::vector<std::byte>& area,
                                                        int level);

// The whole "inflections-multi.bin" with one entry per element.
base::Result<std::vector<std::byte>> encode_multi_index(
    const std::vector<std::vector<uint32_t>>& entries);

}  // namespace vlm::tools
