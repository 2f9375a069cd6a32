// Reader of finite-state-transducer maps: an acyclic automaton over bytes
// that holds distinct byte-string keys in byte order, each with an unsigned
// 64-bit value. Versions 1 to 3 of the format are read in place.
//
// Opening checks only the length, the version and the footer's root address;
// the node bytes are trusted build inputs, yet no read ever leaves the map's
// bytes: a broken node gives a wrong or absent result, never a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vlm::lexicon {

// An opened map. Borrows the file's bytes, which must outlive it (the
// embedded files live as long as the program). Never changes after opening.
class TransducerMap {
 public:
  TransducerMap() = default;

 private:
  friend base::Result<TransducerMap> open_index(std::span<const std::byte> bytes);
  friend std::optional<uint64_t> get(const TransducerMap& map, std::string_view key);
  friend uint64_t len(const TransducerMap& map);
  friend class KeyStream;

  std::span<const std::byte> bytes_;
  uint64_t version_ = 0;
  uint64_t root_ = 0;
  uint64_t key_count_ = 0;
  uint32_t checksum_ = 0;
};

// One key of a stream; `key` is valid until the next call of `next` on the
// stream that gave it.
struct KeyValue {
  std::string_view key;
  uint64_t value;
};

// A lazy walk over the keys of one map in ascending byte order, a key before
// its extensions. Borrows the map, which must outlive it. May be dropped at
// any point.
class KeyStream {
 public:
  KeyStream(const TransducerMap& map, std::string_view prefix, bool match_all);

  // The next key with its value, or none once the stream is exhausted (and on
  // every later call).
  std::optional<KeyValue> next();

 private:
  // The walk's state is private to the reader's source.
  struct Frame;
  const TransducerMap* map_;
  std::string prefix_;
  std::string key_;
  std::vector<std::byte> frames_;  // placeholder storage, replaced by the reader
};

// Fails with "FST error" when the bytes are shorter than 36, the version is
// not 1, 2 or 3, or the root address is 0 (except in a 36-byte version-3
// file, which holds only the empty key).
base::Result<TransducerMap> open_index(std::span<const std::byte> bytes);

// The value of `key` (any bytes), or none when it is not stored.
std::optional<uint64_t> get(const TransducerMap& map, std::string_view key);

// The key count as stored in the footer.
uint64_t len(const TransducerMap& map);

// All keys.
KeyStream stream(const TransducerMap& map);
// The keys that begin with `prefix`; all keys for an empty prefix.
KeyStream prefix_stream(const TransducerMap& map, std::string_view prefix);
// Same as stream.next().
std::optional<KeyValue> next(KeyStream& stream);

}  // namespace vlm::lexicon
