// Maps written from random key sets read back exactly as a std::map holds
// them; the writer's refusals and its smallest files.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "tests/fst/fst_bytes.h"
#include "tools/writers/fst_writer.h"

namespace vlm::lexicon {
namespace {

using namespace std::string_literals;
using Reference = std::map<std::string, uint64_t>;

// Stems over a small alphabet share prefixes, common endings share
// suffixes, and a few wide nodes sit at both sides of 32 transitions and at
// all 256.
Reference random_keys(uint32_t seed) {
  // The same seed gives the same key set on every run, so a failing seed can be run again.
  std::mt19937_64 rng(seed);
  auto pick = [&](uint64_t n) { return rng() % n; };
  auto value = [&]() -> uint64_t {
    switch (pick(6)) {
      case 0:
        return 0;
      case 1:
        return UINT64_MAX;
      case 2:
        return pick(4);  // equal values let equal suffixes merge
      default:
        // A shift of 0 to 63 leaves between 64 and 1 random bits, so the values range over all
        // byte widths instead of being nearly all eight bytes long.
        return rng() >> pick(64);
    }
  };
  // The s suffix keeps the zero byte in the string; a plain literal would end there. One byte in
  // four is drawn from all 256 values instead, so keys need not be valid UTF-8.
  const std::string alphabet("ae\xC3\xA4st\0\xFF"s);
  auto byte = [&] { return pick(4) == 0 ? char(pick(256)) : alphabet[pick(alphabet.size())]; };
  const std::vector<std::string> endings = {"",  "ssa",     "lla",   "\xC3\xA4n",
                                            "t", "\0\xFF"s, "isteen"};

  Reference keys;
  for (int i = 0; i < 3000; ++i) {
    std::string key;
    for (size_t n = 1 + pick(20); n > 0; --n) key += byte();
    key += endings[pick(endings.size())];
    // A key drawn twice keeps its later value, so the map never holds a repeat that the writer
    // would refuse.
    keys[key.substr(0, 40)] = value();
  }
  for (unsigned b = 0; b < 256; ++b) keys["\xFF\x01"s + char(b)] = value();
  // Steps of 7 keep the bytes distinct and spread out: 32 of them run from 0 to 217, and the 33 of
  // the next line from 0 to 224, still below 256.
  for (unsigned b = 0; b < 32; ++b) keys["\x01"s + char(b * 7)] = value();
  for (unsigned b = 0; b < 33; ++b) keys["\x02"s + char(b * 7)] = value();
  for (unsigned b = 0; b < 70; ++b) keys["m"s + char(pick(256)) + "s"] = value();
  // Seeds 1 and 3 hold the empty key and seeds 2 and 4 do not, which covers a root that is final
  // and one that is not.
  if (seed % 2) keys[""] = value();
  return keys;
}

// Keys that share a prefix stand side by side in byte order, so the walk starts at the first key
// not below the prefix and stops at the first one without it.
Keys range_of(const Reference& keys, const std::string& prefix) {
  Keys out;
  for (auto it = keys.lower_bound(prefix); it != keys.end() && it->first.starts_with(prefix); ++it)
    out.push_back(*it);
  return out;
}

std::optional<uint64_t> lookup(const Reference& keys, const std::string& key) {
  const auto it = keys.find(key);
  return it == keys.end() ? std::nullopt : std::optional<uint64_t>(it->second);
}

TEST(FstRoundTripTest, RandomKeySets) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Reference keys = random_keys(seed);
    // std::string compares its bytes as unsigned, so the map already yields the strictly ascending
    // order that the writer demands.
    const Keys sorted(keys.begin(), keys.end());
    auto file = tools::build_fst(sorted);
    ASSERT_TRUE(file.ok());
    auto map = open_index(*file);
    ASSERT_TRUE(map.ok());

    EXPECT_EQ(len(*map), keys.size());
    EXPECT_EQ(collect(stream(*map)), sorted);
    for (const auto& [key, value] : keys) ASSERT_EQ(get(*map, key), value);

    std::mt19937_64 rng(seed);
    for (int i = 0; i < 2000; ++i) {
      const std::string& key = sorted[rng() % sorted.size()].first;
      // The cut runs from nothing to the whole key, and half of the probes get one more random
      // byte. That mixes stored keys with prefixes that may not be keys and with keys that leave
      // the map at their last byte.
      std::string probe = key.substr(0, rng() % (key.size() + 1));
      if (rng() % 2) probe += char(rng() % 256);
      ASSERT_EQ(get(*map, probe), lookup(keys, probe)) << probe;
      // An empty prefix would match the whole map, which the full stream has covered already.
      if (i % 8 == 0 && !probe.empty()) {
        ASSERT_EQ(collect(prefix_stream(*map, probe)), range_of(keys, probe)) << probe;
      }
    }
  }
}

