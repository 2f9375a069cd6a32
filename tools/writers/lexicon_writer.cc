/*
 * Turns dictionary data into little-endian byte layouts in which every variable-length part is
 * preceded by its count or length. Records are first gathered by repeated append_record calls into
 * one uncompressed area, which encode_glosses_bin then compresses as a whole behind a header;
 * encode_multi_index builds its own output separately. Limits are checked before a value is
 * narrowed, because the put helpers drop high bits silently.
 */
#include "tools/writers/lexicon_writer.h"

#include <zstd.h>

#include <limits>
#include <memory>

namespace vlm::tools {

namespace {

using base::Error;

// Keeps only the low 8 bits, so 256 would be written as 0; callers check counts first.
void put_u8(std::vector<std::byte>& out, size_t v) { out.push_back(static_cast<std::byte>(v)); }

void put_u16(std::vector<std::byte>& out, size_t v) {
  put_u8(out, v & 0xFF);
  put_u8(out, (v >> 8) & 0xFF);
}

// Low byte first: 0x01020304 becomes 04 03 02 01.
void put_u32(std::vector<std::byte>& out, uint64_t v) {
  for (int shift = 0; shift < 32; shift += 8) put_u8(out, (v >> shift) & 0xFF);
}

// Adds neither length nor terminator, so a reader depends on a length written earlier or a fixed
// size.
void put_text(std::vector<std::byte>& out, std::string_view text) {
  const auto* p = reinterpret_cast<const std::byte*>(text.data());
  out.insert(out.end(), p, p + text.size());
}

struct CCtxFree {
  void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
};

Error zstd_error(size_t code) {
  return Error::msg(std::string("zstd: ") + ZSTD_getErrorName(code));
}

}  // namespace

base::Status append_record(std::vector<std::byte>& area, const std::vector<RecordSense>& senses) {
  // Check everything first so that a refused record leaves the area as it was.
  if (senses.size() > 255) return Error::msg("record has more than 255 senses");
  for (const RecordSense& sense : senses) {
    if (sense.meanings.size() > 255) return Error::msg("sense has more than 255 meanings");
    for (const std::string& meaning : sense.meanings) {
      if (meaning.size() > 0xFFFF) return Error::msg("meaning longer than 65535 bytes");
    }
  }
  // One sense with pos_idx 2 and the meaning "cat" gives 01 02 01 03 00 63 61 74. An empty list of
  // senses still gives one zero byte.
  put_u8(area, senses.size());
  for (const RecordSense& sense : senses) {
    put_u8(area, sense.pos_idx);
    put_u8(area, sense.meanings.size());
    for (const std::string& meaning : sense.meanings) {
      put_u16(area, meaning.size());
      put_text(area, meaning);
    }
  }
  return {};
}

base::Result<std::vector<std::byte>> encode_glosses_bin(const std::vector<std::string>& pos_names,
                                                        const std::vector<std::byte>& area,
                                                        int level) {
  if (pos_names.size() > 255) return Error::msg("more than 255 part-of-speech names");
  for (const std::string& name : pos_names) {
    if (name.size() > 255) return Error::msg("part-of-speech name longer than 255 bytes");
  }
  if (area.size() > std::numeric_limits<uint32_t>::max()) {
    return Error::msg("record area larger than 4 GiB");
  }

  std::unique_ptr<ZSTD_CCtx, CCtxFree> cctx(ZSTD_createCCtx());
  if (!cctx) return Error::msg("zstd: cannot create a compression context");
  const std::pair<ZSTD_cParameter, int> params[] = {
      {ZSTD_c_compressionLevel, level},
      {ZSTD_c_contentSizeFlag, 1},
      {ZSTD_c_checksumFlag, 0},
      {ZSTD_c_dictIDFlag, 0},
  };
  for (auto [param, value] : params) {
    if (size_t r = ZSTD_CCtx_setParameter(cctx.get(), param, value); ZSTD_isError(r)) {
      return zstd_error(r);
    }
  }
  if (size_t r = ZSTD_CCtx_setPledgedSrcSize(cctx.get(), area.size()); ZSTD_isError(r)) {
    return zstd_error(r);
  }
  // ZSTD_compressBound gives the worst-case size, so even incompressible input fits in a single
  // call.
  std::vector<std::byte> frame(ZSTD_compressBound(area.size()));
  const size_t frame_len =
      ZSTD_compress2(cctx.get(), frame.data(), frame.size(), area.data(), area.size());
  // The returned size_t is either a length or an error code, so it must be tested before it is
  // used to resize.
  if (ZSTD_isError(frame_len)) return zstd_error(frame_len);
  frame.resize(frame_len);

  std::vector<std::byte> out;
  put_text(out, "VLMB");
  put_u8(out, 1);
  put_u8(out, pos_names.size());
  for (const std::string& name : pos_names) {
    put_u8(out, name.size());
    put_text(out, name);
  }
  // The uncompressed size comes first, then the compressed one. With the single name "n" these
  // start at offset 8 and the frame at 16.
  put_u32(out, area.size());
  put_u32(out, frame.size());
  out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

base::Result<std::vector<std::byte>> encode_multi_index(
    const std::vector<std::vector<uint32_t>>& entries) {
  if (entries.size() > std::numeric_limits<uint32_t>::max()) {
    return Error::msg("more than 2^32 - 1 multi-index entries");
  }
  std::vector<std::byte> out;
  put_text(out, "VLMM");
  put_u8(out, 1);
  put_u32(out, entries.size());
  for (const std::vector<uint32_t>& ids : entries) {
    // Failing midway is harmless, as the partial output is local and dropped. An empty entry is
    // kept as a zero count, so positions still match the input.
    if (ids.size() > 255) return Error::msg("multi-index entry with more than 255 ids");
    put_u8(out, ids.size());
    for (uint32_t id : ids) put_u32(out, id);
  }
  return out;
}

}  // namespace vlm::tools
