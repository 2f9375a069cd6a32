// Good maps with damage: every truncated length, every byte flipped or set.
// Results may be anything; under the sanitizers no read may leave the
// damaged bytes, which always sit in a buffer of their own exact size.
#include <gtest/gtest.h>

#include "tests/fst/fst_bytes.h"
#include "tools/writers/fst_writer.h"

namespace vlm::lexicon {
namespace {

using namespace std::string_literals;

// Every node kind, stored and table inputs, wide outputs and deltas, and a
// node with an input index.
Keys small_keys() {
  Keys keys = {{"", 3}, {"ab", 5}, {"ac", 7}, {"b", 2}, {"ted", 300}, {"\xC3\xA4xy", 1ull << 40}};
  for (unsigned b = 0; b < 40; ++b) keys.emplace_back("\xE0"s + char(0x80 + b * 3) + "q", b * 977);
  keys.emplace_back("\xFF\xFF", UINT64_MAX);
  return keys;
}

// Reads up to `limit` keys, touching every byte of each.
void drain(KeyStream s, int limit) {
  size_t sum = 0;
  for (; limit > 0; --limit) {
    const auto kv = next(s);
    if (!kv) break;
    for (const char c : kv->key) sum += uint8_t(c);
  }
  EXPECT_GE(sum, 0u);
}

void exercise(const std::vector<std::byte>& damaged, const Keys& keys) {
  const std::vector<std::byte> exact(damaged);
  auto map = open_index(exact);
  if (!map.ok()) return;
  (void)len(*map);
  for (const auto& [key, value] : keys) {
    (void)get(*map, key);
    (void)get(*map, key + "x");
  }
  for (const char* prefix : {"a", "t", "te", "\xC3", "\xE0", "\xE0\x83", "\xFF"})
    drain(prefix_stream(*map, prefix), 50);
  drain(stream(*map), 100);
}

TEST(FstDamageTest, TruncatedAndChangedBytes) {
  const Keys keys = small_keys();
  auto built = tools::build_fst(keys);
  ASSERT_TRUE(built.ok());
  {
    auto map = open_index(*built);
    ASSERT_TRUE(map.ok());
    ASSERT_EQ(collect(stream(*map)), keys);
  }
  // Versions 1 and 2 read the same nodes without a checksum, and version 1
  // without the input index.
  for (uint64_t version : {3, 2, 1}) {
    const auto good = as_version(*built, version);
    for (size_t length = 0; length < good.size(); ++length)
      exercise(std::vector<std::byte>(good.begin(), good.begin() + std::ptrdiff_t(length)), keys);
    for (size_t pos = 0; pos < good.size(); ++pos) {
      const auto was = std::to_integer<uint8_t>(good[pos]);
      std::vector<uint8_t> changes = {uint8_t(~was)};
      if (version == 3)
        changes.insert(changes.end(), {0x00, 0xFF, uint8_t(was ^ 0x80), uint8_t(was ^ 0x40),
                                       uint8_t(was ^ 0x10), uint8_t(was ^ 0x01)});
      for (const uint8_t now : changes) {
        auto damaged = good;
        damaged[pos] = std::byte{now};
        exercise(damaged, keys);
      }
    }
    // Every root address inside the file, past its end and far away.
    const size_t root_at = good.size() - (version == 3 ? 12 : 8);
    for (uint64_t root = 1; root < good.size() + 8; ++root) {
      for (const uint64_t r : {root, root << 32, ~uint64_t{0} - root}) {
        auto damaged = good;
        for (size_t i = 0; i < 8; ++i) damaged[root_at + i] = std::byte(r >> (8 * i));
        exercise(damaged, keys);
      }
    }
  }
}

}  // namespace
}  // namespace vlm::lexicon
