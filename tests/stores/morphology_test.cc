/*
 * Checks how a form's stored 64-bit value becomes a list of base words. make_fixture() writes a
 * headword index, a form index and a multi-index in memory and loads them into one Morphology. The
 * tests then start from a raw value (resolve_bases), a whole form (lookup_form) or a prefix
 * (forms_prefix_search). The first reports a bad id as an error, while both lookups treat the same
 * value as no result. The last two tests load altered bytes: a wrong key count is tolerated, other
 * damage gives a pinned error text.
 */
#include "core/lexicon/morphology.h"

#include <gtest/gtest.h>

#include "tests/format/test_bytes.h"
#include "tools/writers/fst_writer.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::lexicon {
namespace {

using format::chain;
using namespace std::string_view_literals;

using Words = std::vector<std::string_view>;

// Bit 31 decides how the 31 bits below it are read: as a base id when clear, as a multi entry
// index when set. So 0x00000001 is headword 1, kalastaa, and 0x80000001 is entry 1, {1, 9}.
constexpr uint64_t kMulti = uint64_t{1} << 31;

// Headwords kala (0), kalastaa (1), kalu (2). Multi entries: {2, 0, 2}, {1, 9}
// (9 names no headword), {}, {2}.
struct Fixture {
  // Each byte vector stands before the object opened over it; members are destroyed in reverse
  // order, so the borrower goes first.
  std::vector<std::byte> glosses_fst;
  TransducerMap glosses_index;
  std::vector<std::byte> fst;
  std::vector<std::byte> multi;
  Morphology morphology;
};

// EXPECT records a failure without leaving the function, hence the empty vector in place of a
// result that cannot be dereferenced.
std::vector<std::byte> need(base::Result<std::vector<std::byte>> bytes) {
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? std::move(*bytes) : std::vector<std::byte>{};
}

std::unique_ptr<Fixture> make_fixture() {
  auto f = std::make_unique<Fixture>();
  // The values 0, 5 and 9 are not base ids. An id is the headword's position in key order, so
  // kalastaa is 1 although 5 is stored with it.
  f->glosses_fst = need(tools::build_fst({{"kala", 0}, {"kalastaa", 5}, {"kalu", 9}}));
  f->glosses_index = *open_index(f->glosses_fst);
  // Keys are listed in byte order, which puts the one with 0xFF last. That key carries the valid
  // id 0, so only its bytes can keep it out of a prefix search.
  f->fst = need(tools::build_fst({
      {"kala", 0},
      {"kalaa", kMulti | 0},
      {"kalan", 99},
      {"kalassa", kMulti | 1},
      {"kalat", kMulti | 2},
      {"kalaton", uint64_t{5} << 32 | 1},
      {"kalu", 0xFFFFFFFF00000000 | kMulti | 3},
      {"kal\xFF", 0},
  }));
  f->multi = need(tools::encode_multi_index({{2, 0, 2}, {1, 9}, {}, {2}}));
  auto morphology = load_morphology(f->fst, f->multi, f->glosses_index);
  EXPECT_TRUE(morphology.ok()) << chain(morphology.error());
  f->morphology = std::move(*morphology);
  return f;
}

TEST(MorphologyTest, LoadsTheStore) {
  auto f = make_fixture();
  const Morphology& m = f->morphology;
  EXPECT_EQ(len(m.index), 8u);
  EXPECT_EQ(m.base_words, (std::vector<std::string>{"kala", "kalastaa", "kalu"}));
  // The table is sized exactly, with no spare slots.
  EXPECT_EQ(m.base_words.capacity(), 3u);
  // An entry takes one count byte and four bytes per id: 1 + 3 * 4 = 13, then 13 + 1 + 2 * 4 = 22,
  // then 22 + 1 = 23 after the empty entry.
  EXPECT_EQ(m.multi_offsets, (std::vector<uint32_t>{0, 13, 22, 23}));
  // The body is a view into the caller's bytes, starting after the 9-byte header, so f->multi must
  // stay alive and unmoved.
  EXPECT_EQ(m.multi_body.data(), f->multi.data() + 9);
  EXPECT_EQ(m.multi_body.size(), f->multi.size() - 9);
}

TEST(MorphologyTest, ResolveBases) {
  auto f = make_fixture();
  struct Case {
    uint64_t value;
    std::string error;
    Words bases;
  };
  // Each range is probed just past its end (id 3 of 3, index 4 of 4) and at its maximum.
  // 0xFFFFFFFF has bit 31 set, so it fails as an index, not as an id.
  const Case cases[] = {
      {0, "", {"kala"}},
      {2, "", {"kalu"}},
      {uint64_t{7} << 32, "", {"kala"}},  // bits 32 to 63 do not count
      {3, "base id 3 out of range", {}},
      {0x7FFFFFFF, "base id 2147483647 out of range", {}},
      {kMulti | 0, "", {"kalu", "kala", "kalu"}},
      {0xFFFFFFFF00000000 | kMulti | 3, "", {"kalu"}},
      {kMulti | 1, "multi base id 9 out of range", {}},
      {kMulti | 2, "", {}},
      {kMulti | 4, "multi index 4 out of range", {}},
      {0xFFFFFFFF, "multi index 2147483647 out of range", {}},
  };
  for (const Case& c : cases) {
    auto bases = resolve_bases(f->morphology, c.value);
    if (c.error.empty()) {
      ASSERT_TRUE(bases.ok()) << c.value << ": " << chain(bases.error());
      // Stored order and repeats are kept: {2, 0, 2} gives kalu, kala, kalu.
      EXPECT_EQ(*bases, c.bases) << c.value;
    } else {
      ASSERT_FALSE(bases.ok()) << c.value;
      EXPECT_EQ(chain(bases.error()), c.error);
    }
  }
}

TEST(MorphologyTest, BasesViewTheTable) {
  auto f = make_fixture();
  const auto bases = lookup_form(f->morphology, "kalaa");
  ASSERT_EQ(bases.size(), 3u);
  // Comparing addresses, not text, proves that the results point at the table's own characters;
  // they are valid only as long as the Morphology's table.
  EXPECT_EQ(bases[0].data(), f->morphology.base_words[2].data());
  EXPECT_EQ(bases[1].data(), f->morphology.base_words[0].data());
}

TEST(MorphologyTest, LookupForm) {
  auto f = make_fixture();
  struct Case {
    std::string_view form;
    Words bases;
  };
  const Case cases[] = {
      {"kala", {"kala"}},  // a form may be its own base word
      {"kalaa", {"kalu", "kala", "kalu"}},
      {"kalaton", {"kalastaa"}},
      {"kalu", {"kalu"}},
      {"kalan", {}},    // base id out of range
      {"kalassa", {}},  // one id of the entry out of range
      {"kalat", {}},    // an entry without ids
      {"kal", {}},
      {"", {}},
      {"kalaaa", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup_form(f->morphology, c.form), c.bases) << c.form;
}

TEST(MorphologyTest, PrefixSearch) {
  auto f = make_fixture();
  struct Hit {
    std::string form;
    Words bases;
  };
  struct Case {
    std::string_view query;
    size_t limit;
    std::vector<Hit> hits;
  };
  const Hit kala{"kala", {"kala"}};
  const Hit kalaa{"kalaa", {"kalu", "kala", "kalu"}};
  const Hit kalaton{"kalaton", {"kalastaa"}};
  const Hit kalu{"kalu", {"kalu"}};
  // With limit 3 the search passes over kalan, kalassa and kalat, which yield no bases, and still
  // reaches kalaton as its third hit.
  const Case cases[] = {
      {"", 100, {}},
      {"x", 100, {}},
      {"kal", 100, {kala, kalaa, kalaton, kalu}},
      {"kal", 2, {kala, kalaa}},
      // Unresolvable keys do not count towards the limit.
      {"kal", 3, {kala, kalaa, kalaton}},
      {"kala", 1, {kala}},
      {"kalan", 100, {}},
      {"kalat", 100, {kalaton}},
      {"kal\xFF", 100, {}},
  };
  for (const Case& c : cases) {
    const auto matches = forms_prefix_search(f->morphology, c.query, c.limit);
    // ASSERT stops here on a size mismatch, so the loop below cannot index past the expected hits.
    ASSERT_EQ(matches.size(), c.hits.size()) << c.query << " " << c.limit;
    for (size_t i = 0; i < matches.size(); ++i) {
      EXPECT_EQ(matches[i].form, c.hits[i].form);
      EXPECT_EQ(matches[i].bases, c.hits[i].bases) << matches[i].form;
    }
  }
}

// The stored key count of the headword index is read from its footer and
// may be damaged; the load then still builds the table of the keys there are.
TEST(MorphologyTest, ADamagedKeyCountOfTheHeadwordIndexStillLoads) {
  auto f = make_fixture();
  // Too small, far too large and the maximum: a load that reserved memory by this count would fail
  // on the last one.
  for (uint64_t count : {uint64_t{0}, uint64_t{1} << 40, ~uint64_t{0}}) {
    std::vector<std::byte> damaged = f->glosses_fst;
    for (size_t i = 0; i < 8; ++i) {  // the version-3 footer: count, root, checksum
      // The footer is 20 bytes, 8 + 8 + 4, so the count starts 20 from the end, low byte first.
      // For 1 << 40 only byte 5 is set. The checksum is left as it was.
      damaged[damaged.size() - 20 + i] = static_cast<std::byte>(count >> (8 * i));
    }
    const TransducerMap index = *open_index(damaged);
    ASSERT_EQ(len(index), count);
    auto morphology = load_morphology(f->fst, f->multi, index);
    ASSERT_TRUE(morphology.ok()) << count;
    EXPECT_EQ(morphology->base_words, (std::vector<std::string>{"kala", "kalastaa", "kalu"}));
  }
}

TEST(MorphologyTest, LoadErrors) {
  auto f = make_fixture();
  // The first key is valid, so the error must come from the second, whose bad byte is at offset 1.
  const auto bad_glosses = need(tools::build_fst({{"kala", 0}, {"k\xFFx", 0}}));
  const TransducerMap bad_index = *open_index(bad_glosses);
  struct Case {
    std::vector<std::byte> fst;
    std::vector<std::byte> multi;
    // A reference, so the index a case names has to outlive the table of cases.
    const TransducerMap& glosses_index;
    std::string error;
  };
  // The cases fix the order of the checks. The first has three bad inputs and reports the FST, the
  // second has two and reports the multi-index; bad headwords show only when both others are good.
  // In the third, an entry announces two ids but the bytes end there.
  const Case cases[] = {
      {std::vector<std::byte>(35), format::bytes("VLMX"sv), bad_index,
       "invalid inflections.fst: FST error"},
      {f->fst, format::bytes("VLMX\x01\x00\x00\x00\x00"sv), bad_index,
       "parsing inflections-multi.bin <- bad multi magic"},
      {f->fst, format::bytes("VLMM\x01\x01\x00\x00\x00\x02"sv), f->glosses_index,
       "parsing inflections-multi.bin <- truncated multi entry body"},
      {f->fst, f->multi, bad_index,
       "non-utf8 word in glosses.fst <- invalid utf-8 sequence of 1 bytes from index 1"},
  };
  for (const Case& c : cases) {
    auto morphology = load_morphology(c.fst, c.multi, c.glosses_index);
    ASSERT_FALSE(morphology.ok()) << c.error;
    EXPECT_EQ(chain(morphology.error()), c.error);
  }
}

}  // namespace
}  // namespace vlm::lexicon
