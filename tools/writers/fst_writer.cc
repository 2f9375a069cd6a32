#include "tools/writers/fst_writer.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/utf8.h"

namespace vlm::tools {
namespace {

// Input bytes that fall-through and one-transition nodes name by number.
constexpr std::string_view kCommonInputs =
    "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";

// The number (1 to 63) of each byte in the common-input table, 0 for the rest.
constexpr std::array<uint8_t, 256> kCommonNumber = [] {
  std::array<uint8_t, 256> number{};
  for (size_t i = 0; i < kCommonInputs.size(); ++i)
    number[uint8_t(kCommonInputs[i])] = uint8_t(i + 1);
  return number;
}();

// Registry slots hold an address in the low bits and a hash tag above it.
constexpr unsigned kAddressBits = 40;
constexpr uint64_t kAddressMask = (uint64_t{1} << kAddressBits) - 1;

struct Arc {
  uint64_t output;
  uint64_t target;  // address, set once the target is frozen
  uint8_t input;
  bool operator==(const Arc&) const = default;
};

struct Node {
  std::vector<Arc> arcs;  // ascending inputs
  uint64_t final_output = 0;
  bool final = false;

  void reset() {
    arcs.clear();  // keeps the capacity for the next key
    final_output = 0;
    final = false;
  }
  bool is_empty_final() const { return arcs.empty() && final && final_output == 0; }
  bool operator==(const Node&) const = default;
};

uint64_t mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0xbf58476d1ce4e5b9;
  return h ^ (h >> 31);
}

uint64_t hash_of(const Node& n) {
  uint64_t h = mix(n.final ? 0x9e3779b97f4a7c15 : 0x94d049bb133111eb, n.final_output);
  for (const Arc& a : n.arcs) h = mix(mix(h, a.target << 8 | a.input), a.output);
  h ^= h >> 29;
  h *= 0x94d049bb133111eb;
  return h ^ (h >> 32);
}

unsigned width_of(uint64_t v) { return unsigned(std::bit_width(v) + 7) / 8; }

std::string quoted(std::string_view key) {
  const bool text = base::is_valid_utf8(key);
  std::string s = "\"";
  for (const char ch : key) {
    const auto c = uint8_t(ch);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += ch;
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && !text)) {
      constexpr char kHex[] = "0123456789abcdef";
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 15];
    } else {
      s += ch;
    }
  }
  return s + '"';
}

struct CrcTables {
  uint32_t t[8][256];
};

constexpr CrcTables make_crc_tables() {
  CrcTables tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (c & 1 ? 0x82F63B78u : 0);
    tables.t[0][i] = c;
  }
  for (int k = 1; k < 8; ++k)
    for (int i = 0; i < 256; ++i)
      tables.t[k][i] = (tables.t[k - 1][i] >> 8) ^ tables.t[0][tables.t[k - 1][i] & 0xFF];
  return tables;
}

constexpr CrcTables kCrc = make_crc_tables();

uint32_t crc32c(std::span<const std::byte> bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  uint32_t c = ~0u;
  for (; n >= 8; p += 8, n -= 8) {  // eight bytes a step
    const uint32_t lo =
        c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    const uint32_t hi =
        uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
    c = kCrc.t[7][lo & 0xFF] ^ kCrc.t[6][(lo >> 8) & 0xFF] ^ kCrc.t[5][(lo >> 16) & 0xFF] ^
        kCrc.t[4][lo >> 24] ^ kCrc.t[3][hi & 0xFF] ^ kCrc.t[2][(hi >> 8) & 0xFF] ^
        kCrc.t[1][(hi >> 16) & 0xFF] ^ kCrc.t[0][hi >> 24];
  }
  for (; n > 0; ++p, --n) c = kCrc.t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}

}  // namespace

uint32_t masked_crc32c(std::span<const std::byte> bytes) {
  const uint32_t c = crc32c(bytes);
  return ((c >> 15) | (c << 17)) + 0xa282ead8u;
}

// The incremental construction of the minimal automaton: the nodes on the
// path of the last key stay open; when a new key leaves that path, the nodes
// below the point where it leaves can gain nothing more and are frozen,
// deepest first. A frozen node equal to one already written (same finality,
// final output and transitions to the same addresses) is replaced by it, so
// every distinct node is written once.
struct FstWriter::Impl {
  std::vector<std::byte> out = std::vector<std::byte>(16);
  std::vector<Node> path = std::vector<Node>(1);  // path[j]: open node at depth j of `last`
  std::string last;
  uint64_t count = 0;
  bool finished = false;
  std::vector<uint64_t> slots = std::vector<uint64_t>(size_t{1} << 16);
  size_t used = 0;
  Node scratch;

