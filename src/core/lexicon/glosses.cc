/*
 * Turns the two glossary files into an in-memory store and answers exact and prefix queries on it.
 * Loading opens the index, parses the header, inflates the record area and checks its size,
 * stopping at the first failure. An exact lookup takes a byte offset from the index and decodes
 * the record that starts there; a prefix search walks the index alone and does not touch the
 * records.
 */
#include "core/lexicon/glosses.h"

#include <zstd.h>

#include <memory>
#include <utility>

#include "base/utf8.h"

namespace vlm::lexicon {

namespace {

using base::Error;

struct DCtxFree {
  void operator()(ZSTD_DCtx* dctx) const { ZSTD_freeDCtx(dctx); }
};

Error zstd_error(size_t code) {
  return Error::msg(std::string("zstd: ") + ZSTD_getErrorName(code));
}

// One-shot decompression into a buffer that cannot grow past `capacity`, so
// content longer than stated fails inside zstd. The context is freed on
// every path.
base::Result<std::vector<std::byte>> decompress(std::span<const std::byte> frame, size_t capacity) {
  std::unique_ptr<ZSTD_DCtx, DCtxFree> dctx(ZSTD_createDCtx());
  if (!dctx) return Error::msg("zstd: cannot create a decompression context");
  // A null dictionary of size 0 selects decoding without a dictionary.
  if (size_t r = ZSTD_DCtx_loadDictionary(dctx.get(), nullptr, 0); ZSTD_isError(r)) {
    return zstd_error(r);
  }
  std::vector<std::byte> buffer(capacity);
  const size_t size =
      ZSTD_decompressDCtx(dctx.get(), buffer.data(), capacity, frame.data(), frame.size());
  if (ZSTD_isError(size)) return zstd_error(size);
  // The content may be shorter than the capacity; shrinking to what zstd wrote lets the caller
  // notice that.
  buffer.resize(size);
  return buffer;
}

}  // namespace

base::Result<Glosses> load_glosses(std::span<const std::byte> fst_bytes,
                                   std::span<const std::byte> bin_bytes) {
  auto index = open_index(fst_bytes);
  if (!index) return Error::msg("invalid fst: " + index.error().message());
  auto header = format::parse_glosses_header(bin_bytes);
  if (!header) return std::move(header).error().context("parsing glosses.bin header");

  auto records = decompress(header->frame, header->plain_size);
  if (!records) return std::move(records).error().context("decompressing glosses.bin");
  // Only a short record area gets here, since a longer one has already failed for want of room:
  // with plain_size 100, a frame of 90 bytes reports "expected 100, got 90".
  if (records->size() != header->plain_size) {
    return Error::msg("plain size mismatch: expected " + std::to_string(header->plain_size) +
                      ", got " + std::to_string(records->size()));
  }

  Glosses glosses;
  glosses.index = std::move(*index);
  glosses.pos_names.assign(header->pos_names.begin(), header->pos_names.end());
  glosses.records = std::move(*records);
  return glosses;
}

std::optional<format::Entry> glosses_get(const Glosses& glosses, std::string_view word) {
  const std::optional<uint64_t> offset = get(glosses.index, word);
  // An offset equal to the size passes, as subspan then gives an empty span; a larger one would be
  // undefined behaviour.
  if (!offset || *offset > glosses.records.size()) return std::nullopt;
  auto entry =
      format::decode_record(std::span(glosses.records).subspan(*offset), glosses.pos_names);
  if (!entry) return std::nullopt;
  return std::move(*entry);
}

std::vector<Match> glosses_prefix_search(const Glosses& glosses, std::string_view query,
                                         size_t limit) {
  std::vector<Match> matches;
  if (query.empty()) return matches;
  matches.reserve(limit);
  KeyStream keys = prefix_stream(glosses.index, query);
  // Skipped keys do not count towards the limit, so the walk goes on past them.
  while (std::optional<KeyValue> kv = next(keys)) {
    if (base::is_valid_utf8(kv->key)) matches.push_back(Match{std::string(kv->key)});
    if (matches.size() >= limit) break;
  }
  return matches;
}

}  // namespace vlm::lexicon
