/*
 * Checks reading a glosses file in two steps: parse_glosses_header splits the bytes into
 * part-of-speech names, the plain size and a compressed frame, and decode_record turns the bytes
 * at the start of a span into an Entry, looking names up by index. Most cases are bytes written by
 * hand, so they pin the layout without help from the writer. The later tests build data with the
 * writer and check it with the reader or with zstd itself. Errors are compared through chain(),
 * which puts " <- " between a message and its cause.
 */
#include "format/glosses_file.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string_view>

#include "base/utf8.h"
#include "tests/format/test_bytes.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::format {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Hex escapes are closed with "" before any character that is a hex digit.
TEST(GlossesHeaderTest, Errors) {
  struct Case {
    // The sv suffix takes the length from the literal. Without it, a view made from a plain
    // literal would stop at the first zero byte, and many of these files contain one.
    std::string_view file;
    std::string error;
  };
  // The cases fix the order of the checks. Four bytes are enough to reject the magic, so "VLMX" is
  // bad while "VLM" is truncated, and a fifth byte is enough to reject the version. An index in a
  // UTF-8 error counts from the start of the name, not of the file: in "b\xC3" the incomplete byte
  // is at 1.
  const Case cases[] = {
      {""sv, "truncated header"},
      {"VLM"sv, "truncated header"},
      {"VLMX"sv, "bad magic"},
      {"vlmb\x01\x00"sv, "bad magic"},
      {"VLMB"sv, "truncated header"},
      {"VLMB\x02"sv, "unsupported version 2"},
      {"VLMB\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00"sv, "unsupported version 0"},
      {"VLMB\xFF"sv, "unsupported version 255"},
      {"VLMB\x01"sv, "truncated header"},
      {"VLMB\x01\x01"sv, "truncated header"},
      {"VLMB\x01\x01\x03"
       "ab"sv,
       "truncated header"},
      {"VLMB\x01\x01\x02\xC3(\x00\x00\x00\x00\x00\x00\x00\x00"sv,
       "bad utf8 in pos table <- invalid utf-8 sequence of 1 bytes from index 0"},
      // A bad name fails before the missing sizes are noticed.
      {"VLMB\x01\x02\x01"
       "a\x02"
       "b\xC3"sv,
       "bad utf8 in pos table <- incomplete utf-8 byte sequence from index 1"},
      {"VLMB\x01\x00\x05\x00\x00"sv, "truncated header"},
      {"VLMB\x01\x00\x05\x00\x00\x00\x02\x00\x00"sv, "truncated header"},
      {"VLMB\x01\x00\x05\x00\x00\x00\x03\x00\x00\x00"
       "ab"sv,
       "truncated header"},
      {"VLMB\x01\x00\x05\x00\x00\x00\xFF\xFF\xFF\xFF"
       "ab"sv,
       "truncated header"},
  };
  for (const Case& c : cases) {
    auto file = bytes(c.file);
    auto header = parse_glosses_header(file);
    ASSERT_FALSE(header.ok()) << c.error;
    EXPECT_EQ(chain(header.error()), c.error);
  }
}

TEST(GlossesHeaderTest, SplitsTheFileInPlace) {
  struct Case {
    std::string_view file;
    std::vector<std::string_view> names;
    uint32_t plain_size;
    // Magic, version and name count take 6 bytes, each name takes one length byte plus its text,
    // and the two sizes take 8. With "noun" and an empty name that is 6 + 5 + 1 + 8 = 20.
    size_t frame_at;
    std::string_view frame;
  };
  const Case cases[] = {
      // No names: the sizes start at offset 6.
      {"VLMB\x01\x00\x05\x00\x00\x00\x02\x00\x00\x00xy"sv, {}, 5, 14, "xy"},
      // An empty name; bytes after the frame are ignored.
      {"VLMB\x01\x02\x04noun\x00\x10\x27\x00\x00\x01\x00\x00\x00zTAIL"sv,
       {"noun", ""},
       10000,
       20,
       "z"},
      {"VLMB\x01\x01\x02\xC3\xA4\x00\x00\x00\x00\x00\x00\x00\x00"sv, {"\xC3\xA4"}, 0, 17, ""},
  };
  for (const Case& c : cases) {
    // Must outlive `header`, whose frame and names point into these bytes.
    auto file = bytes(c.file);
    auto header = parse_glosses_header(file);
    ASSERT_TRUE(header.ok()) << chain(header.error());
    EXPECT_EQ(header->pos_names, c.names);
    EXPECT_EQ(header->plain_size, c.plain_size);
    // Comparing addresses shows that the frame is not a copy. This holds for an empty frame too:
    // in the last case it points at offset 17, the end of the file.
    EXPECT_EQ(header->frame.data(), file.data() + c.frame_at);
    EXPECT_EQ(base::as_chars(header->frame), c.frame);
    for (std::string_view name : header->pos_names) {
      // An empty name has no bytes to locate, so its address is left open.
      EXPECT_TRUE(name.empty() || (name.data() >= base::as_chars(file).data() &&
                                   name.data() < base::as_chars(file).data() + file.size()));
    }
  }
}

