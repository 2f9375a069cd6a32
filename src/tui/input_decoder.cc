#include "tui/input_decoder.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/utf8.h"

namespace vlm::tui {

namespace {

// Longest escape sequence kept while waiting for its end; anything longer is
// noise and is dropped.
constexpr size_t kMaxSequence = 64;
constexpr std::string_view kPasteEnd = "\x1b[201~";

enum class Step : uint8_t { Ok, Invalid, Incomplete };

struct Utf8Step {
  Step step;
  size_t length;  // bytes taken (Ok) or dropped (Invalid)
  char32_t c = 0;
};

// Strict UTF-8: overlong forms, surrogates and values above U+10FFFF are
// invalid; an invalid sequence drops its maximal valid prefix.
Utf8Step utf8_step(std::string_view s) {
  const auto lead = static_cast<uint8_t>(s[0]);
  if (lead < 0x80) return {Step::Ok, 1, lead};
  size_t n;
  char32_t c;
  // The second byte carries the extra limits: after E0 it must be A0 or more, or the character
  // would fit in two bytes; after ED at most 9F, which keeps out D800 to DFFF; F0 and F4 bound the
  // four-byte range the same way.
  uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, c = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, c = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {Step::Invalid, 1};
  }
  for (size_t k = 1; k < n; ++k) {
    if (k >= s.size()) return {Step::Incomplete, k};
    const auto b = static_cast<uint8_t>(s[k]);
    // The offending byte is not counted in the length: E2 28 drops one byte, and 28 is then
    // decoded on its own as `(`.
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return {Step::Invalid, k};
    c = (c << 6) | (b & 0x3F);
  }
  return {Step::Ok, n, c};
}

std::string valid_utf8(std::string_view s) {
  std::string out;
  for (size_t pos = 0; pos < s.size();) {
    Utf8Step u = utf8_step(s.substr(pos));
    // A character cut off at the very end comes back as Incomplete with the length of all that
    // remains, so the loop still ends and the fragment is left out.
    if (u.step == Step::Ok) out.append(s.substr(pos, u.length));
    pos += u.length;
  }
  return out;
}

// Builds the variant in place: copying a finished Event trips GCC's
// maybe-uninitialized warning on the paste text.
template <class T>
void emit(std::vector<Event>& out, T event) {
  out.emplace_back(std::in_place_type<T>, std::move(event));
}

KeyEvent key(KeyCode code, uint8_t modifiers = 0) {
  KeyEvent k;
  k.code = code;
  k.modifiers = modifiers;
  return k;
}

KeyEvent char_key(char32_t c, uint8_t modifiers = 0) {
  KeyEvent k = key(KeyCode::Char, modifiers);
  k.ch = c;
  return k;
}

KeyEvent function_key(uint8_t number, uint8_t modifiers) {
  KeyEvent k = key(KeyCode::F, modifiers);
  k.number = number;
  return k;
}

// One key that is not an escape sequence.
struct Plain {
  Step step;
  size_t length;
  std::optional<KeyEvent> key;  // none for dropped bytes
};

// `s` must not be empty or start with ESC; `decode_one` sorts those out first. A result of Ok
// without a key means bytes that are used up silently.
Plain plain_key(std::string_view s) {
  const auto b = static_cast<uint8_t>(s[0]);
  switch (b) {
    case 0x7F:
      return {Step::Ok, 1, key(KeyCode::Backspace)};
    case 0x0D:
      return {Step::Ok, 1, key(KeyCode::Enter)};
    case 0x09:
      return {Step::Ok, 1, key(KeyCode::Tab)};
    case 0x00:
      return {Step::Ok, 1, char_key(' ', kControl)};
    default:
      break;
  }
  // 01 gives Ctrl+a and 1A Ctrl+z; Tab and Enter lie in this range too, so the switch has to come
  // first.
  if (b <= 0x1A) return {Step::Ok, 1, char_key(U'a' + (b - 1), kControl)};
  if (b < 0x20) return {Step::Ok, 1, char_key(b + 0x40, kControl)};
  Utf8Step u = utf8_step(s);
  if (u.step != Step::Ok) return {u.step, u.length, std::nullopt};
  if (u.c >= 0x80 && u.c <= 0x9F) return {Step::Ok, u.length, std::nullopt};  // C1: no key
  return {Step::Ok, u.length, char_key(u.c)};
}

// The numbers of a parameter string "n;n;n"; a missing number is 0. None
// when it holds anything but digits and semicolons.
std::optional<std::vector<uint32_t>> numbers(std::string_view params) {
  // Starts with one zero so that even an empty string gives one number; callers may read element 0
  // without a check.
  std::vector<uint32_t> out{0};
  for (char ch : params) {
    if (ch == ';') {
      out.push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      // The cap keeps a long run of digits from overflowing: at most 100000 * 10 + 9 is computed,
      // which fits 32 bits.
      out.back() = std::min<uint32_t>(out.back() * 10 + static_cast<uint32_t>(ch - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// xterm's modifier parameter m stands for the bits m - 1.
uint8_t modifiers_of(const std::vector<uint32_t>& p, size_t index) {
  // In `1;5` the 5 is at index 1, so the bits are 4; a missing or zero parameter means no
  // modifier.
  if (index >= p.size() || p[index] == 0) return 0;
  return static_cast<uint8_t>((p[index] - 1) & 0x3F);
}

uint16_t coordinate(uint32_t one_based) {
  return static_cast<uint16_t>(std::min<uint32_t>(one_based == 0 ? 0 : one_based - 1, 65535));
}

std::optional<MouseEvent> mouse(uint32_t cb, uint32_t x, uint32_t y, bool sgr_release) {
  if (cb & 128) return std::nullopt;  // buttons 8 to 11
  MouseEvent m;
  m.column = coordinate(x);
  m.row = coordinate(y);
  if (cb & 4) m.modifiers |= kShift;
  if (cb & 8) m.modifiers |= kAlt;
  if (cb & 16) m.modifiers |= kControl;
  const uint32_t low = cb & 3;
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                      MouseButton::None};
  // The wheel bit is tested before motion and release because the low two bits then name a
  // direction, not a button: 64 is WheelUp, 65 WheelDown.
  if (cb & 64) {
    constexpr MouseKind kWheels[] = {MouseKind::WheelUp, MouseKind::WheelDown, MouseKind::WheelLeft,
                                     MouseKind::WheelRight};
    m.kind = kWheels[low];
  } else if (cb & 32) {
    m.kind = low == 3 ? MouseKind::Moved : MouseKind::Drag;
    m.button = kButtons[low];
  } else if (sgr_release) {
    m.kind = MouseKind::Release;
    m.button = kButtons[low];
  } else if (low == 3) {
    // The older forms do not say which button went up; the left one is the
    // only one whose release matters.
    m.kind = MouseKind::Release;
    m.button = MouseButton::Left;
  } else {
    m.kind = MouseKind::Press;
    m.button = kButtons[low];
  }
  return m;
}

std::optional<KeyCode> cursor_key(char final) {
  switch (final) {
    case 'A':
      return KeyCode::Up;
    case 'B':
      return KeyCode::Down;
    case 'C':
      return KeyCode::Right;
    case 'D':
      return KeyCode::Left;
    case 'H':
      return KeyCode::Home;
    case 'F':
      return KeyCode::End;
    default:
      return std::nullopt;
  }
}

std::optional<KeyEvent> tilde_key(uint32_t n, uint8_t mods) {
  switch (n) {
    case 1:
    case 7:
      return key(KeyCode::Home, mods);
    case 2:
      return key(KeyCode::Insert, mods);
    case 3:
      return key(KeyCode::Delete, mods);
    case 4:
    case 8:
      return key(KeyCode::End, mods);
    case 5:
      return key(KeyCode::PageUp, mods);
    case 6:
      return key(KeyCode::PageDown, mods);
    default:
      break;
  }
  // F1..F20 in the numbering of the VT220 family, with its gaps.
  constexpr uint8_t kFunction[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                   23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  // The index gives the key number: 17 sits at index 5 and so is F6, while 16 and 22 match
  // nothing.
  for (uint8_t i = 0; i < 20; ++i) {
    if (kFunction[i] == n) return function_key(static_cast<uint8_t>(i + 1), mods);
  }
  return std::nullopt;
}

// ESC O and one byte: cursor keys, Home, End and F1..F4.
size_t decode_ss3(std::string_view s, std::vector<Event>& out) {
  if (s.size() < 3) return 0;
  const char final = s[2];
  if (auto code = cursor_key(final)) {
    emit(out, key(*code));
  } else if (final >= 'P' && final <= 'S') {
    emit(out, function_key(static_cast<uint8_t>(final - 'P' + 1), 0));
  }
  return 3;
}

// The second byte of ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and
// ESC X (SOS): each begins a string that the terminal ends with BEL or ST.
bool string_introducer(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

// The length of the longest end of `text` that begins the paste end marker.
size_t partial_paste_end(std::string_view text) {
  for (size_t n = std::min(text.size(), kPasteEnd.size() - 1); n > 0; --n) {
    if (kPasteEnd.starts_with(text.substr(text.size() - n))) return n;
  }
  return 0;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<Event>& out) {
  buffer_.append(bytes);
  decode(out);
}

void InputDecoder::timeout(std::chrono::milliseconds idle, std::vector<Event>& out) {
  if (in_paste_) {
    if (idle < kPasteIdle) return;
    // What may be the start of the end marker goes back to the keys, where
    // it waits like any other unfinished sequence.
    buffer_ = std::move(paste_tail_);
    end_paste(out);
  }
  if (idle >= kEscDelay) {
    if (lone_esc()) {
      emit(out, key(KeyCode::Esc));
      buffer_.clear();
    } else if (lone_introducer()) {
      emit(out, char_key(static_cast<unsigned char>(buffer_[1]), kAlt));
      buffer_.clear();
    }
  }
  if (idle >= kGiveUp) {
    buffer_.clear();
    skipping_ = false;
    in_string_ = false;
  }
}

std::optional<std::chrono::milliseconds> InputDecoder::deadline() const {
  if (in_paste_) return kPasteIdle;
  if (in_string_) return kGiveUp;
  if (lone_esc() || lone_introducer()) return kEscDelay;
  if (!buffer_.empty() || skipping_) return kGiveUp;
  return std::nullopt;
}

bool InputDecoder::lone_esc() const {
  return !in_string_ && (buffer_ == "\x1b" || buffer_ == "\x1b\x1b");
}

// ESC and a string introducer with nothing after them: Alt and that key, or
// the start of a string whose rest comes within the Esc delay.
bool InputDecoder::lone_introducer() const {
  return !in_string_ && buffer_.size() == 2 && buffer_[0] == '\x1b' &&
         string_introducer(buffer_[1]);
}

void InputDecoder::end_paste(std::vector<Event>& out) {
  emit(out, PasteEvent{valid_utf8(paste_)});
  paste_.clear();
  paste_tail_.clear();
  in_paste_ = false;
}

void InputDecoder::decode(std::vector<Event>& out) {
  size_t pos = 0;
  while (pos < buffer_.size()) {
    if (skipping_) {
      const char b = buffer_[pos];
      if (b >= 0x20 && b <= 0x7E) ++pos;
      if (b < 0x20 || b > 0x3F) skipping_ = false;
      continue;
    }
    if (in_paste_) {
      pos += decode_paste(std::string_view(buffer_).substr(pos), out);
      continue;
    }
    if (in_string_) {
      pos += skip_string(std::string_view(buffer_).substr(pos));
      if (in_string_) break;  // all of it dropped, or an ESC at the end that may begin ST
      continue;
    }
    const size_t n = decode_one(std::string_view(buffer_).substr(pos), out);
    if (n == 0) break;  // wait for the rest of the sequence
    pos += n;
  }
  buffer_.erase(0, pos);
}

size_t InputDecoder::decode_paste(std::string_view bytes, std::vector<Event>& out) {
  // The end marker may begin in the bytes kept from the last call.
  std::string window = std::move(paste_tail_);
  const size_t carried = window.size();
  window.append(bytes);
  const size_t end = window.find(kPasteEnd);
  const size_t text = end != std::string::npos ? end : window.size() - partial_paste_end(window);
  // Only the first kMaxPaste bytes are kept; the rest is read only to find the marker.
  if (paste_.size() < kMaxPaste) {
    paste_.append(std::string_view(window).substr(0, std::min(text, kMaxPaste - paste_.size())));
  }
  if (end == std::string::npos) {
    paste_tail_ = window.substr(text);
    return bytes.size();
  }
  end_paste(out);
  return end + kPasteEnd.size() - carried;
}

size_t InputDecoder::skip_string(std::string_view bytes) {
  const size_t end = bytes.find_first_of("\x07\x1b");
  if (end == std::string_view::npos) return bytes.size();
  if (bytes[end] == '\x07') {
    in_string_ = false;
    return end + 1;
  }
  if (end + 1 == bytes.size()) return end;  // the ESC waits for the byte after it
  in_string_ = false;
  // ESC \ is the string terminator; an ESC before anything else ends the
  // string and begins the next sequence.
  return bytes[end + 1] == '\\' ? end + 2 : end;
}

size_t InputDecoder::decode_one(std::string_view s, std::vector<Event>& out) {
  if (s[0] != '\x1b') {
    Plain p = plain_key(s);
    if (p.step == Step::Incomplete) return 0;
    if (p.key) emit(out, *p.key);
    return p.length;
  }
  if (s.size() == 1) return 0;
  switch (s[1]) {
    case '[':
      return decode_csi(s, out);
    case 'O':
      return decode_ss3(s, out);
    case '\x1b':
      // ESC ESC is Esc, unless the second ESC begins a sequence: then the
      // first is Esc on its own (Esc pressed as a mouse report arrives).
      if (s.size() == 2) return 0;
      emit(out, key(KeyCode::Esc));
      return s[2] == '[' || s[2] == 'O' || string_introducer(s[2]) ? 1 : 2;
    default:
      break;
  }
  if (string_introducer(s[1])) {
    // Alone it may be Alt and the key: that waits for the Esc delay.
    if (s.size() == 2) return 0;
    in_string_ = true;
    return 2;
  }
  Plain p = plain_key(s.substr(1));
  if (p.step == Step::Incomplete) return 0;
  if (p.step != Step::Ok) {
    emit(out, key(KeyCode::Esc));  // the bytes after it are dropped next
    return 1;
  }
  if (!p.key) return 1 + p.length;
  KeyEvent k = *p.key;
  k.modifiers |= kAlt;
  emit(out, k);
  return 1 + p.length;
}

size_t InputDecoder::decode_csi(std::string_view s, std::vector<Event>& out) {
  if (s.size() == 2) return 0;
  if (s[2] == 'M') {  // legacy mouse: three raw bytes follow
    if (s.size() < 6) return 0;
    const auto cb = static_cast<uint8_t>(s[3]);
    const auto x = static_cast<uint8_t>(s[4]);
    const auto y = static_cast<uint8_t>(s[5]);
    if (cb >= 32 && x > 32 && y > 32) {
      if (auto m = mouse(cb - 32u, x - 32u, y - 32u, false)) emit(out, *m);
    }
    return 6;
  }
  // Parameter bytes 30..3F, intermediate bytes 20..2F, one final byte 40..7E.
  size_t i = 2;
  while (i < s.size() && i < kMaxSequence && s[i] >= 0x20 && s[i] <= 0x3F) ++i;
  if (i == kMaxSequence) {
    skipping_ = true;  // too long to be a key: drop it up to its final byte
    return i;
  }
  if (i == s.size()) return 0;
  const char final = s[i];
  if (final < 0x40 || final > 0x7E) return i;  // broken off: drop what came before
  const size_t length = i + 1;
  std::string_view params = s.substr(2, i - 2);

  if (!params.empty() && params[0] == '<') {
    auto p = numbers(params.substr(1));
    if (p && p->size() == 3 && (final == 'M' || final == 'm')) {
      if (auto m = mouse((*p)[0], (*p)[1], (*p)[2], final == 'm')) emit(out, *m);
    }
    return length;
  }
  auto p = numbers(params);
  if (!p) return length;
  const std::vector<uint32_t>& n = *p;
  if (auto code = cursor_key(final)) {
    emit(out, key(*code, modifiers_of(n, 1)));
  } else if (final >= 'P' && final <= 'S') {
    emit(out, function_key(static_cast<uint8_t>(final - 'P' + 1), modifiers_of(n, 1)));
  } else if (final == 'Z') {
    emit(out, key(KeyCode::BackTab, kShift | modifiers_of(n, 1)));
  } else if (final == 'I' && params.empty()) {
    emit(out, FocusGained{});
  } else if (final == 'O' && params.empty()) {
    emit(out, FocusLost{});
  } else if (final == 'M' && n.size() == 3) {
    if (n[0] >= 32) {
      if (auto m = mouse(n[0] - 32, n[1], n[2], false)) emit(out, *m);
    }
  } else if (final == '~') {
    if (n[0] == 200) {
      in_paste_ = true;
    } else if (auto k = tilde_key(n[0], modifiers_of(n, 1))) {
      emit(out, *k);
    }
  }
  return length;
}

}  // namespace vlm::tui
