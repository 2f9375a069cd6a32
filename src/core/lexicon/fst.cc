#include "core/lexicon/fst.h"

#include <bit>
#include <cstring>

namespace vlm::lexicon {
namespace {

using detail::Node;

// The input bytes that a fall-through or one-transition node names by number
// (1 to 63) instead of storing them.
constexpr char kCommonInputs[] = "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";
static_assert(sizeof kCommonInputs == 64);

// kNone is the empty final node when final, else a node that could not be
// placed inside the map (treated as having no transitions).
enum Kind : uint8_t { kNone, kFallThrough, kOne, kMany };

// A target address that no node has: it decodes like a broken node.
constexpr uint64_t kNowhere = UINT64_MAX;

struct Bytes {
  const uint8_t* p;
  uint64_t size;
  bool indexed;  // version 2 and later: many-transition nodes over 32 carry an input index
};

Bytes bytes_of(std::span<const std::byte> bytes, uint64_t version) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), version >= 2};
}

// The decoding steps below run once per key byte; forcing them into their
// callers lets the compiler drop the work a caller does not use.

constexpr uint64_t kWidthMask[9] = {0,           0xFF,         0xFFFF,         0xFFFFFF,
                                    0xFFFFFFFF,  0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF,
                                    ~uint64_t{0}};

// A packed integer of `width` (0 to 8) bytes at `pos`; the caller has checked
// that the bytes lie inside the map.
[[gnu::always_inline]] inline uint64_t read_uint(const Bytes& b, uint64_t pos, unsigned width) {
  if constexpr (std::endian::native == std::endian::little) {
    if (pos + 8 <= b.size) {  // one load, as long as it stays inside the map
      uint64_t v;
      std::memcpy(&v, b.p + pos, 8);
      return v & kWidthMask[width];
    }
  }
  uint64_t v = 0;
  for (unsigned i = width; i-- > 0;) v = v << 8 | b.p[pos + i];
  return v;
}

// Places the node whose state byte is at `addr`. Every later read of the
// node's fields lies between its bottom and `addr`, so a node that would
// reach below offset 0 or past the map's end is refused here, once.
[[gnu::always_inline]] inline Node decode(const Bytes& b, uint64_t addr) {
  Node n;
  if (addr == 0) {
    n.final = true;
    return n;
  }
  if (addr >= b.size) return n;
  const uint8_t state = b.p[addr];
  const unsigned k = state & 0x3F;
  const uint64_t stored_input = k == 0 ? 1 : 0;
  switch (state >> 6) {
    case 3:  // fall-through: its target lies directly below its bottom
      if (addr < stored_input + 1) return n;
      n.kind = kFallThrough;
      n.count = 1;
      n.bottom = addr - stored_input;
      n.input = k != 0 ? uint8_t(kCommonInputs[k - 1]) : b.p[addr - 1];
      return n;
    case 2: {
      if (addr < stored_input + 1) return n;
      const uint8_t size = b.p[addr - 1 - stored_input];
      const unsigned t = size >> 4, o = size & 0x0F;
      const uint64_t span = stored_input + 1 + t + o;
      if (t == 0 || t > 8 || o > 8 || addr < span) return n;
      n.kind = kOne;
      n.count = 1;
      n.bottom = addr - span;
      n.input = k != 0 ? uint8_t(kCommonInputs[k - 1]) : b.p[addr - 1];
      n.delta_width = uint8_t(t);
      n.output_width = uint8_t(o);
      return n;
    }
    default: {
      const bool final = (state & 0x40) != 0;
      uint64_t count = k;
      uint64_t size_at = addr - 1;
      if (k == 0) {
        if (addr < 2) return n;
        count = b.p[addr - 1] == 1 ? 256 : b.p[addr - 1];  // no node uses a count byte for one
        size_at = addr - 2;
      }
      const uint8_t size = b.p[size_at];
      const unsigned t = size >> 4, o = size & 0x0F;
      if (o > 8 || (count > 0 && (t == 0 || t > 8))) return n;
      const uint64_t index = b.indexed && count > 32 ? 256 : 0;
      const uint64_t below = index + count * (1 + t + o) + (final ? o : 0);
      if (size_at < below) return n;
      n.kind = kMany;
      n.count = uint16_t(count);
      n.top = size_at - index;
      n.bottom = size_at - below;
      n.delta_width = uint8_t(t);
      n.output_width = uint8_t(o);
      n.final = final;
      return n;
    }
  }
}

