/*
 * Parses the glosses data in two separate steps, both walking forward with a byte offset and
 * returning at the first error. parse_glosses_header tests each read with need_bytes, so a field
 * is not read before its bytes are known to exist, and it leaves the frame packed. decode_record
 * works on unpacked record bytes and takes the part-of-speech names as owned strings, so the
 * header's views have to be converted before they can be passed to it.
 */
#include "format/glosses_file.h"

#include <utility>

#include "base/utf8.h"
#include "format/little_endian.h"

namespace vlm::format {

using base::Error;

base::Status need_bytes(std::span<const std::byte> file, size_t offset, size_t count) {
  // Written so that no sum can wrap.
  if (offset > file.size() || count > file.size() - offset) {
    return Error::msg("truncated header");
  }
  return {};
}

base::Result<GlossesHeader> parse_glosses_header(std::span<const std::byte> file) {
  if (auto s = need_bytes(file, 0, 4); !s) return std::move(s).error();
  if (base::as_chars(file.first(4)) != "VLMB") return Error::msg("bad magic");
  if (auto s = need_bytes(file, 4, 1); !s) return std::move(s).error();
  if (uint8_t version = byte_at(file, 4); version != 1) {
    return Error::msg("unsupported version " + std::to_string(version));
  }
  if (auto s = need_bytes(file, 5, 1); !s) return std::move(s).error();
  const uint8_t pos_count = byte_at(file, 5);

  GlossesHeader header;
  header.pos_names.reserve(pos_count);
  size_t p = 6;
  for (unsigned i = 0; i < pos_count; ++i) {
    if (auto s = need_bytes(file, p, 1); !s) return std::move(s).error();
    const uint8_t length = byte_at(file, p);
    if (auto s = need_bytes(file, p + 1, length); !s) return std::move(s).error();
    auto name = base::utf8_view(file.subspan(p + 1, length));
    if (!name) return std::move(name).error().context("bad utf8 in pos table");
    header.pos_names.push_back(*name);
    // Steps over the length byte and the name: a 4-byte name whose length is at p = 6 puts the
    // next length at 11.
    p += 1 + length;
  }

  if (auto s = need_bytes(file, p, 4); !s) return std::move(s).error();
  header.plain_size = u32_at(file, p);
  if (auto s = need_bytes(file, p + 4, 4); !s) return std::move(s).error();
  const uint32_t frame_len = u32_at(file, p + 4);
  if (auto s = need_bytes(file, p + 8, frame_len); !s) return std::move(s).error();
  header.frame = file.subspan(p + 8, frame_len);
  return header;
}

base::Result<Entry> decode_record(std::span<const std::byte> bytes,
                                  std::span<const std::string> pos_names) {
  const size_t n = bytes.size();
  if (n == 0) return Error::msg("empty buffer");
  const uint8_t sense_count = byte_at(bytes, 0);
  size_t q = 1;

  Entry entry;
  entry.reserve(sense_count);
  for (unsigned s = 0; s < sense_count; ++s) {
    if (q + 1 > n) return Error::msg("truncated record");
    const uint8_t pos_idx = byte_at(bytes, q);
    if (q + 2 > n) return Error::msg("truncated record");
    // Both header bytes of the sense are known to exist here, so a record cut right after its
    // pos_idx reports truncation even when that index is out of range.
    if (pos_idx >= pos_names.size()) {
      return Error::msg("pos_idx " + std::to_string(pos_idx) + " out of range");
    }
    const uint8_t meaning_count = byte_at(bytes, q + 1);
    q += 2;

    // The reference holds through the inner loop, since entry grows only at the start of the next
    // sense.
    Sense& sense = entry.emplace_back();
    sense.pos = pos_names[pos_idx];
    sense.meanings.reserve(meaning_count);
    for (unsigned m = 0; m < meaning_count; ++m) {
      if (q + 2 > n) return Error::msg("truncated meaning length");
      const size_t length = u16_at(bytes, q);
      // With q = 10 and length 5 the text is bytes 12 to 16, so n must be at least 17, which is
      // also the next q.
      if (q + 2 + length > n) return Error::msg("truncated meaning bytes");
      auto text = base::utf8_view(bytes.subspan(q + 2, length));
      if (!text) return std::move(text).error().context("bad utf8 in meaning");
      sense.meanings.emplace_back(*text);
      q += 2 + length;
    }
  }
  return entry;
}

}  // namespace vlm::format
