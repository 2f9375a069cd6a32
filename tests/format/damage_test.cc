// Good files with damage: every truncated length, and every byte flipped.
// Each gives its exact error or a result; under the sanitizers no read may
// leave the damaged bytes, which are always copied into a buffer of their own
// exact size.
#include <gtest/gtest.h>

#include <set>

#include "format/glosses_file.h"
#include "format/multi_index.h"
#include "tests/format/test_bytes.h"
#include "tools/writers/lexicon_writer.h"

namespace vlm::format {
namespace {

std::vector<std::byte> truncated(const std::vector<std::byte>& file, size_t length) {
  return {file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)};
}

std::vector<std::byte> flipped(std::vector<std::byte> file, size_t pos) {
  file[pos] ^= std::byte{0xFF};
  return file;
}

const std::vector<std::string> kNames = {"noun", "", "verb"};

// A record area of four records, with where each begins and ends.
struct Area {
  std::vector<std::byte> bytes;
  std::vector<std::pair<size_t, size_t>> records;
  std::vector<Entry> entries;
};

Area small_area() {
  Area area;
  const std::vector<std::vector<tools::RecordSense>> records = {
      {{0, {"dog", "hound"}}},
      {{2, {"to run"}}, {1, {}}},
      {},
      {{0, {"\xC3\xA4iti", ""}}},
  };
  for (const auto& senses : records) {
    const size_t start = area.bytes.size();
    EXPECT_TRUE(tools::append_record(area.bytes, senses).ok());
    area.records.emplace_back(start, area.bytes.size());
    Entry entry;
    for (const auto& sense : senses) entry.push_back({kNames[sense.pos_idx], sense.meanings});
    area.entries.push_back(std::move(entry));
  }
  return area;
}

std::string utf8_error(const char* outer, size_t index) {
  return std::string(outer) + " <- invalid utf-8 sequence of 1 bytes from index " +
         std::to_string(index);
}

TEST(DamageTest, GlossesHeader) {
  auto file = tools::encode_glosses_bin(kNames, small_area().bytes, 3);
  ASSERT_TRUE(file.ok());
  for (size_t length = 0; length < file->size(); ++length) {
    auto header = parse_glosses_header(truncated(*file, length));
    ASSERT_FALSE(header.ok()) << length;
    EXPECT_EQ(chain(header.error()), "truncated header") << length;
  }

  // Magic 0-3, version 4, pos_count 5, "noun" 6-10, "" 11, "verb" 12-16,
  // plain_size 17-20, frame_len 21-24, the frame from 25. Flipped lengths and
  // frame_len overrun a file this short.
  ASSERT_LT(file->size(), 128u);
  auto expected = [](size_t pos) -> std::string {
    if (pos < 4) return "bad magic";
    if (pos == 4) return "unsupported version 254";
    if (pos == 6 || pos == 11 || pos == 12 || (pos >= 21 && pos < 25)) return "truncated header";
    // A flipped ASCII letter is a lone continuation byte.
    if (pos >= 7 && pos < 11) return utf8_error("bad utf8 in pos table", pos - 7);
    if (pos >= 13 && pos < 17) return utf8_error("bad utf8 in pos table", pos - 13);
    return "";  // plain_size and the frame are not examined here
  };
  for (size_t pos = 0; pos < file->size(); ++pos) {
    auto header = parse_glosses_header(flipped(*file, pos));
    if (pos == 5) {
      // 252 names: the walk runs into the sizes and the frame.
      ASSERT_FALSE(header.ok());
      const std::string& message = header.error().message();
      EXPECT_TRUE(message == "truncated header" || message == "bad utf8 in pos table") << message;
    } else if (std::string error = expected(pos); !error.empty()) {
      ASSERT_FALSE(header.ok()) << pos;
      EXPECT_EQ(chain(header.error()), error) << pos;
    } else {
      ASSERT_TRUE(header.ok()) << pos;
    }
  }
}

// Decodes from every offset of damaged bytes. Records untouched by the damage
// decode as before; anything else gives an entry or one of the decoder's own
// errors.
void decode_everywhere(const Area& area, const std::vector<std::byte>& damaged, size_t damage_at,
                       const std::string& what) {
  for (size_t offset = 0; offset <= damaged.size(); ++offset) {
    std::vector<std::byte> tail(damaged.begin() + static_cast<std::ptrdiff_t>(offset),
                                damaged.end());
    auto entry = decode_record(tail, kNames);
    for (size_t r = 0; r < area.records.size(); ++r) {
      auto [start, end] = area.records[r];
      if (start == offset && (damage_at < start || damage_at >= end) && end <= damaged.size()) {
        ASSERT_TRUE(entry.ok()) << what << " record " << r;
        EXPECT_EQ(*entry, area.entries[r]) << what << " record " << r;
      }
    }
    if (entry.ok()) continue;
    const std::string message = entry.error().message();
    const bool known = message == "empty buffer" || message == "truncated record" ||
                       message == "truncated meaning length" ||
                       message == "truncated meaning bytes" ||
                       (message.starts_with("pos_idx ") && message.ends_with(" out of range")) ||
                       (message == "bad utf8 in meaning" && entry.error().causes().size() == 1);
    EXPECT_TRUE(known) << what << " at " << offset << ": " << chain(entry.error());
  }
}

TEST(DamageTest, Records) {
  const Area area = small_area();
  for (size_t length = 0; length < area.bytes.size(); ++length) {
    decode_everywhere(area, truncated(area.bytes, length), length, "cut " + std::to_string(length));
    // A record that is cut can only be reported as cut.
    for (auto [start, end] : area.records) {
      if (start > length || end <= length) continue;
      std::vector<std::byte> cut(area.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                 area.bytes.begin() + static_cast<std::ptrdiff_t>(length));
      auto entry = decode_record(cut, kNames);
      ASSERT_FALSE(entry.ok()) << length;
      EXPECT_TRUE(entry.error().message().starts_with("truncated") ||
                  entry.error().message() == "empty buffer")
          << chain(entry.error());
    }
  }
  for (size_t pos = 0; pos < area.bytes.size(); ++pos) {
    decode_everywhere(area, flipped(area.bytes, pos), pos, "flip " + std::to_string(pos));
  }
}

TEST(DamageTest, MultiIndex) {
  const std::vector<std::vector<uint32_t>> entries = {{1, 2}, {}, {0, 3, 3}};
  auto file = tools::encode_multi_index(entries);
  ASSERT_TRUE(file.ok());
  // Where each entry begins and the body ends, as file offsets.
  const std::set<size_t> boundaries = {9, 18, 19, 32};

  for (size_t length = 0; length < file->size(); ++length) {
    auto index = parse_multi_index(truncated(*file, length));
    ASSERT_FALSE(index.ok()) << length;
    const char* expected = length < 9                 ? "truncated multi header"
                           : boundaries.count(length) ? "truncated multi entry header"
                                                      : "truncated multi entry body";
    EXPECT_EQ(chain(index.error()), expected) << length;
  }

  for (size_t pos = 0; pos < file->size(); ++pos) {
    auto damaged = flipped(*file, pos);
    auto index = parse_multi_index(damaged);
    if (pos < 4) {
      ASSERT_FALSE(index.ok());
      EXPECT_EQ(chain(index.error()), "bad multi magic");
    } else if (pos == 4) {
      ASSERT_FALSE(index.ok());
      EXPECT_EQ(chain(index.error()), "unsupported multi version 254");
    } else if (pos < 9) {
      // 252 entries or more: the body ends where the fourth would begin.
      ASSERT_FALSE(index.ok()) << pos;
      EXPECT_EQ(chain(index.error()), "truncated multi entry header") << pos;
    } else if (boundaries.count(pos)) {
      // An id count of 252 to 255 overruns the body.
      ASSERT_FALSE(index.ok()) << pos;
      EXPECT_EQ(chain(index.error()), "truncated multi entry body") << pos;
    } else {
      // An id changed: the same entries, one of them with another id.
      ASSERT_TRUE(index.ok()) << pos;
      ASSERT_EQ(index->offsets.size(), entries.size());
      for (uint32_t e = 0; e < entries.size(); ++e) {
        auto ids = multi_entry(index->body, index->offsets, e);
        ASSERT_TRUE(ids.ok());
        EXPECT_EQ(ids->size(), entries[e].size());
        const size_t first_id = 9 + index->offsets[e] + 1;
        EXPECT_EQ(*ids != entries[e], pos >= first_id && pos < first_id + 4 * ids->size()) << pos;
      }
    }
  }
}

}  // namespace
}  // namespace vlm::format