[[gnu::always_inline]] inline uint64_t final_output(const Bytes& b, const Node& n) {
  return n.kind == kMany && n.final ? read_uint(b, n.bottom, n.output_width) : 0;
}

// The number of the transition on `input`, or -1.
[[gnu::always_inline]] inline int find(const Bytes& b, const Node& n, uint8_t input) {
  if (n.kind == kFallThrough || n.kind == kOne) return n.input == input ? 0 : -1;
  if (n.kind != kMany) return -1;
  if (b.indexed && n.count > 32) {
    const unsigned i = b.p[n.top + input];
    return i < n.count ? int(i) : -1;
  }
  // Transition i's input lies at top - 1 - i.
  const uint8_t* lowest = b.p + (n.top - n.count);
  const auto* hit = static_cast<const uint8_t*>(std::memchr(lowest, input, n.count));
  return hit ? int(n.top - 1 - uint64_t(hit - b.p)) : -1;
}

[[gnu::always_inline]] inline uint8_t input_of(const Bytes& b, const Node& n, unsigned i) {
  return n.kind == kMany ? b.p[n.top - 1 - i] : n.input;
}

struct Step {
  uint64_t output;
  uint64_t target;
};

[[gnu::always_inline]] inline uint64_t target_of(uint64_t bottom, uint64_t delta) {
  if (delta == 0) return 0;
  return delta <= bottom ? bottom - delta : kNowhere;
}

// Transition `i` (below the node's count) of a node with transitions.
[[gnu::always_inline]] inline Step step(const Bytes& b, const Node& n, unsigned i) {
  const unsigned t = n.delta_width, o = n.output_width;
  switch (n.kind) {
    case kFallThrough:
      return {0, n.bottom - 1};
    case kOne:
      return {read_uint(b, n.bottom, o), target_of(n.bottom, read_uint(b, n.bottom + o, t))};
    default: {
      const uint64_t deltas = n.top - n.count;
      const uint64_t outputs = deltas - uint64_t{n.count} * t;
      return {read_uint(b, outputs - uint64_t{i + 1} * o, o),
              target_of(n.bottom, read_uint(b, deltas - uint64_t{i + 1} * t, t))};
    }
  }
}

// One step of a lookup: from the node at `addr` along its transition on
// `input`, adding the output to `sum`. False when there is no such
// transition. The same decoding as `decode`, `find` and `step`, fused so that
// a lookup reads only what the step needs.
[[gnu::always_inline]] inline bool follow(const Bytes& b, uint64_t& addr, uint8_t input,
                                          uint64_t& sum) {
  const uint64_t a = addr;
  if (a == 0 || a >= b.size) return false;
  const uint8_t state = b.p[a];
  const unsigned k = state & 0x3F;
  const uint64_t stored_input = k == 0 ? 1 : 0;
  if (state >= 0x80) {  // one transition
    if (a < stored_input + 1) return false;
    if ((k != 0 ? uint8_t(kCommonInputs[k - 1]) : b.p[a - 1]) != input) return false;
    if (state >= 0xC0) {  // falls through to the node below
      addr = a - stored_input - 1;
      return true;
    }
    const uint8_t size = b.p[a - 1 - stored_input];
    const unsigned t = size >> 4, o = size & 0x0F;
    const uint64_t span = stored_input + 1 + t + o;
    if (t == 0 || t > 8 || o > 8 || a < span) return false;
    const uint64_t bottom = a - span;
    sum += read_uint(b, bottom, o);
    addr = target_of(bottom, read_uint(b, bottom + o, t));
    return true;
  }
  const Node n = decode(b, a);
  const int i = find(b, n, input);
  if (i < 0) return false;
  const Step s = step(b, n, unsigned(i));
  sum += s.output;
  addr = s.target;
  return true;
}

uint64_t read_u64(std::span<const std::byte> bytes, size_t pos) {
  uint64_t v = 0;
  for (size_t i = 8; i-- > 0;) v = v << 8 | std::to_integer<uint64_t>(bytes[pos + i]);
  return v;
}

}  // namespace

