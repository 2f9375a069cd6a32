// The layout file's text: any UTF-8 text gives values in 10..90, and the
// text written for them reads back as the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/utf8.h"
#include "core/view/layout.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!vlm::base::is_valid_utf8(text)) return 0;  // the file is read as UTF-8 text
  const vlm::view::LayoutConfig config = vlm::view::load_layout(text);
  FUZZ_CHECK(config.left_pct >= 10 && config.left_pct <= 90);
  FUZZ_CHECK(config.matches_pct >= 10 && config.matches_pct <= 90);
  FUZZ_CHECK(vlm::view::load_layout(vlm::view::layout_file_text(config)) == config);
  return 0;
}
