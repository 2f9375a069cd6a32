// The inflection store: the form index ("inflections.fst"), the multi-index
// ("inflections-multi.bin") and the table of all headwords in byte order,
// whose positions are the base ids. Built once at start-up, then only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "core/lexicon/fst.h"

namespace vlm::lexicon {

struct Morphology {
  TransducerMap index;                  // borrows the bytes of "inflections.fst"
  std::vector<uint32_t> multi_offsets;  // where each multi-index entry begins in multi_body
  std::span<const std::byte> multi_body;  // borrows "inflections-multi.bin" from offset 9
  std::vector<std::string> base_words;  // every headword; base id k names base_words[k]
};

// One form prefix hit. `bases` views texts of Morphology::base_words and is
// valid as long as that store lives; never empty.
struct FormMatch {
  std::string form;
  std::vector<std::string_view> bases;
};

// Both spans must outlive the store; `glosses_index` is read only during the
// call. Errors: "invalid inflections.fst: FST error"; "parsing
// inflections-multi.bin" over the parse error; "non-utf8 word in
// glosses.fst" over the UTF-8 error.
base::Result<Morphology> load_morphology(std::span<const std::byte> fst_bytes,
                                         std::span<const std::byte> multi_bytes,
                                         const TransducerMap& glosses_index);

// The base words named by a form value (only its low 32 bits count: bit 31
// clear is one base id, set is a multi-index entry number). Errors: "base id
// N out of range", "multi base id N out of range" and those of multi_entry.
base::Result<std::vector<std::string_view>> resolve_bases(const Morphology& morphology,
                                                          uint64_t value);

// The base words of exactly `form`; empty when it is absent or unresolvable.
std::vector<std::string_view> lookup_form(const Morphology& morphology, std::string_view form);

// Up to `limit` forms that begin with `query`, in byte order, each with its
// base words; keys that are not UTF-8 or do not resolve to any base word are
// skipped. An empty query gives nothing.
std::vector<FormMatch> forms_prefix_search(const Morphology& morphology, std::string_view query,
                                           size_t limit);

}  // namespace vlm::lexicon
