// The headword store: the headword index ("glosses.fst", headword to the
// offset of its record) and the decompressed record area of "glosses.bin".
// Built once at start-up, then only read.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/lexicon/fst.h"
#include "format/glosses_file.h"

namespace vlm::lexicon {

struct Glosses {
  TransducerMap index;                 // borrows the bytes of "glosses.fst"
  std::vector<std::string> pos_names;  // owned copies of the table's names
  std::vector<std::byte> records;      // the record area, exactly plain_size bytes
};

// One headword prefix hit: an owned copy of the key, always valid UTF-8.
struct Match {
  std::string word;

  friend bool operator==(const Match&, const Match&) = default;
};

// Both spans must outlive the store (the embedded files live as long as the
// program). Errors: "invalid fst: FST error"; "parsing glosses.bin header"
// over the header error; "decompressing glosses.bin" over "zstd: NAME";
// "plain size mismatch: expected N, got M".
base::Result<Glosses> load_glosses(std::span<const std::byte> fst_bytes,
                                   std::span<const std::byte> bin_bytes);

// The entry of `word`; none when it is no headword or its record cannot be
// decoded. Never reports anything.
std::optional<format::Entry> glosses_get(const Glosses& glosses, std::string_view word);

// Up to `limit` headwords that begin with `query`, in byte order; keys that
// are not valid UTF-8 are skipped. An empty query gives nothing.
std::vector<Match> glosses_prefix_search(const Glosses& glosses, std::string_view query,
                                         size_t limit);

}  // namespace vlm::lexicon
