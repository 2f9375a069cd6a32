// "glosses.bin": the header over any bytes, then records decoded from what
// follows the frame (or from the whole input with the full 24-name table when
// the header fails).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "format/glosses_file.h"
#include "fuzz/check.h"

namespace {

const std::vector<std::string> kFullPosTable = {
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};

void decode_all(std::span<const std::byte> bytes, const std::vector<std::string>& names) {
  // Every start position of the first bytes, so that records are read from
  // their middles too.
  for (size_t at = 0; at <= bytes.size() && at < 32; ++at) {
    auto entry = vlm::format::decode_record(bytes.subspan(at), names);
    if (!entry) continue;
    for (const vlm::format::Sense& sense : *entry) {
      bool named = false;
      for (const std::string& n : names) named = named || n == sense.pos;
      FUZZ_CHECK(named);
      for (const std::string& m : sense.meanings) FUZZ_CHECK(vlm::base::is_valid_utf8(m));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
  auto header = vlm::format::parse_glosses_header(file);
  if (!header) {
    decode_all(file, kFullPosTable);
    return 0;
  }
  const std::byte* end = file.data() + file.size();
  FUZZ_CHECK(header->frame.data() >= file.data());
  FUZZ_CHECK(header->frame.data() + header->frame.size() <= end);
  std::vector<std::string> names;
  for (std::string_view n : header->pos_names) {
    FUZZ_CHECK(vlm::base::is_valid_utf8(n));
    FUZZ_CHECK(reinterpret_cast<const std::byte*>(n.data()) >= file.data());
    FUZZ_CHECK(reinterpret_cast<const std::byte*>(n.data() + n.size()) <= end);
    names.emplace_back(n);
  }
  const size_t after =
      static_cast<size_t>(header->frame.data() + header->frame.size() - file.data());
  decode_all(file.subspan(after), names);
  return 0;
}
