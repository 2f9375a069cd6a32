// Reader of "glosses.bin": a header (magic "VLMB", version 1, the
// part-of-speech table, the record area's size and the frame's length) and
// one zstd frame whose content is the record area. Integers are little-endian.
//
// A record of the area: sense_count (1 byte), then per sense pos_idx (1),
// meaning_count (1), then per meaning a 16-bit length and that many bytes of
// UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::format {

// One part-of-speech group of an entry. Owns its texts.
struct Sense {
  std::string pos;  // empty when the table's name is empty
  std::vector<std::string> meanings;

  friend bool operator==(const Sense&, const Sense&) = default;
};

// All senses of one headword, in record order; may be empty.
using Entry = std::vector<Sense>;

// The parts of "glosses.bin". Borrows the file's bytes: the names and the
// frame are views into them, so the file must outlive the header.
struct GlossesHeader {
  std::vector<std::string_view> pos_names;
  std::span<const std::byte> frame;
  uint32_t plain_size = 0;
};

// Success when the `count` bytes at `offset` lie inside `file`, else the
// error "truncated header".
base::Status need_bytes(std::span<const std::byte> file, size_t offset, size_t count);

// Splits the file into its parts without copying. Checks, in order, the
// magic ("bad magic"), the version ("unsupported version N"), every name
// ("truncated header", "bad utf8 in pos table" over the UTF-8 error) and the
// two sizes and the frame ("truncated header"). Bytes after the frame are
// ignored.
base::Result<GlossesHeader> parse_glosses_header(std::span<const std::byte> file);

// Decodes the record at the start of `bytes` (the record area from the
// record's offset to its end). Reads only that record. Errors: "empty
// buffer", "truncated record", "pos_idx N out of range", "truncated meaning
// length", "truncated meaning bytes", "bad utf8 in meaning" over the UTF-8
// error.
base::Result<Entry> decode_record(std::span<const std::byte> bytes,
                                  std::span<const std::string> pos_names);

}  // namespace vlm::format