// There are 24 names, so index 23 (0x17), "devlog", is the last valid one and 24 (0x18) is the
// first out of range. Adding or removing a name shifts the cases that rely on this edge.
const std::vector<std::string> kFullPosTable = {
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};
const std::vector<std::string> kNoNames;
const std::vector<std::string> kNounAndEmpty = {"noun", ""};

TEST(DecodeRecordTest, Cases) {
  struct Case {
    // Owns its bytes: the s literals and the concatenated case are temporaries, and a view of them
    // would dangle once the table is built.
    std::string bytes;
    const std::vector<std::string>& names;
    std::string error;  // empty: decodes to `entry`
    Entry entry;
  };
  // A record is a sense count, then for each sense a name index and a meaning count, one byte
  // each, then for each meaning a 16-bit length and its text. So 01 00 02 03 00 "cat" 03 00 "dog"
  // is one sense under name 0 with two meanings of three bytes. A lone 00 is a valid entry without
  // senses, while no bytes at all is an error.
  const Case cases[] = {
      {""s, kFullPosTable, "empty buffer", {}},
      {"\x00"s, kNoNames, "", {}},
      {"\x01"s, kFullPosTable, "truncated record", {}},
      {"\x01\x00"s, kNoNames, "truncated record", {}},
      // Both leading bytes are needed before the index is compared.
      {"\x01\x30"s, kFullPosTable, "truncated record", {}},
      {"\x01\x00\x00"s, kNoNames, "pos_idx 0 out of range", {}},
      {"\x01\x18\x00"s, kFullPosTable, "pos_idx 24 out of range", {}},
      // The index is compared before any meaning is read.
      {"\x01\x18\x01"s, kFullPosTable, "pos_idx 24 out of range", {}},
      {"\x01\x17\x00"s, kFullPosTable, "", {{"devlog", {}}}},
      {"\x01\x00\x02\x03\x00"
       "cat\x03\x00"
       "dog"s,
       kFullPosTable,
       "",
       {{"noun", {"cat", "dog"}}}},
      {"\x02\x00\x00\x01\x01\x01\x00x"s, kNounAndEmpty, "", {{"noun", {}}, {"", {"x"}}}},
      // The 16-bit length is little-endian; bytes after the record are not read.
      {"\x01\x01\x01\x00\x01"s + std::string(256, 'a') + "\xFF\xFF"s,
       kNounAndEmpty,
       "",
       {{"", {std::string(256, 'a')}}}},
      {"\x01\x00\x01\x05"s, kFullPosTable, "truncated meaning length", {}},
      {"\x01\x00\x01\x05\x00"
       "a"s,
       kFullPosTable,
       "truncated meaning bytes",
       {}},
      {"\x01\x00\x02\x01\x00"
       "a"s,
       kFullPosTable,
       "truncated meaning length",
       {}},
      {"\x02\x00\x01\x01\x00"
       "a"s,
       kFullPosTable,
       "truncated record",
       {}},
      {"\x01\x00\x01\x02\x00\xC3("s,
       kFullPosTable,
       "bad utf8 in meaning <- invalid utf-8 sequence of 1 bytes from index 0",
       {}},
      {"\x01\x00\x01\x03\x00"
       "ab\xE2"s,
       kFullPosTable,
       "bad utf8 in meaning <- incomplete utf-8 byte sequence from index 2",
       {}},
  };
  for (const Case& c : cases) {
    auto record = bytes(c.bytes);
    auto entry = decode_record(record, c.names);
    if (c.error.empty()) {
      ASSERT_TRUE(entry.ok()) << chain(entry.error());
      EXPECT_EQ(*entry, c.entry);
    } else {
      ASSERT_FALSE(entry.ok()) << c.error;
      EXPECT_EQ(chain(entry.error()), c.error);
    }
  }
}

