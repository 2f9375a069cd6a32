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

namespace detail {
// Where the parts of one node lie, as far as a walk needs them; private to
// the reader. A node the reader cannot place inside the map reads as a
// non-final node without transitions.
struct Node {
  uint64_t bottom = 0;  // lowest byte of the node
  uint64_t top = 0;     // many transitions: one past the highest input byte
  uint16_t count = 0;   // transitions, 0 to 256
  uint8_t kind = 0;
  uint8_t input = 0;  // the one input byte of a one-transition node
  uint8_t delta_width = 0;
  uint8_t output_width = 0;
  bool final = false;
};
}  // namespace detail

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
  // All keys when `match_all` is set, else the keys that begin with `prefix`.
  KeyStream(const TransducerMap& map, std::string_view prefix, bool match_all);

  // The next key with its value, or none once the stream is exhausted (and on
  // every later call).
  std::optional<KeyValue> next();

 private:
  // A node on the path to the current key and the next transition to take.
  struct Frame {
    detail::Node node;
    uint64_t sum;    // outputs along the path to the node
    uint32_t depth;  // length of the path to the node
    uint16_t next;
  };
  const TransducerMap* map_;
  size_t base_ = 0;  // the prefix's length; the walk never goes above it
  std::string key_;  // grow-only buffer; the current key is its first bytes
  std::vector<Frame> frames_;
  std::optional<uint64_t> first_;  // the value of the prefix itself, not yet given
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