  Impl() { out[0] = std::byte{3}; }  // version 3, type 0

  base::Status add(std::string_view key, uint64_t value);
  std::vector<std::byte> finish();

  void freeze_deeper_than(size_t depth);
  uint64_t freeze(const Node& n);
  uint64_t write(const Node& n);
  void read_back(uint64_t addr, Node& n) const;
  void grow();

  void put(uint8_t b) { out.push_back(std::byte{b}); }
  void put_uint(uint64_t v, unsigned width) {
    for (unsigned i = 0; i < width; ++i) put(uint8_t(v >> (8 * i)));
  }
  uint64_t get_uint(uint64_t pos, unsigned width) const {
    uint64_t v = 0;
    for (unsigned i = width; i-- > 0;) v = v << 8 | std::to_integer<uint64_t>(out[pos + i]);
    return v;
  }
};

base::Status FstWriter::Impl::add(std::string_view key, uint64_t value) {
  if (finished) return base::Error::msg("FST writer: key " + quoted(key) + " added after finish");
  if (count > 0 && key <= last) {
    if (key == last) return base::Error::msg("FST writer: key " + quoted(key) + " is repeated");
    return base::Error::msg("FST writer: key " + quoted(key) +
                            " is out of order: it comes before " + quoted(last));
  }
  const size_t prefix =
      size_t(std::mismatch(key.begin(), key.end(), last.begin(), last.end()).first - key.begin());
  freeze_deeper_than(prefix);

  // Along the shared path each transition keeps what the new value has in
  // common with it; the rest moves down, onto everything below.
  for (size_t j = 0; j < prefix; ++j) {
    Arc& arc = path[j].arcs.back();
    if (arc.output == 0) continue;
    const uint64_t common = std::min(arc.output, value);
    const uint64_t rest = arc.output - common;
    arc.output = common;
    value -= common;
    if (rest == 0) continue;
    Node& below = path[j + 1];
    for (Arc& a : below.arcs) a.output += rest;
    if (below.final) below.final_output += rest;
  }

  if (path.size() <= key.size()) path.resize(key.size() + 1);
  if (key.size() == prefix) {  // only the empty key, as the first one
    path[0].final = true;
    path[0].final_output = value;
  } else {
    path[prefix].arcs.push_back({value, 0, uint8_t(key[prefix])});
    for (size_t j = prefix + 1; j <= key.size(); ++j) {
      path[j].reset();
      if (j < key.size()) path[j].arcs.push_back({0, 0, uint8_t(key[j])});
    }
    path[key.size()].final = true;
  }
  last.assign(key);
  ++count;
  return {};
}

void FstWriter::Impl::freeze_deeper_than(size_t depth) {
  for (size_t j = last.size(); j > depth; --j) path[j - 1].arcs.back().target = freeze(path[j]);
}

uint64_t FstWriter::Impl::freeze(const Node& n) {
  if (n.is_empty_final()) return 0;
  const uint64_t h = hash_of(n);
  const uint64_t tag = h >> kAddressBits;
  size_t i = h & (slots.size() - 1);
  for (; slots[i] != 0; i = (i + 1) & (slots.size() - 1)) {
    if (slots[i] >> kAddressBits != tag) continue;
    read_back(slots[i] & kAddressMask, scratch);
    if (scratch == n) return slots[i] & kAddressMask;
  }
  const uint64_t addr = write(n);
  if (addr > kAddressMask) return addr;  // beyond what a slot holds: stored, not shared
  slots[i] = tag << kAddressBits | addr;
  if (++used * 10 > slots.size() * 7) grow();
  return addr;
}

void FstWriter::Impl::grow() {
  std::vector<uint64_t> old(slots.size() * 2);
  old.swap(slots);
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    read_back(slot & kAddressMask, scratch);
    size_t i = hash_of(scratch) & (slots.size() - 1);
    while (slots[i] != 0) i = (i + 1) & (slots.size() - 1);
    slots[i] = slot;
  }
}