TEST(DecodeRecordTest, ReadsOneRecordOfAnArea) {
  std::vector<std::byte> area;
  ASSERT_TRUE(tools::append_record(area, {{1, {"a", "bb"}}}).ok());
  // Records are appended back to back, so the size before a call is the offset of the next record.
  // The first takes 3 + 3 + 4 = 10 bytes.
  const size_t second = area.size();
  ASSERT_TRUE(tools::append_record(area, {{0, {}}, {2, {"ccc"}}}).ok());
  ASSERT_TRUE(tools::append_record(area, {}).ok());
  const std::vector<std::string> names = {"noun", "verb", "adj"};

  // Gets the whole area: the record's own counts tell the decoder where to stop.
  auto first = decode_record(area, names);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(*first, (Entry{{"verb", {"a", "bb"}}}));
  auto next = decode_record(std::span(area).subspan(second), names);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(*next, (Entry{{"noun", {}}, {"adj", {"ccc"}}}));
  // A record without senses is its count byte alone, so the last byte is the whole record.
  auto last = decode_record(std::span(area).last(1), names);
  ASSERT_TRUE(last.ok());
  EXPECT_TRUE(last->empty());
}

TEST(LexiconWriterTest, RefusesOversizedRecordsAndKeepsTheArea) {
  // Starts with one empty record, so that a refused call which cleared the area would show up as
  // well as one which added to it.
  std::vector<std::byte> area = bytes("\x00"sv);
  // Each case is one past what its field can hold: 255 for the one-byte counts, 65535 for the
  // 16-bit length. The second has a valid sense before the bad one, so a partly written record
  // would be noticed.
  const std::vector<std::vector<tools::RecordSense>> refused = {
      std::vector<tools::RecordSense>(256, {0, {}}),
      {{0, {"ok"}}, {0, std::vector<std::string>(256, "m")}},
      {{0, {std::string(65536, 'x')}}},
  };
  for (const auto& senses : refused) {
    EXPECT_FALSE(tools::append_record(area, senses).ok());
    EXPECT_EQ(area, bytes("\x00"sv));
  }
  EXPECT_TRUE(tools::append_record(area, {{0, {std::string(65535, 'x')}}}).ok());
}

TEST(LexiconWriterTest, GlossesFrameStatesItsSizeWithoutChecksumOrDictionary) {
  std::vector<std::byte> area;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(tools::append_record(area, {{1, {"word"}}}).ok());
  auto file = tools::encode_glosses_bin({"noun", "", "verb"}, area, 19);
  ASSERT_TRUE(file.ok());
  auto header = parse_glosses_header(*file);
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(header->pos_names, (std::vector<std::string_view>{"noun", "", "verb"}));
  EXPECT_EQ(header->plain_size, area.size());
  // The frame runs to the last byte of the file, with nothing after it.
  EXPECT_EQ(header->frame.data() + header->frame.size(), file->data() + file->size());

  // The zstd magic number fills bytes 0 to 3, which puts the descriptor tested below at byte 4.
  const auto* frame = header->frame.data();
  // Would be a special "unknown" value if the frame did not state its size. The 50 records of 9
  // bytes make 450.
  EXPECT_EQ(ZSTD_getFrameContentSize(frame, header->frame.size()), area.size());
  EXPECT_EQ(ZSTD_getDictID_fromFrame(frame, header->frame.size()), 0u);
  // Bit 2 of the frame header descriptor is the content checksum flag.
  EXPECT_EQ(static_cast<uint8_t>(frame[4]) & 0x04, 0);
  std::vector<std::byte> plain(area.size());
  // On failure zstd returns an error code in place of the size, so this comparison also catches a
  // failed decompression.
  EXPECT_EQ(ZSTD_decompress(plain.data(), plain.size(), header->frame.data(), header->frame.size()),
            area.size());
  EXPECT_EQ(plain, area);
}

}  // namespace
}  // namespace vlm::format