TEST(FstRoundTripTest, SharedSuffixesAreStoredOnce) {
  // Every stem takes the same endings: the endings are written once, not
  // once per stem.
  std::mt19937_64 rng(7);
  // Stems are four letters from a to e and endings use x to z, so a joined key splits in one way
  // only and no two pairs give the same key.
  Keys stems, endings, all;
  for (int i = 0; i < 300; ++i) {
    std::string s;
    for (int j = 0; j < 4; ++j) s += char('a' + rng() % 5);
    stems.emplace_back(s, 0);
  }
  for (int i = 0; i < 40; ++i) {
    std::string s;
    for (size_t j = 1 + rng() % 5; j > 0; --j) s += char('x' + rng() % 3);
    endings.emplace_back(s, 0);
  }
  // Random draws can repeat, and build_fst refuses repeats. The values are all 0, so comparing
  // whole pairs here amounts to comparing keys.
  for (Keys* k : {&stems, &endings}) {
    std::sort(k->begin(), k->end());
    k->erase(std::unique(k->begin(), k->end()), k->end());
  }
  // Both lists are sorted and all stems have the same length, so this nesting gives the keys in
  // ascending order without another sort.
  for (const auto& s : stems)
    for (const auto& e : endings) all.emplace_back(s.first + e.first, 0);
  auto a = tools::build_fst(stems), b = tools::build_fst(endings), c = tools::build_fst(all);
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  // The two small files together carry two headers and footers against one in the joined file,
  // which leaves a little room for the links from stems to endings. Endings repeated for each stem
  // would go far beyond it.
  EXPECT_LE(c->size(), a->size() + b->size());
  auto map = open_index(*c);
  ASSERT_TRUE(map.ok());
  EXPECT_EQ(collect(stream(*map)), all);
}

TEST(FstRoundTripTest, KeysOutOfOrderOrRepeatedAreRefused) {
  struct Case {
    std::string before, key, error;
  };
  // A key is refused when it equals the one before or sorts below it, and a prefix sorts below its
  // extensions. The messages show "ä" as it stands but escape the control byte, the quote and the
  // lone 0xFF.
  const Case cases[] = {
      {"ab", "ab", "FST writer: key \"ab\" is repeated"},
      {"", "", "FST writer: key \"\" is repeated"},
      {"b", "a", "FST writer: key \"a\" is out of order: it comes before \"b\""},
      {"ab", "a", "FST writer: key \"a\" is out of order: it comes before \"ab\""},
      {"\xC3\xA4", "a", "FST writer: key \"a\" is out of order: it comes before \"\xC3\xA4\""},
      {"\xFF", "\x01\"",
       "FST writer: key \"\\x01\\\"\" is out of order: it comes before \"\\xff\""},
  };
  for (const Case& c : cases) {
    tools::FstWriter writer;
    ASSERT_TRUE(writer.add(c.before, 1).ok());
    const base::Status s = writer.add(c.key, 2);
    ASSERT_FALSE(s.ok()) << c.error;
    EXPECT_EQ(s.error().message(), c.error);
    // The refused key leaves the writer as it was.
    ASSERT_TRUE(writer.add(c.before + "\xFF\xFF", 3).ok());
    const auto file = writer.finish();
    auto map = open_index(file);
    ASSERT_TRUE(map.ok());
    // Neither the refused key nor its value 2 may show up here. The third key extends the first,
    // so it is in order whichever case runs.
    const Keys expected = {{c.before, 1}, {c.before + "\xFF\xFF", 3}};
    EXPECT_EQ(collect(stream(*map)), expected);
    EXPECT_FALSE(writer.add("zzz", 1).ok());  // spent
  }
  // Unsigned byte order: "Z" (0x5A) before "a" (0x61) before "ä" (0xC3 0xA4).
  const Keys ordered = {{"Z", 1}, {"a", 2}, {"\xC3\xA4", 3}};
  auto file = tools::build_fst(ordered);
  ASSERT_TRUE(file.ok());
  auto map = open_index(*file);
  ASSERT_TRUE(map.ok());
  EXPECT_EQ(collect(stream(*map)), ordered);
  EXPECT_FALSE(tools::build_fst({{"\xC3\xA4", 3}, {"a", 2}}).ok());
}

TEST(FstRoundTripTest, NoKeysAndTheEmptyKey) {
  struct Case {
    Keys keys;
    // Size of the whole file in bytes; 0 means that the size is not checked. Header, footer and
    // checksum take 36 bytes, so 39 leaves three for nodes and 40 leaves four.
    size_t size;
  };
  const Case cases[] = {
      {{}, 39},         // a root without transitions, with a count byte of 0
      {{{"", 0}}, 36},  // the root is the empty final node
      {{{"", 7}}, 40},  // a final root with a final output
      {{{"", 7}, {"a", 1}}, 0},
  };
  for (const Case& c : cases) {
    auto file = tools::build_fst(c.keys);
    ASSERT_TRUE(file.ok());
    if (c.size != 0) {
      EXPECT_EQ(file->size(), c.size);
    }
    auto map = open_index(*file);
    ASSERT_TRUE(map.ok());
    EXPECT_EQ(len(*map), c.keys.size());
    EXPECT_EQ(collect(stream(*map)), c.keys);
    // Where there are keys, the first one is the empty key. Its value 0 must come back as a
    // present 0, not as a missing key.
    EXPECT_EQ(get(*map, ""), c.keys.empty() ? std::nullopt : std::optional(c.keys[0].second));
  }
}

}  // namespace
}  // namespace vlm::lexicon
