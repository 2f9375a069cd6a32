// "inflections-multi.bin": the one-pass parse over any bytes, every entry
// it found, and entries asked for through offsets that the parse did not
// make.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "format/multi_index.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
  auto multi = vlm::format::parse_multi_index(file);
  if (multi) {
    const std::vector<uint32_t>& offsets = multi->offsets;
    const std::span<const std::byte> body = multi->body;
    FUZZ_CHECK(body.data() == file.data() + 9);
    for (uint32_t e = 0; e < offsets.size(); ++e) {
      FUZZ_CHECK(offsets[e] < body.size());
      auto ids = vlm::format::multi_entry(body, offsets, e);
      FUZZ_CHECK(ids.ok());
      FUZZ_CHECK(ids->size() == std::to_integer<size_t>(body[offsets[e]]));
    }
    FUZZ_CHECK(!vlm::format::multi_entry(body, offsets, static_cast<uint32_t>(offsets.size())));
  }
  // Offsets from the input's last bytes over a body of its first ones.
  if (size >= 8) {
    std::vector<uint32_t> offsets(2);
    std::memcpy(offsets.data(), data + size - 8, 8);
    const std::span<const std::byte> body = file.first(size - 8);
    for (uint32_t e = 0; e < 3; ++e) {
      auto ids = vlm::format::multi_entry(body, offsets, e);
      if (ids) FUZZ_CHECK(offsets[e] + 1 + 4 * ids->size() <= body.size());
    }
  }
  return 0;
}
