// The terminal input decoder: the same bytes fed whole or in pieces give
// the same events as long as no pause reaches the decoder's deadline; every
// event is well formed whatever the pauses; a time-out never leaves a
// deadline that has already passed; and once the input has been quiet for
// the give-up time nothing waits. Pieces and pauses come from the input.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "base/utf8.h"
#include "fuzz/check.h"
#include "tui/input_decoder.h"

namespace {

using std::chrono::milliseconds;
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

struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
};

// Feeds `bytes` in pieces of 1 to 7 bytes, each followed by a pause: one
// short of the decoder's deadline when `short_pauses`, else any pause up to
// twice the give-up time. Ends with a quiet time of the give-up time.
std::vector<Event> feed_in_pieces(std::string_view bytes, Random random, bool short_pauses) {
  InputDecoder d;
  std::vector<Event> out;
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = 1 + random.next() % 7;
    d.feed(bytes.substr(at, n), out);
    at += n;
    const std::optional<milliseconds> deadline = d.deadline();
    const milliseconds limit = short_pauses && deadline ? *deadline : 2 * InputDecoder::kGiveUp;
    const milliseconds pause(random.next() % limit.count());
    d.timeout(pause, out);
    const std::optional<milliseconds> after = d.deadline();
    FUZZ_CHECK(!after || *after > pause);
  }
  d.timeout(InputDecoder::kGiveUp, out);
  FUZZ_CHECK(!d.deadline());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte seeds the cut points and pauses; the rest is what the
  // terminal sent.
  const Random random{data[0] * 2654435761u + 1};
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  InputDecoder whole;
  std::vector<Event> expected;
  whole.feed(bytes, expected);
  whole.timeout(InputDecoder::kGiveUp, expected);
  FUZZ_CHECK(!whole.deadline());
  for (const Event& e : expected) check(e);

  FUZZ_CHECK(feed_in_pieces(bytes, random, /*short_pauses=*/true) == expected);
  for (const Event& e : feed_in_pieces(bytes, random, /*short_pauses=*/false)) check(e);
  return 0;
}
