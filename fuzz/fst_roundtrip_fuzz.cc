// Writer against reader: keys taken from the input (one a line, values
// from their bytes) are written as a map, which must then give back exactly
// those keys and values through every operation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/lexicon/fst.h"
#include "fuzz/check.h"
#include "tools/writers/fst_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, uint64_t> keys;  // byte order, as std::string compares
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size() && keys.size() < 300) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string key(text.substr(start, end - start));
    uint64_t value = 0;
    for (const char c : key) value = value * 131 + static_cast<unsigned char>(c);
    if (!key.empty() && key[0] == '#') value <<= 40;  // wide outputs too
    keys.emplace(key, value);
    start = end + 1;
  }

  vlm::tools::FstWriter writer;
  for (const auto& [k, v] : keys) FUZZ_CHECK(writer.add(k, v).ok());
  const std::vector<std::byte> bytes = writer.finish();
  auto map = vlm::lexicon::open_index(bytes);
  FUZZ_CHECK(map.ok());
  FUZZ_CHECK(vlm::lexicon::len(*map) == keys.size());

  vlm::lexicon::KeyStream all = vlm::lexicon::stream(*map);
  for (const auto& [k, v] : keys) {
    std::optional<vlm::lexicon::KeyValue> kv = vlm::lexicon::next(all);
    FUZZ_CHECK(kv && kv->key == k && kv->value == v);
    FUZZ_CHECK(vlm::lexicon::get(*map, k) == v);
    const std::string longer = k + '\x01';
    FUZZ_CHECK(vlm::lexicon::get(*map, longer) ==
               (keys.count(longer) ? std::optional<uint64_t>(keys.at(longer)) : std::nullopt));
  }
  FUZZ_CHECK(!vlm::lexicon::next(all));

  // Each key's first half as a prefix gives exactly the keys below it.
  size_t asked = 0;
  for (const auto& [k, v] : keys) {
    if (++asked > 20) break;
    const std::string prefix = k.substr(0, k.size() / 2);
    vlm::lexicon::KeyStream below = vlm::lexicon::prefix_stream(*map, prefix);
    for (auto it = keys.lower_bound(prefix); it != keys.end() && it->first.starts_with(prefix);
         ++it) {
      std::optional<vlm::lexicon::KeyValue> kv = vlm::lexicon::next(below);
      FUZZ_CHECK(kv && kv->key == it->first && kv->value == it->second);
    }
    FUZZ_CHECK(!vlm::lexicon::next(below));
  }
  return 0;
}
