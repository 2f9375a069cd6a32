// The terminal input decoder: the same bytes fed whole or in pieces give
// the same events, every event is well formed, and the idle time-out leaves
// nothing waiting outside a paste. Pieces and pauses come from the input.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "base/utf8.h"
#include "fuzz/check.h"
#include "tui/input_decoder.h"

namespace {

using vlm::tui::Event;
using vlm::tui::InputDecoder;

bool is_scalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void check(const Event& e) {
  if (const auto* key = std::get_if<vlm::tui::KeyEvent>(&e)) {
    FUZZ_CHECK(key->kind == vlm::tui::KeyKind::Press);
    if (key->code == vlm::tui::KeyCode::Char) FUZZ_CHECK(is_scalar(key->ch));
  } else if (const auto* paste = std::get_if<vlm::tui::PasteEvent>(&e)) {
    FUZZ_CHECK(vlm::base::is_valid_utf8(paste->text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte seeds the cut points; the rest is what the terminal sent.
  uint32_t seed = data[0] * 2654435761u + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  InputDecoder whole;
  std::vector<Event> expected;
  whole.feed(bytes, expected);
  whole.timeout(InputDecoder::kEscDelay, expected);

  InputDecoder pieces;
  std::vector<Event> got;
  size_t at = 0;
  while (at < bytes.size()) {
    seed = seed * 1103515245u + 12345u;
    const size_t n = 1 + (seed >> 16) % 7;
    pieces.feed(bytes.substr(at, n), got);
    // A pause too short to settle anything changes nothing.
    pieces.timeout(std::chrono::milliseconds((seed >> 8) % 50), got);
    at += n;
  }
  pieces.timeout(InputDecoder::kEscDelay, got);
  FUZZ_CHECK(got == expected);
  for (const Event& e : got) check(e);

  // After the time-out only an open paste may still wait.
  std::vector<Event> more;
  whole.timeout(std::chrono::milliseconds(1000), more);
  FUZZ_CHECK(more.empty());
  return 0;
}
