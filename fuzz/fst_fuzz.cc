// The transducer-map reader over any bytes: opening, lookups and streams
// must never read outside the map, whatever the node bytes hold (the
// address sanitizer sees every byte past the input). Streams are cut after
// a bounded number of keys, since a damaged map may hold very many.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/lexicon/fst.h"
#include "fuzz/check.h"

namespace {

constexpr size_t kMaxKeys = 2000;

void drain(vlm::lexicon::KeyStream keys, std::string_view prefix, size_t file_size) {
  for (size_t n = 0; n < kMaxKeys; ++n) {
    std::optional<vlm::lexicon::KeyValue> kv = vlm::lexicon::next(keys);
    if (!kv) {
      FUZZ_CHECK(!vlm::lexicon::next(keys));  // exhausted stays exhausted
      return;
    }
    FUZZ_CHECK(kv->key.starts_with(prefix));
    // Every step goes to a lower address, so no path is longer than the map.
    FUZZ_CHECK(kv->key.size() <= prefix.size() + file_size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data), size);
  auto map = vlm::lexicon::open_index(file);
  if (!map) return 0;
  (void)vlm::lexicon::len(*map);
  // Keys and prefixes taken from the input's own bytes.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t len = 0; len <= 6 && len <= size; ++len) {
    const std::string_view head = text.substr(16 < size ? 16 : 0, len);
    (void)vlm::lexicon::get(*map, head);
    (void)vlm::lexicon::get(*map, text.substr(size - len));
  }
  drain(vlm::lexicon::stream(*map), {}, size);
  const std::string_view prefix = text.substr(0, size < 2 ? size : 2);
  drain(vlm::lexicon::prefix_stream(*map, prefix), prefix, size);
  drain(vlm::lexicon::prefix_stream(*map, {}), {}, size);
  return 0;
}
