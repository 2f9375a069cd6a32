// The four data files and the headword list, encoded from the assembled
// lexicon and the merged forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "forms.h"
#include "lexicon.h"
#include "tools/writers/fst_writer.h"

namespace vlm::tools::lexicon_build {

struct GlossesFiles {
  std::vector<std::byte> fst;          // "glosses.fst": headword to record offset
  std::vector<std::byte> bin;          // "glosses.bin"
  std::vector<std::string> pos_names;  // the table: the names some sense uses
  size_t plain_size = 0;               // bytes of the record area
  size_t senses = 0;
  size_t meanings = 0;
};

// Record k belongs to headword k. `headwords` must be in ascending byte order.
base::Result<GlossesFiles> encode_glosses(const std::vector<Headword>& headwords, int level);

struct InflectionFiles {
  std::vector<std::byte> fst;    // "inflections.fst": form to its value
  std::vector<std::byte> multi;  // "inflections-multi.bin"
  size_t multi_forms = 0;        // forms with several base words
  size_t multi_entries = 0;      // distinct lists of base ids
};

// Encodes forms given one at a time in ascending byte order, each with its
// base ids (distinct, at least one, in the order the reader shows them). A
// form with one base id stores that id; one with several stores bit 31 and
// the number of the multi-index entry that lists them (forms with the same
// list in the same order share one entry).
class InflectionEncoder {
 public:
  base::Status add(std::string_view form, std::span<const uint32_t> ids);
  // The encoder is spent afterwards.
  base::Result<InflectionFiles> finish();

 private:
  FstWriter index_;
  std::map<std::vector<uint32_t>, uint32_t> entry_of_;
  std::vector<uint32_t> key_;
  std::vector<std::vector<uint32_t>> entries_;
  size_t multi_forms_ = 0;
};

// "headword TAB pos,pos,..." a line, in the order of `headwords`.
std::string headwords_tsv(const std::vector<Headword>& headwords);

// Headword to its position, the base id.
BaseIds base_ids(const std::vector<Headword>& headwords);

}  // namespace vlm::tools::lexicon_build
