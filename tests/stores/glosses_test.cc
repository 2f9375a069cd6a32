/*
 * Tests the gloss store, in which an index maps words to byte offsets in an area of records that
 * is kept compressed on disk. The fixture writes index and records with the writer tools and loads
 * them back; the tests then look words up, search by prefix, or load altered bytes. Some keys
 * point at a damaged record or outside the area, so a key in the index does not guarantee an
 * entry.
 */
#include "core/lexicon/glosses.h"

#include <gtest/gtest.h>

#include "tests/format/test_bytes.h"
#include "tools/writers/fst_writer.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::lexicon {
namespace {

using format::chain;
using format::Entry;
using namespace std::string_view_literals;

const std::vector<std::string> kNames = {"noun", "verb"};

// Three records and a damaged fourth; keys point at them by offset, and a
// few point at or past the end of the area.
struct Fixture {
  // The record bytes before compression, kept for comparison with what the store unpacks.
  std::vector<std::byte> area;
  std::vector<size_t> offsets;
  std::vector<std::byte> fst;
  std::vector<std::byte> bin;
  // Declared last, so it is destroyed before the buffers it was loaded from.
  Glosses glosses;
};

std::unique_ptr<Fixture> make_fixture() {
  auto f = std::make_unique<Fixture>();
  const std::vector<std::vector<tools::RecordSense>> records = {
      {{0, {"dog"}}},
      {{1, {"to run", "to flee"}}, {0, {"a run"}}},
      {},
  };
  for (const auto& senses : records) {
    // Taken before the append, so it is where the record starts. The third record has no senses
    // but still gets an offset.
    f->offsets.push_back(f->area.size());
    EXPECT_TRUE(tools::append_record(f->area, senses).ok());
  }
  f->offsets.push_back(f->area.size());
  // Only indexes 0 and 1 have names in kNames, so decoding must fail here. The sv suffix keeps the
  // final zero byte, at which a plain C string would end.
  const std::vector<std::byte> broken = format::bytes("\x01\x02\x00"sv);  // pos_idx 2
  f->area.insert(f->area.end(), broken.begin(), broken.end());
  // One past the last byte of the area, the damaged record included.
  const uint64_t end = f->area.size();

  // Keys stand in ascending order of unsigned bytes: capitals before small letters, and the one
  // starting with \xC3 last. Several keys may share a record.
  auto fst = tools::build_fst({
      {"A", f->offsets[0]},
      {"Aa", f->offsets[0]},
      {"a", f->offsets[0]},
      {"ab", f->offsets[1]},
      {"abc", f->offsets[2]},
      {"abd", f->offsets[1]},
      {"broken", f->offsets[3]},
      {"end", end},
      {"kZ", f->offsets[0]},
      {"ka", f->offsets[0]},
      {"k\xC3\xA4", f->offsets[0]},
      {"past", end + 1},
      {"y\xC3", f->offsets[0]},  // incomplete UTF-8, before the two valid keys
      {"y\xC3\xA4", f->offsets[0]},
      {"y\xC3\xB6", f->offsets[0]},
      {"\xC3\xA4iti", f->offsets[1]},
  });
  EXPECT_TRUE(fst.ok());
  f->fst = std::move(*fst);
  auto bin = tools::encode_glosses_bin(kNames, f->area, 3);
  EXPECT_TRUE(bin.ok());
  f->bin = std::move(*bin);
  auto glosses = load_glosses(f->fst, f->bin);
  EXPECT_TRUE(glosses.ok()) << chain(glosses.error());
  f->glosses = std::move(*glosses);
  return f;
}

TEST(GlossesStoreTest, LoadsTheStore) {
  auto f = make_fixture();
  EXPECT_EQ(len(f->glosses.index), 16u);
  EXPECT_EQ(f->glosses.pos_names, kNames);
  EXPECT_EQ(f->glosses.records, f->area);
  // The capacity check shows that the buffer was allocated at its exact size and did not grow.
  EXPECT_EQ(f->glosses.records.capacity(), f->area.size());
}

TEST(GlossesStoreTest, Get) {
  auto f = make_fixture();
  struct Case {
    std::string_view word;
    // An empty Entry and nullopt differ: "abc" has a record without senses, while nullopt means
    // that no record could be read for the word.
    std::optional<Entry> entry;
  };
  const Case cases[] = {
      {"a", Entry{{"noun", {"dog"}}}},
      {"ab", Entry{{"verb", {"to run", "to flee"}}, {"noun", {"a run"}}}},
      {"abc", Entry{}},
      {"\xC3\xA4iti", Entry{{"verb", {"to run", "to flee"}}, {"noun", {"a run"}}}},
      {"", std::nullopt},
      {"abcd", std::nullopt},
      {"Ab", std::nullopt},
      {"broken", std::nullopt},  // the record fails to decode
      {"end", std::nullopt},     // the value equals the area's length
      {"past", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(glosses_get(f->glosses, c.word), c.entry) << c.word;
}

TEST(GlossesStoreTest, PrefixSearch) {
  auto f = make_fixture();
  struct Case {
    std::string_view query;
    size_t limit;
    std::vector<std::string> words;
  };
  // An empty query matches nothing, not everything. For "y" with limit 1, the incomplete key
  // "y\xC3" comes first but is skipped without using up the limit. The query itself may be cut
  // inside a character, as "\xC3" is.
  const Case cases[] = {
      {"", 100, {}},
      {"q", 100, {}},
      {"A", 100, {"A", "Aa"}},
      {"a", 100, {"a", "ab", "abc", "abd"}},
      {"a", 2, {"a", "ab"}},
      {"ab", 1, {"ab"}},
      {"abd", 100, {"abd"}},
      {"k", 100, {"kZ", "ka", "k\xC3\xA4"}},
      {"y", 100, {"y\xC3\xA4", "y\xC3\xB6"}},
      {"y", 1, {"y\xC3\xA4"}},
      {"\xC3", 100, {"\xC3\xA4iti"}},
  };
  for (const Case& c : cases) {
    std::vector<Match> expected;
    for (const std::string& word : c.words) expected.push_back({word});
    EXPECT_EQ(glosses_prefix_search(f->glosses, c.query, c.limit), expected)
        << c.query << " " << c.limit;
  }
}

// The glosses.bin of the fixture with its header's plain_size changed.
std::vector<std::byte> with_plain_size(std::vector<std::byte> bin, uint32_t plain_size) {
  const size_t at = 6 + 5 + 5;  // magic, version, count, "noun", "verb"
  // Least significant byte first: 300, or 0x12C, is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bin[at + i] = std::byte((plain_size >> (8 * i)) & 0xFF);
  return bin;
}

TEST(GlossesStoreTest, LoadErrors) {
  auto f = make_fixture();
  const auto size = static_cast<uint32_t>(f->area.size());
  // Clears bytes 24 to 27, the start of the zstd frame. The magic number by which zstd recognises
  // a frame stands there.
  std::vector<std::byte> no_frame = f->bin;
  for (size_t i = 16 + 8; i < 16 + 12; ++i) no_frame[i] = std::byte{0};

  struct Case {
    std::vector<std::byte> fst;
    std::vector<std::byte> bin;
    std::string error;
  };
  // A plain size one too small leaves zstd without room, so the decompression fails. One too large
  // lets it succeed, and the mismatch shows only when the lengths are compared. A file cut short
  // by one byte is caught by the header parser, before zstd runs.
  const Case cases[] = {
      // The index is opened before glosses.bin is looked at.
      {std::vector<std::byte>(35), format::bytes("XXXX"sv), "invalid fst: FST error"},
      {f->fst, format::bytes("XXXX"sv), "parsing glosses.bin header <- bad magic"},
      {f->fst, format::bytes("VLMB\x01\x01\x01\xFF"sv),
       "parsing glosses.bin header <- bad utf8 in pos table <- invalid utf-8 sequence of 1 bytes "
       "from index 0"},
      {f->fst, std::vector<std::byte>(f->bin.begin(), f->bin.end() - 1),
       "parsing glosses.bin header <- truncated header"},
      {f->fst, with_plain_size(f->bin, size - 1),
       "decompressing glosses.bin <- zstd: Destination buffer is too small"},
      {f->fst, with_plain_size(f->bin, size + 1),
       "plain size mismatch: expected " + std::to_string(size + 1) + ", got " +
           std::to_string(size)},
      {f->fst, with_plain_size(f->bin, 0),
       "decompressing glosses.bin <- zstd: Destination buffer is too small"},
      {f->fst, no_frame, "decompressing glosses.bin <- zstd: Unknown frame descriptor"},
  };
  for (const Case& c : cases) {
    auto glosses = load_glosses(c.fst, c.bin);
    ASSERT_FALSE(glosses.ok()) << c.error;
    // chain() joins the messages from the outermost context to the root cause.
    EXPECT_EQ(chain(glosses.error()), c.error);
  }
}

TEST(GlossesStoreTest, EmptyRecordArea) {
  auto fst = tools::build_fst({{"a", 0}});
  auto bin = tools::encode_glosses_bin({}, {}, 3);
  ASSERT_TRUE(fst.ok() && bin.ok());
  auto glosses = load_glosses(*fst, *bin);
  ASSERT_TRUE(glosses.ok()) << chain(glosses.error());
  EXPECT_TRUE(glosses->records.empty());
  // Offset 0 already equals the length of the empty area, so there is no entry. The prefix search
  // still lists the word, because it reports keys without needing their records.
  EXPECT_EQ(glosses_get(*glosses, "a"), std::nullopt);
  EXPECT_EQ(glosses_prefix_search(*glosses, "a", 100), std::vector<Match>{{"a"}});
}

// Without a checksum, a damaged frame may still decompress: the store then
// loads and its damaged records give no entry or some entry, never a fault.
TEST(GlossesStoreTest, DamagedFrame) {
  auto f = make_fixture();
  const auto header = format::parse_glosses_header(f->bin);
  ASSERT_TRUE(header.ok());
  // The frame is the last part of the file, so its start follows from its size.
  const size_t frame_at = f->bin.size() - header->frame.size();
  for (size_t pos = frame_at; pos < f->bin.size(); ++pos) {
    std::vector<std::byte> bin = f->bin;
    // Inverts one byte per round, always in a fresh copy, so damage does not add up.
    bin[pos] ^= std::byte{0xFF};
    auto glosses = load_glosses(f->fst, bin);
    // A refused file must fail in one of these two ways; the header is intact, so no parsing error
    // is accepted.
    if (!glosses.ok()) {
      const std::string error = chain(glosses.error());
      EXPECT_TRUE(error.starts_with("decompressing glosses.bin <- zstd: ") ||
                  error.starts_with("plain size mismatch: expected "))
          << pos << ": " << error;
      continue;
    }
    // The results are ignored on purpose: the lookups only have to return.
    for (std::string_view word : {"a", "ab", "abc", "broken", "y\xC3\xA4"}) {
      (void)glosses_get(*glosses, word);
    }
  }
}

}  // namespace
}  // namespace vlm::lexicon
