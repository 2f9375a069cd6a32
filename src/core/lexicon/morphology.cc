#include "core/lexicon/morphology.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/utf8.h"
#include "format/multi_index.h"

namespace vlm::lexicon {

namespace {

using base::Error;

constexpr uint32_t kMultiBit = uint32_t{1} << 31;

// The stored key count is a number in the index's footer, not a count of its
// keys: room is made for at most this many headwords (four times the
// lexicon's scale, 32 MiB of list), so that a damaged count cannot ask for
// memory without bound. A larger lexicon still loads; its list grows.
constexpr uint64_t kMostBaseWordsReserved = uint64_t{1} << 20;

}  // namespace

base::Result<Morphology> load_morphology(std::span<const std::byte> fst_bytes,
                                         std::span<const std::byte> multi_bytes,
                                         const TransducerMap& glosses_index) {
  auto index = open_index(fst_bytes);
  if (!index) return Error::msg("invalid inflections.fst: " + index.error().message());
  auto multi = format::parse_multi_index(multi_bytes);
  if (!multi) return std::move(multi).error().context("parsing inflections-multi.bin");

  Morphology morphology;
  morphology.index = std::move(*index);
  // The parse reserved exactly one offset per entry, so taking its list over
  // costs nothing and wastes no room.
  morphology.multi_offsets = std::move(multi->offsets);
  morphology.multi_body = multi->body;

  morphology.base_words.reserve(
      static_cast<size_t>(std::min(len(glosses_index), kMostBaseWordsReserved)));
  KeyStream keys = stream(glosses_index);
  while (std::optional<KeyValue> kv = next(keys)) {
    if (auto valid = base::validate_utf8(kv->key); !valid) {
      return std::move(valid).error().context("non-utf8 word in glosses.fst");
    }
    morphology.base_words.emplace_back(kv->key);
  }
  return morphology;
}

base::Result<std::vector<std::string_view>> resolve_bases(const Morphology& morphology,
                                                          uint64_t value) {
  const auto low = static_cast<uint32_t>(value);
  const std::vector<std::string>& words = morphology.base_words;
  // Value 5 has bit 31 clear and names base_words[5]; value 0x80000005 has it set and selects
  // multi-index entry 5.
  if ((low & kMultiBit) == 0) {
    if (low >= words.size()) return Error::msg("base id " + std::to_string(low) + " out of range");
    return std::vector<std::string_view>{words[low]};
  }

  auto ids = format::multi_entry(morphology.multi_body, morphology.multi_offsets, low & ~kMultiBit);
  if (!ids) return std::move(ids).error();
  std::vector<std::string_view> bases;
  bases.reserve(ids->size());
  for (uint32_t id : *ids) {
    // One bad id fails the whole entry, so a caller does not get a partial list of bases.
    if (id >= words.size()) {
      return Error::msg("multi base id " + std::to_string(id) + " out of range");
    }
    bases.emplace_back(words[id]);
  }
  return bases;
}

std::vector<std::string_view> lookup_form(const Morphology& morphology, std::string_view form) {
  const std::optional<uint64_t> value = get(morphology.index, form);
  if (!value) return {};
  auto bases = resolve_bases(morphology, *value);
  if (!bases) return {};
  return std::move(*bases);
}

std::vector<FormMatch> forms_prefix_search(const Morphology& morphology, std::string_view query,
                                           size_t limit) {
  std::vector<FormMatch> matches;
  if (query.empty()) return matches;
  matches.reserve(limit);
  KeyStream keys = prefix_stream(morphology.index, query);
  while (std::optional<KeyValue> kv = next(keys)) {
    if (base::is_valid_utf8(kv->key)) {
      auto bases = resolve_bases(morphology, kv->value);
      // Both tests are needed to keep FormMatch::bases non-empty: a value may fail to resolve, or
      // resolve to an entry that lists no ids.
      if (bases && !bases->empty()) {
        matches.push_back(FormMatch{std::string(kv->key), std::move(*bases)});
      }
    }
    if (matches.size() >= limit) break;
  }
  return matches;
}

}  // namespace vlm::lexicon
