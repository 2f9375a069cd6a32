// Turns the bytes a terminal sends in raw mode into events. A pure state
// machine: it is fed bytes and the time that passed, reads nothing itself and
// never waits.
//
// Keys:     7F Backspace, 0D Enter, 09 Tab, 01..1A Ctrl+a..z (other than Tab
//           and Enter), 00 Ctrl+space, 1C..1F Ctrl+\ ] ^ _, 20..7E and
//           UTF-8 characters (strictly decoded: invalid bytes are dropped,
//           and so are C1 controls, raw or encoded), a lone 1B Esc once
//           `kEscDelay` passed with no byte after it, 1B 1B Esc (but 1B
//           before ESC [, ESC O or a string introducer is Esc, then that
//           sequence), 1B before any other key that key with Alt.
// CSI/SS3:  ESC [ A B C D H F and ESC O A B C D H F (cursor keys, Home,
//           End), with "1;m" parameters for modifiers m - 1; ESC [ n ~ for
//           Home 1 7, Insert 2, Delete 3, End 4 8, PageUp 5, PageDown 6 and
//           function keys 11..34; ESC O P..S and ESC [ 1;m P..S F1..F4;
//           ESC [ Z BackTab; ESC [ I and ESC [ O focus; ESC [ 200~ ...
//           ESC [ 201~ bracketed paste.
// Mouse:    ESC [ < b ; x ; y M/m (SGR), ESC [ b ; x ; y M (extended
//           decimal), ESC [ M b x y (legacy bytes).
// Strings:  ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM) and ESC X
//           (SOS) begin a string that runs to BEL or ESC \ (an ESC before
//           anything else ends it too and begins the next sequence). These
//           are the terminal's replies, never keys: the string is dropped
//           as it comes, whatever its length, and nothing of it is kept.
//           The same two bytes with nothing after them are Alt+] (Alt+P,
//           ...) once `kEscDelay` passed, as a lone ESC is Esc.
// Anything else that starts like a sequence is dropped whole, also one too
// long to be a key.
//
// Timing: only a lone ESC (or ESC and a string introducer) is settled after
// the short `kEscDelay`. The rest of an unfinished sequence, string or UTF-8
// character may come much later (slow links split writes), so it is waited
// for up to `kGiveUp` and then dropped, never typed. A paste ends at its end
// marker or after `kPasteIdle` without a byte, whichever comes first, so that
// no key waits behind a paste that never ends; however long it runs, none of
// its bytes is a key, and its event keeps the first `kMaxPaste` bytes.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/event.h"

namespace vlm::tui {

class InputDecoder {
 public:
  static constexpr std::chrono::milliseconds kEscDelay{50};
  static constexpr std::chrono::milliseconds kPasteIdle{250};
  static constexpr std::chrono::milliseconds kGiveUp{1000};
  static constexpr size_t kMaxPaste = 64 * 1024;

  // Decodes `bytes`, appending complete events to `out`. An unfinished
  // sequence at the end is kept for the next call.
  void feed(std::string_view bytes, std::vector<Event>& out);

  // Tells the decoder that `idle` passed since the last byte. From
  // `kEscDelay` on a lone ESC (or ESC ESC) becomes Esc and ESC with a string
  // introducer that key with Alt; from `kPasteIdle` on a paste counts as
  // ended; from `kGiveUp` on anything else unfinished is dropped.
  void timeout(std::chrono::milliseconds idle, std::vector<Event>& out);

  // The idle time from which `timeout` settles what waits now; none when
  // nothing waits. After `timeout(idle)` it is none or later than `idle`.
  std::optional<std::chrono::milliseconds> deadline() const;

 private:
  // Each returns the bytes it used: 0 when they start a sequence that needs
  // more (decode_one, decode_csi); all of them unless the paste or the
  // string ends within them (decode_paste, skip_string).
  void decode(std::vector<Event>& out);
  size_t decode_one(std::string_view bytes, std::vector<Event>& out);
  size_t decode_csi(std::string_view bytes, std::vector<Event>& out);
  size_t decode_paste(std::string_view bytes, std::vector<Event>& out);
  size_t skip_string(std::string_view bytes);
  bool lone_esc() const;
  bool lone_introducer() const;
  void end_paste(std::vector<Event>& out);

  std::string buffer_;  // bytes of an unfinished sequence
  bool in_paste_ = false;
  bool in_string_ = false;  // inside a string, until BEL or ESC \ (buffer_ may hold its ESC)
  bool skipping_ = false;   // inside an overlong sequence, until its final byte
  std::string paste_;       // the first kMaxPaste bytes of the paste, while `in_paste_`
  std::string paste_tail_;  // the paste's last bytes while they may begin its end marker
};

}  // namespace vlm::tui
