// The lexicon in data/: it opens with the program's own readers, its files
// agree with each other, and its counts are those of data/PROVENANCE.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "data_files.h"
#include "format/glosses_file.h"
#include "format/multi_index.h"

namespace vlm::lexicon {
namespace {

// The bytes a decoded record took in the area.
size_t record_size(const format::Entry& entry) {
  // A record costs one byte, two more for each sense, and two plus its own bytes for each meaning:
  // one sense with the meaning "dog" comes to 1 + 2 + 2 + 3 = 8. The sum has to follow the
  // encoding byte for byte, since the key-order test adds it up to predict where the next record
  // starts.
  size_t n = 1;
  for (const format::Sense& s : entry) {
    n += 2;
    for (const std::string& m : s.meanings) n += 2 + m.size();
  }
  return n;
}

// The rows "| label | number |" of the provenance, numbers without commas.
std::map<std::string, uint64_t> provenance_counts(const std::string& text) {
  std::map<std::string, uint64_t> counts;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| ")) continue;
    // The search starts behind the opening bar. In "| EU | 1,234 |" it finds mid = 4, so the label
    // is the 2 bytes from 2, and the number is the 14 - 4 - 5 = 5 bytes from 7.
    size_t mid = line.find(" | ", 2);
    if (mid == std::string::npos || !line.ends_with(" |")) continue;
    std::string number = line.substr(mid + 3, line.size() - mid - 5);
    number.erase(std::remove(number.begin(), number.end(), ','), number.end());
    // Headings, the dashed row under them and rows with text in the second cell end here, which
    // also keeps std::stoull from throwing on something that is no number.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    // A label that occurs twice keeps its last number.
    counts[line.substr(2, mid - 2)] = std::stoull(number);
  }
  return counts;
}

class DataFiles : public LexiconData {};

TEST_F(DataFiles, EveryRecordDecodesAndFollowsTheLastInKeyOrder) {
  // One flag for each name of the table, set when some sense carries it, so that a name left over
  // in the table shows up at the end.
  std::vector<bool> pos_used(glosses_.pos_names.size());
  uint64_t expected_offset = 0;
  uint64_t keys = 0;
  KeyStream keys_stream = stream(glosses_.index);
  while (auto kv = next(keys_stream)) {
    ++keys;
    ASSERT_TRUE(base::is_valid_utf8(kv->key));
    // Records lie end to end in key order, so the offset stored with a key is the sum of the sizes
    // before it. A gap, an overlap or two keys sharing one record fails here.
    ASSERT_EQ(kv->value, expected_offset) << kv->key;
    auto entry =
        format::decode_record(std::span(glosses_.records).subspan(kv->value), glosses_.pos_names);
    ASSERT_TRUE(entry.ok()) << kv->key << ": " << entry.error().message();
    ASSERT_FALSE(entry->empty()) << kv->key;
    for (const format::Sense& s : *entry) {
      ASSERT_FALSE(s.meanings.empty()) << kv->key;
      for (const std::string& m : s.meanings) ASSERT_FALSE(m.empty()) << kv->key;
      auto at = std::find(glosses_.pos_names.begin(), glosses_.pos_names.end(), s.pos);
      pos_used[size_t(at - glosses_.pos_names.begin())] = true;
    }
    expected_offset += record_size(*entry);
  }
  EXPECT_EQ(keys, len(glosses_.index));
  // The loop alone would not notice a tail that no key points to.
  EXPECT_EQ(expected_offset, glosses_.records.size()) << "bytes after the last record";
  EXPECT_TRUE(std::all_of(pos_used.begin(), pos_used.end(), [](bool b) { return b; }))
      << "a part-of-speech name no sense uses";
}

TEST_F(DataFiles, EveryFormResolvesToDistinctExistingBaseWords) {
  uint64_t forms = 0;
  uint64_t multi_forms = 0;
  std::vector<bool> entry_used(morphology_.multi_offsets.size());
  KeyStream forms_stream = stream(morphology_.index);
  while (auto kv = next(forms_stream)) {
    ++forms;
    ASSERT_TRUE(base::is_valid_utf8(kv->key));
    auto bases = resolve_bases(morphology_, kv->value);
    ASSERT_TRUE(bases.ok()) << kv->key << ": " << bases.error().message();
    ASSERT_FALSE(bases->empty()) << kv->key;
    // With the top bit clear, the value is no number of a multi-index entry. With it set, the low
    // 31 bits are that number: 0x80000005 means entry 5.
    if ((kv->value & 0x80000000u) == 0) continue;
    ++multi_forms;
    uint32_t number = kv->value & 0x7FFFFFFFu;
    auto ids = format::multi_entry(morphology_.multi_body, morphology_.multi_offsets, number);
    ASSERT_TRUE(ids.ok());
    ASSERT_GE(ids->size(), 2u) << kv->key;
    // Ids are stored with the likeliest base first, not ascending, and adjacent_find compares
    // neighbours alone, so a sorted copy is searched for repeats.
    std::vector<uint32_t> sorted = *ids;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        << kv->key << ": ids not distinct";
    entry_used[number] = true;
  }
  EXPECT_EQ(forms, len(morphology_.index));
  EXPECT_TRUE(std::all_of(entry_used.begin(), entry_used.end(), [](bool b) { return b; }))
      << "a multi-index entry no form uses";

  auto text = read_data("PROVENANCE.md");
  ASSERT_TRUE(text.has_value());
  auto counts = provenance_counts(std::string(base::as_chars(*text)));
  // This counts forms, not entries: two forms that share one entry add two here and one to the row
  // "Multi-index entries".
  EXPECT_EQ(counts["Forms with several base words"], multi_forms);
}

TEST_F(DataFiles, CountsMatchTheProvenance) {
  auto text = read_data("PROVENANCE.md");
  ASSERT_TRUE(text.has_value()) << "no PROVENANCE.md beside the data";
  auto counts = provenance_counts(std::string(base::as_chars(*text)));
  // Indexing the map with a label the table lacks gives 0, so a renamed or deleted row fails as a
  // wrong count instead of being passed over. The labels here must therefore match the table to
  // the letter.
  EXPECT_EQ(counts["Headwords (keys of glosses.fst)"], len(glosses_.index));
  EXPECT_EQ(counts["Records in glosses.bin"], len(glosses_.index));
  EXPECT_EQ(counts["Part-of-speech names in the table"], glosses_.pos_names.size());
  // The size of the record area once unpacked; the row for glosses.bin below is the size of the
  // compressed file.
  EXPECT_EQ(counts["Record area (plain_size), bytes"], glosses_.records.size());
  EXPECT_EQ(counts["Inflected forms (keys of inflections.fst)"], len(morphology_.index));
  EXPECT_EQ(counts["Multi-index entries"], morphology_.multi_offsets.size());
  EXPECT_EQ(counts["glosses.fst"], fst_->size());
  EXPECT_EQ(counts["glosses.bin (zstd level 19)"], bin_->size());
  EXPECT_EQ(counts["inflections.fst"], forms_->size());
  EXPECT_EQ(counts["inflections-multi.bin"], multi_->size());
}

TEST_F(DataFiles, KnownWordsLeadWhereTheyShould) {
  auto koira = glosses_get(glosses_, "koira");
  ASSERT_TRUE(koira.has_value());
  ASSERT_FALSE(koira->empty());
  EXPECT_EQ(koira->front().pos, "noun");
  ASSERT_FALSE(koira->front().meanings.empty());
  // Looks for the word inside the first meaning, so other wording around it in the source does not
  // matter.
  EXPECT_NE(koira->front().meanings.front().find("dog"), std::string::npos);

  const std::pair<const char*, const char*> forms[] = {{"koirille", "koira"},
                                                       {"koirillekin", "koira"},
                                                       {"taloissammekin", "talo"},
                                                       {"kuusessa", "kuusi"}};
  for (auto [form, headword] : forms) {
    auto bases = lookup_form(morphology_, form);
    EXPECT_NE(std::find(bases.begin(), bases.end(), headword), bases.end()) << form;
  }
  auto kuusi = lookup_form(morphology_, "kuusi");
  // An ambiguous form has to keep its several readings, with the headword of the same spelling
  // among them.
  EXPECT_GT(kuusi.size(), 1u);
  EXPECT_NE(std::find(kuusi.begin(), kuusi.end(), "kuusi"), kuusi.end());
}

}  // namespace
}  // namespace vlm::lexicon
