// The four data files and the headword list, encoded from the assembled
// lexicon and the merged forms.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/result.h"
#include "forms.h"
#include "lexicon.h"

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

// A form with one base id stores that id; one with several stores bit 31
// and the number of the multi-index entry that lists them (forms with the
// same list share one entry). `forms` as merge_forms gives them.
base::Result<InflectionFiles> encode_inflections(const std::vector<FormBases>& forms);

// "headword TAB pos,pos,..." a line, in the order of `headwords`.
std::string headwords_tsv(const std::vector<Headword>& headwords);

// Headword to its position, the base id.
BaseIds base_ids(const std::vector<Headword>& headwords);

}  // namespace vlm::tools::lexicon_build
