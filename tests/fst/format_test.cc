// The byte format read and written against fixtures built by hand.
#include <gtest/gtest.h>

#include <optional>

#include "tests/fst/fst_bytes.h"
#include "tools/writers/fst_writer.h"

namespace vlm::lexicon {
namespace {

using namespace std::string_view_literals;

const Keys kExampleKeys = {{"ab", 5}, {"ac", 7}, {"b", 2}, {"ted", 300}};

const std::vector<std::byte> kExample = bytes(
    "\x03\0\0\0\0\0\0\0"
    "\0\0\0\0\0\0\0\0"
    "\x02\x00\x00\x00\x63\x62\x11\x02"  // after "a": outputs, deltas, inputs "cb", size, state
    "\x00\x10\x92"                      // "d" from the table, to the empty final node
    "\xC2"                              // "e" falls through to the node below
    "\x2C\x01\x02\x00\x05\x00\x01\x00\x05\x74\x62\x61\x12\x03"  // root
    "\x04\0\0\0\0\0\0\0"
    "\x29\0\0\0\0\0\0\0"
    "\x39\xFE\xDF\xD1"sv);

TransducerMap open_ok(const std::vector<std::byte>& file) {
  auto map = open_index(file);
  EXPECT_TRUE(map.ok());
  return map.ok() ? *map : TransducerMap();
}

void expect_example(const TransducerMap& map) {
  EXPECT_EQ(collect(stream(map)), kExampleKeys);
  for (const auto& [key, value] : kExampleKeys) EXPECT_EQ(get(map, key), value) << key;
  for (const char* absent : {"", "a", "te", "t", "abc", "bx", "tedx", "x", "c"})
    EXPECT_EQ(get(map, absent), std::nullopt) << absent;

  const std::vector<std::pair<std::string, Keys>> prefixes = {
      {"", kExampleKeys},
      {"a", {{"ab", 5}, {"ac", 7}}},
      {"ab", {{"ab", 5}}},
      {"abc", {}},
      {"b", {{"b", 2}}},
      {"t", {{"ted", 300}}},
      {"te", {{"ted", 300}}},
      {"ted", {{"ted", 300}}},
      {"tedx", {}},
      {"x", {}},
      {"c", {}},
  };
  for (const auto& [prefix, keys] : prefixes)
    EXPECT_EQ(collect(prefix_stream(map, prefix)), keys) << prefix;
}

TEST(FstFormatTest, WorkedExampleIsWrittenByteForByte) {
  auto file = tools::build_fst(kExampleKeys);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file, kExample);
  const std::span<const std::byte> body(kExample.data(), 58);
  EXPECT_EQ(tools::masked_crc32c(body), 0xD1DFFE39u);
}

TEST(FstFormatTest, WorkedExampleReads) {
  const TransducerMap map = open_ok(kExample);
  EXPECT_EQ(len(map), 4u);
  expect_example(map);

  KeyStream s = stream(map);
  while (next(s)) {
  }
  EXPECT_EQ(next(s), std::nullopt);  // stays exhausted
  EXPECT_EQ(next(s), std::nullopt);
}

TEST(FstFormatTest, OlderFootersAndUncheckedFields) {
  for (uint64_t version : {1, 2}) {
    const auto file = as_version(kExample, version);
    ASSERT_EQ(file.size(), 58u);
    const TransducerMap map = open_ok(file);
    EXPECT_EQ(len(map), 4u);
    expect_example(map);
  }
  // A wrong key count and checksum go unnoticed; the type is never tested.
  auto file = kExample;
  file[42] = std::byte{99};
  file[60] ^= std::byte{0xFF};
  file[8] = std::byte{7};
  const TransducerMap map = open_ok(file);
  EXPECT_EQ(len(map), 99u);
  expect_example(map);
}

TEST(FstFormatTest, Opening) {
  auto with_version = [](uint64_t version) {
    auto file = kExample;
    for (int i = 0; i < 8; ++i) file[size_t(i)] = std::byte(version >> (8 * i));
    return file;
  };
  auto short35 = file(3, "", 1, 0);
  short35.pop_back();
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
    bool opens;
  };
  const Case cases[] = {
      {"35 bytes", short35, false},
      {"empty", {}, false},
      {"version 0", with_version(0), false},
      {"version 4", with_version(4), false},
      {"version 3 + 2^8", with_version(3 + 256), false},
      {"version 3, 36 bytes, root 0", file(3, "", 1, 0), true},
      {"version 3, 37 bytes, root 0", file(3, "\x01", 1, 0), false},
      {"version 2, 36 bytes, root 0", file(2, "\0\0\0\0"sv, 1, 0), false},
      {"version 1, 36 bytes, root 0", file(1, "\0\0\0\0"sv, 1, 0), false},
      {"version 1, root inside the header", file(1, "\0\0\0\0"sv, 1, 9), true},
  };
  for (const Case& c : cases) {
    auto map = open_index(c.bytes);
    ASSERT_EQ(map.ok(), c.opens) << c.name;
    if (!map.ok()) {
      EXPECT_EQ(map.error(), base::Error::msg("FST error")) << c.name;
    }
  }