base::Result<TransducerMap> open_index(std::span<const std::byte> bytes) {
  const auto fail = [] { return base::Error::msg("FST error"); };
  const size_t size = bytes.size();
  if (size < 36) return fail();
  TransducerMap map;
  map.version_ = read_u64(bytes, 0);
  if (map.version_ < 1 || map.version_ > 3) return fail();
  size_t end = size;
  if (map.version_ == 3) {
    map.checksum_ = uint32_t(read_u64(bytes, size - 8) >> 32);
    end -= 4;
  }
  map.root_ = read_u64(bytes, end - 8);
  map.key_count_ = read_u64(bytes, end - 16);
  if (map.root_ == 0 && !(map.version_ == 3 && size == 36)) return fail();
  map.bytes_ = bytes;
  return map;
}

std::optional<uint64_t> get(const TransducerMap& map, std::string_view key) {
  const Bytes b = bytes_of(map.bytes_, map.version_);
  if (b.size == 0) return std::nullopt;  // an unopened map holds nothing
  uint64_t addr = map.root_, sum = 0;
  for (const char c : key) {
    if (!follow(b, addr, uint8_t(c), sum)) return std::nullopt;
  }
  const Node n = decode(b, addr);
  if (!n.final) return std::nullopt;
  return sum + final_output(b, n);
}

uint64_t len(const TransducerMap& map) { return map.key_count_; }

KeyStream::KeyStream(const TransducerMap& map, std::string_view prefix, bool match_all)
    : map_(&map) {
  frames_.reserve(32);
  if (match_all) prefix = {};
  // The keys below the prefix form the subtree of the prefix's node, so the
  // walk starts there and never sees a path that left the prefix.
  const Bytes b = bytes_of(map.bytes_, map.version_);
  if (b.size == 0) return;  // an unopened map holds nothing
  uint64_t addr = map.root_, sum = 0;
  for (const char c : prefix) {
    if (!follow(b, addr, uint8_t(c), sum)) return;
  }
  const Node n = decode(b, addr);
  key_.assign(prefix);
  key_.resize(prefix.size() + 32);
  base_ = prefix.size();
  if (n.final) first_ = sum + final_output(b, n);
  if (n.count > 0) frames_.push_back({n, sum, uint32_t(base_), 0});
}

std::optional<KeyValue> KeyStream::next() {
  if (first_) {
    const uint64_t value = *first_;
    first_.reset();
    return KeyValue{std::string_view(key_.data(), base_), value};
  }
  const Bytes b = bytes_of(map_->bytes_, map_->version_);
  while (!frames_.empty()) {
    Frame& top = frames_.back();
    if (top.next >= top.node.count) {
      frames_.pop_back();
      continue;
    }
    Node node = top.node;
    unsigned i = top.next++;
    uint64_t sum = top.sum;
    uint32_t depth = top.depth;
    if (top.next >= node.count) frames_.pop_back();  // nothing left to come back for
    // Descend from here: only a node with transitions still to take gets a
    // frame, so a chain of single transitions runs without the stack.
    char* key = key_.data();  // a char store may alias anything: keep the buffer local
    size_t room = key_.size();
    for (;;) {
      const Step s = step(b, node, i);
      if (depth >= room) {
        key_.resize(room * 2);
        key = key_.data();
        room = key_.size();
      }
      key[depth] = char(input_of(b, node, i));
      sum += s.output;
      ++depth;
      node = decode(b, s.target);
      if (node.final) {  // its transitions come after it
        if (node.count > 0) frames_.push_back({node, sum, depth, 0});
        return KeyValue{std::string_view(key_.data(), depth), sum + final_output(b, node)};
      }
      if (node.count == 0) break;
      if (node.count > 1) frames_.push_back({node, sum, depth, 1});
      i = 0;
    }
  }
  return std::nullopt;
}

KeyStream stream(const TransducerMap& map) { return KeyStream(map, {}, true); }

KeyStream prefix_stream(const TransducerMap& map, std::string_view prefix) {
  return KeyStream(map, prefix, false);
}

std::optional<KeyValue> next(KeyStream& stream) { return stream.next(); }

}  // namespace vlm::lexicon