// Writes the node at the end of the output and gives its address. Targets
// lie below, so a delta is the distance down from the node's bottom.
uint64_t FstWriter::Impl::write(const Node& n) {
  const uint64_t bottom = out.size();
  const auto delta = [bottom](const Arc& a) { return a.target == 0 ? 0 : bottom - a.target; };
  if (n.arcs.size() == 1 && !n.final) {
    const Arc& a = n.arcs[0];
    const uint8_t k = kCommonNumber[a.input];
    if (a.output == 0 && a.target != 0 && a.target + 1 == bottom) {  // fall-through
      if (k == 0) put(a.input);
      put(uint8_t(0xC0 | k));
    } else {
      const unsigned t = std::max(1u, width_of(delta(a))), o = width_of(a.output);
      put_uint(a.output, o);
      put_uint(delta(a), t);
      put(uint8_t(t << 4 | o));
      if (k == 0) put(a.input);
      put(uint8_t(0x80 | k));
    }
    return out.size() - 1;
  }

  const size_t count = n.arcs.size();
  unsigned t = 1, o = n.final ? width_of(n.final_output) : 0;
  for (const Arc& a : n.arcs) {
    t = std::max(t, width_of(delta(a)));
    o = std::max(o, width_of(a.output));
  }
  if (n.final) put_uint(n.final_output, o);
  for (size_t i = count; i-- > 0;) put_uint(n.arcs[i].output, o);
  for (size_t i = count; i-- > 0;) put_uint(delta(n.arcs[i]), t);
  for (size_t i = count; i-- > 0;) put(n.arcs[i].input);
  if (count > 32) {
    std::array<uint8_t, 256> index;
    index.fill(255);
    for (size_t i = 0; i < count; ++i) index[n.arcs[i].input] = uint8_t(i);
    for (const uint8_t b : index) put(b);
  }
  put(uint8_t(t << 4 | o));
  const bool count_byte = count == 0 || count > 63;
  if (count_byte) put(uint8_t(count == 256 ? 1 : count));
  put(uint8_t((n.final ? 0x40 : 0) | (count_byte ? 0 : count)));
  return out.size() - 1;
}

// Decodes a node this writer wrote; the registry compares by content.
void FstWriter::Impl::read_back(uint64_t addr, Node& n) const {
  n.reset();
  const auto byte = [this](uint64_t pos) { return std::to_integer<uint8_t>(out[pos]); };
  const uint8_t state = byte(addr);
  const unsigned k = state & 0x3F;
  const uint64_t stored_input = k == 0 ? 1 : 0;
  const uint8_t input = k != 0 ? uint8_t(kCommonInputs[k - 1]) : byte(addr - 1);
  const auto target = [](uint64_t bottom, uint64_t d) { return d == 0 ? 0 : bottom - d; };
  if (state >> 6 == 3) {
    n.arcs.push_back({0, addr - stored_input - 1, input});
    return;
  }
  if (state >> 6 == 2) {
    const uint8_t size = byte(addr - 1 - stored_input);
    const unsigned t = size >> 4, o = size & 0x0F;
    const uint64_t bottom = addr - stored_input - 1 - t - o;
    n.arcs.push_back({get_uint(bottom, o), target(bottom, get_uint(bottom + o, t)), input});
    return;
  }
  n.final = (state & 0x40) != 0;
  uint64_t count = k, size_at = addr - 1;
  if (k == 0) {
    count = byte(addr - 1) == 1 ? 256 : byte(addr - 1);
    size_at = addr - 2;
  }
  const unsigned t = byte(size_at) >> 4, o = byte(size_at) & 0x0F;
  const uint64_t top = size_at - (count > 32 ? 256 : 0);
  const uint64_t bottom = top - count * (1 + t + o) - (n.final ? o : 0);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t d = get_uint(top - count - (i + 1) * t, t);
    n.arcs.push_back(
        {get_uint(top - count * (1 + t) - (i + 1) * o, o), target(bottom, d), byte(top - 1 - i)});
  }
  if (n.final) n.final_output = get_uint(bottom, o);
}

std::vector<std::byte> FstWriter::Impl::finish() {
  if (finished) return {};
  finished = true;
  freeze_deeper_than(0);
  // The root is written last, even when empty (a map without keys); a root
  // that is the empty final node leaves the 36-byte file of the empty key.
  const uint64_t root = path[0].is_empty_final() ? 0 : write(path[0]);
  put_uint(count, 8);
  put_uint(root, 8);
  put_uint(masked_crc32c(out), 4);
  slots = {};
  path = {};
  return std::move(out);
}

FstWriter::FstWriter() : impl_(std::make_unique<Impl>()) {}
FstWriter::~FstWriter() = default;
FstWriter::FstWriter(FstWriter&&) noexcept = default;
FstWriter& FstWriter::operator=(FstWriter&&) noexcept = default;

base::Status FstWriter::add(std::string_view key, uint64_t value) { return impl_->add(key, value); }

std::vector<std::byte> FstWriter::finish() { return impl_->finish(); }

base::Result<std::vector<std::byte>> build_fst(
    const std::vector<std::pair<std::string, uint64_t>>& sorted_keys) {
  FstWriter writer;
  for (const auto& [key, value] : sorted_keys) {
    if (base::Status s = writer.add(key, value); !s) return std::move(s).error();
  }
  return writer.finish();
}

}  // namespace vlm::tools