  // The 36-byte file holds only the empty key.
  const TransducerMap map = open_ok(file(3, "", 1, 0));
  EXPECT_EQ(len(map), 1u);
  EXPECT_EQ(get(map, ""), 0u);
  EXPECT_EQ(get(map, "a"), std::nullopt);
  EXPECT_EQ(collect(stream(map)), (Keys{{"", 0}}));
  EXPECT_EQ(collect(prefix_stream(map, "")), (Keys{{"", 0}}));
  EXPECT_EQ(collect(prefix_stream(map, "a")), Keys{});
}

// Inputs that are not in the common-input table sit below the state byte,
// and a one-transition node may carry an output. A final node with one
// transition is a many-transition node.
TEST(FstFormatTest, StoredInputsAndFinalOutputs) {
  const Keys keys = {{"", 7}, {"a\xC3\xE4", 0x1239}};
  // Built by hand with the output split over two transitions.
  const auto by_hand = file(3,
                            "\x34\x12\x00\x12\xE4\x80"  // E4 with output 0x1234, at 21
                            "\xC3\xC0"                  // C3 falls through to 21, at 23
                            "\x07\x05\x01\x61\x11\x41"  // root: final 7, "a" with output 5
                            ""sv,
                            2, 29);
  // As the writer puts it: the whole value on the first transition.
  const auto written = file(3,
                            "\x00\x10\xE4\x80"
                            "\xC3\xC0"
                            "\x07\x00\x39\x12\x01\x61\x12\x41"sv,
                            2, 29);
  auto built = tools::build_fst(keys);
  ASSERT_TRUE(built.ok());
  EXPECT_EQ(*built, written);
  for (const auto& f : {by_hand, written}) {
    const TransducerMap map = open_ok(f);
    EXPECT_EQ(collect(stream(map)), keys);
    EXPECT_EQ(get(map, ""), 7u);
    EXPECT_EQ(get(map, "a\xC3\xE4"), 0x1239u);
    EXPECT_EQ(get(map, "a"), std::nullopt);
    EXPECT_EQ(get(map, "a\xC3"), std::nullopt);
    EXPECT_EQ(collect(prefix_stream(map, "a")), (Keys{{"a\xC3\xE4", 0x1239}}));
  }
}

// A root of n transitions on spread input bytes, transition i with output i
// to the empty final node; an input index from 33 transitions on in
// versions 2 and 3, a count byte from 64 on (1 standing for 256).
std::vector<std::byte> fan(unsigned n, uint64_t version, Keys& keys) {
  std::string inputs, outputs, deltas;
  keys.clear();
  std::string index(256, '\xFF');
  for (unsigned i = n; i-- > 0;) {
    const auto input = char(i * 256 / n);
    outputs += char(i);
    deltas += '\0';
    inputs += input;
    index[uint8_t(input)] = char(i);
  }
  for (unsigned i = 0; i < n; ++i) keys.emplace_back(std::string(1, char(i * 256 / n)), i);
  std::string nodes = outputs + deltas + inputs;
  if (version >= 2 && n > 32) nodes += index;
  nodes += '\x11';
  if (n > 63) nodes += char(n == 256 ? 1 : n);
  nodes += char(n > 63 ? 0 : n);
  return file(version, nodes, n, 16 + nodes.size() - 1);
}

TEST(FstFormatTest, ManyTransitions) {
  for (unsigned n : {2, 32, 33, 40, 63, 64, 255, 256}) {
    for (uint64_t version : {1, 2, 3}) {
      SCOPED_TRACE("n=" + std::to_string(n) + " version " + std::to_string(version));
      Keys keys;
      const auto f = fan(n, version, keys);
      const TransducerMap map = open_ok(f);
      EXPECT_EQ(collect(stream(map)), keys);
      size_t at = 0;
      for (unsigned b = 0; b < 256; ++b) {
        const std::string key(1, char(b));
        const bool stored = at < keys.size() && keys[at].first == key;
        EXPECT_EQ(get(map, key), stored ? std::optional<uint64_t>(keys[at].second) : std::nullopt)
            << b;
        EXPECT_EQ(collect(prefix_stream(map, key)), stored ? Keys{keys[at]} : Keys{}) << b;
        at += stored;
      }
      if (version == 3) {
        auto built = tools::build_fst(keys);
        ASSERT_TRUE(built.ok());
        EXPECT_EQ(*built, f);
      }
    }
  }
}

}  // namespace
}  // namespace vlm::lexicon
