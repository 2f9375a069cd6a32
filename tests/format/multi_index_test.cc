/*
 * Checks a file of numbered id lists. parse_multi_index walks the entries once and notes where
 * each begins, and multi_entry uses the body and those offsets to read a single list. The parser
 * is tested on bytes written by hand, multi_entry on offsets that partly do not fit the body, and
 * both together on the writer's output.
 */
#include "format/multi_index.h"

#include <gtest/gtest.h>

#include "tests/format/test_bytes.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::format {
namespace {

using namespace std::string_view_literals;

TEST(MultiIndexTest, ParseCases) {
  struct Case {
    std::string_view file;
    std::string error;  // empty: parses to `offsets`
    std::vector<uint32_t> offsets;
  };
  // The header is 9 bytes: magic, version and a 32-bit little-endian entry count. It must be
  // complete before the magic is compared, so eight bytes starting "XXXX" are truncated, not bad.
  // Each entry is a one-byte id count and 4 bytes per id: an entry with one id takes 5 bytes,
  // which puts the next at offset 5. In the last case the count is 0x01000000; read in the other
  // byte order it would be 1 and the file would parse.
  const Case cases[] = {
      {""sv, "truncated multi header", {}},
      {"VLMM\x01\x00\x00\x00"sv, "truncated multi header", {}},
      {"XXXX\x07\x00\x00\x00"sv, "truncated multi header", {}},
      {"VLMX\x01\x00\x00\x00\x00"sv, "bad multi magic", {}},
      {"VLMM\x02\x00\x00\x00\x00"sv, "unsupported multi version 2", {}},
      {"VLMM\x00\x00\x00\x00\x00"sv, "unsupported multi version 0", {}},
      {"VLMM\x01\x00\x00\x00\x00"sv, "", {}},
      {"VLMM\x01\x01\x00\x00\x00"sv, "truncated multi entry header", {}},
      {"VLMM\x01\x01\x00\x00\x00\x02"sv, "truncated multi entry body", {}},
      {"VLMM\x01\x01\x00\x00\x00\x00"sv, "", {0}},
      // Ends exactly at the body's end; then with bytes after the last entry.
      {"VLMM\x01\x02\x00\x00\x00\x01\x07\x00\x00\x00\x02\x01\x00\x00\x00\x02\x00\x00\x00"sv,
       "",
       {0, 5}},
      {"VLMM\x01\x02\x00\x00\x00\x00\x00\xFF\xFF"sv, "", {0, 1}},
      {"VLMM\x01\x02\x00\x00\x00\x01\x07\x00\x00"sv, "truncated multi entry body", {}},
      {"VLMM\x01\x03\x00\x00\x00\x00\x00"sv, "truncated multi entry header", {}},
      // A count far beyond the body fails in the pass, not in an allocation.
      {"VLMM\x01\xFF\xFF\xFF\xFF\x00\x00"sv, "truncated multi entry header", {}},
      {"VLMM\x01\x00\x00\x00\x01\x00"sv, "truncated multi entry header", {}},
  };
  for (const Case& c : cases) {
    auto file = bytes(c.file);
    auto index = parse_multi_index(file);
    if (c.error.empty()) {
      ASSERT_TRUE(index.ok()) << index.error().message();
      EXPECT_EQ(index->offsets, c.offsets);
      EXPECT_EQ(index->body.data(), file.data() + 9);
      // Bytes after the last entry stay in the body; they are not an error.
      EXPECT_EQ(index->body.size(), file.size() - 9);
    } else {
      ASSERT_FALSE(index.ok()) << c.error;
      EXPECT_EQ(chain(index.error()), c.error);
    }
  }
}

TEST(MultiIndexTest, EntryCases) {
  // Entries: {}, {0x04030201}, {7, 7, 2}; the last offsets do not belong to
  // this body.
  auto body =
      bytes("\x00\x01\x01\x02\x03\x04\x03\x07\x00\x00\x00\x07\x00\x00\x00\x02\x00\x00\x00"sv);
  // The body has 19 bytes. Offset 19 is just past it and 20 further out, so neither has a count
  // byte. Offset 15 lands inside the last id, where the byte 02 is taken as a count: two ids need
  // 8 bytes and only 3 are left.
  const std::vector<uint32_t> offsets = {0, 1, 6, 19, 20, 15, 18};
  struct Case {
    uint32_t number;
    std::string error;
    std::vector<uint32_t> ids;
  };
  const Case cases[] = {
      {0, "", {}},
      {1, "", {0x04030201}},
      {2, "", {7, 7, 2}},
      {3, "truncated multi entry", {}},
      {4, "truncated multi entry", {}},
      {5, "truncated multi ids", {}},
      {6, "", {}},  // the last byte of the body is 00: no ids
      {7, "multi index 7 out of range", {}},
      {0x7FFFFFFF, "multi index 2147483647 out of range", {}},
  };
  for (const Case& c : cases) {
    auto ids = multi_entry(body, offsets, c.number);
    if (c.error.empty()) {
      ASSERT_TRUE(ids.ok()) << c.number << ": " << ids.error().message();
      EXPECT_EQ(*ids, c.ids);
    } else {
      ASSERT_FALSE(ids.ok()) << c.number;
      EXPECT_EQ(chain(ids.error()), c.error);
    }
  }
}

TEST(MultiIndexTest, WriterRoundTrip) {
  // Covers an empty list between two others, the largest id and ids out of order, which must come
  // back in the order given.
  const std::vector<std::vector<uint32_t>> entries = {{3, 9}, {}, {0xFFFFFFFF, 0, 5}};
  auto file = tools::encode_multi_index(entries);
  ASSERT_TRUE(file.ok());
  auto index = parse_multi_index(*file);
  ASSERT_TRUE(index.ok());
  ASSERT_EQ(index->offsets.size(), entries.size());
  // The last entry is one count byte and three ids, so it must end exactly where the body does: 10
  // + 1 + 12 = 23.
  EXPECT_EQ(index->offsets.back() + 1 + 4 * 3, index->body.size());
  for (uint32_t e = 0; e < entries.size(); ++e) {
    auto ids = multi_entry(index->body, index->offsets, e);
    ASSERT_TRUE(ids.ok());
    EXPECT_EQ(*ids, entries[e]);
  }
  // An id count of 256 does not fit in its single byte.
  EXPECT_FALSE(tools::encode_multi_index({std::vector<uint32_t>(256, 1)}).ok());
}

}  // namespace
}  // namespace vlm::format
