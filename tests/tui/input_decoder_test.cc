#include "tui/input_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vlm::tui {
namespace {

using std::chrono::milliseconds;

// For keys with a code of their own; the character stays at its default, which must match what the
// decoder leaves there.
Event key(KeyCode code, uint8_t mods = 0) {
  KeyEvent k;
  k.code = code;
  k.modifiers = mods;
  return k;
}
// The counterpart for characters: code keeps its default, so the comparison relies on the decoder
// leaving it alone too.
Event ch(char32_t c, uint8_t mods = 0) {
  KeyEvent k;
  k.ch = c;
  k.modifiers = mods;
  return k;
}
// Function keys share one code and differ in number, so F5 is code F with number 5.
Event fn(uint8_t n, uint8_t mods = 0) {
  KeyEvent k;
  k.code = KeyCode::F;
  k.number = n;
  k.modifiers = mods;
  return k;
}
// Column and row count from 0, whereas the numbers in a terminal's report count from 1.
Event mouse(MouseKind kind, MouseButton button, uint16_t column, uint16_t row, uint8_t mods = 0) {
  return MouseEvent{kind, button, mods, column, row};
}

}  // namespace

// Readable failures.
void PrintTo(const KeyEvent& k, std::ostream* os) {
  *os << "Key{" << int(k.code) << ", U+" << std::hex << uint32_t(k.ch) << std::dec << ", F"
      << int(k.number) << ", mods " << int(k.modifiers) << "}";
}
// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the event types. That
// lookup does not reach into an unnamed namespace, which is why the unnamed one is closed before
// these overloads and opened again after them.
void PrintTo(const MouseEvent& m, std::ostream* os) {
  *os << "Mouse{" << int(m.kind) << ", button " << int(m.button) << ", mods " << int(m.modifiers)
      << ", " << m.column << ":" << m.row << "}";
}

namespace {

// Everything the bytes decode to once the input has gone quiet.
std::vector<Event> decode(std::string_view bytes) {
  InputDecoder d;
  std::vector<Event> out;
  d.feed(bytes, out);
  d.timeout(InputDecoder::kGiveUp, out);
  return out;
}

// The events are the complete expected output in order; an empty list means that the bytes are
// consumed without producing anything.
struct Case {
  std::string bytes;
  std::vector<Event> events;
};

const std::vector<Case>& cases() {
  using enum KeyCode;
  using K = MouseKind;
  using B = MouseButton;
  static const std::vector<Case> all = {
      // Single bytes.
      {"\x7f", {key(Backspace)}},
      {"\r", {key(Enter)}},
      {"\t", {key(Tab)}},
      {"\x1b", {key(Esc)}},
      {"\x03", {ch('c', kControl)}},
      {"\x08", {ch('h', kControl)}},
      {"\n", {ch('j', kControl)}},
      {std::string("\0", 1), {ch(' ', kControl)}},
      {"\x1a\x1c", {ch('z', kControl), ch('\\', kControl)}},
      {"aZ~", {ch('a'), ch('Z'), ch('~')}},
      // UTF-8, strictly: invalid bytes are dropped, the rest kept.
      {"ä€😀", {ch(U'ä'), ch(U'€'), ch(U'😀')}},
      {"a\xC0\xAF"
       "b\xED\xA0\x80"
       "c\xF4\x90\x80\x80"
       "d\xC3",
       {ch('a'), ch('b'), ch('c'), ch('d')}},
      {"\xE2\x82z", {ch('z')}},
      {"\xC2\x85", {}},  // a C1 control is no key
      // Alt.
      {"\x1bx", {ch('x', kAlt)}},
      {"\x1b\xC3\xA4", {ch(U'ä', kAlt)}},
      {"\x1b\x03", {ch('c', kAlt | kControl)}},
      {"\x1b\x7f", {key(Backspace, kAlt)}},
      {"\x1b\x1b", {key(Esc)}},
      {"\x1b\x1b\x1b", {key(Esc), key(Esc)}},
      {"\x1b\x1bx", {key(Esc), ch('x')}},
      // Esc pressed as a sequence arrives: the second ESC begins it.
      {"\x1b\x1b[<35;10;5M", {key(Esc), mouse(K::Moved, B::None, 9, 4)}},
      {"\x1b\x1b[A\x1b\x1bOB", {key(Esc), key(Up), key(Esc), key(Down)}},
      {"\x1b\x1b\x1b[A", {key(Esc), key(Up)}},
      // The start of a sequence that never ends is no key.
      {"\x1b[", {}},
      {"\x1bO", {}},
      {"\x1b[<0;5", {}},
      {"\x1b[M !", {}},
      {"\x1b\xE2\x82", {}},
      // Cursor and editing keys.
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {key(Up), key(Down), key(Right), key(Left)}},
      {"\x1bOA\x1bOB\x1bOH\x1bOF", {key(Up), key(Down), key(Home), key(End)}},
      {"\x1b[1;5A\x1b[1;2B\x1b[1;3D\x1b[1;8C",
       {key(Up, kControl), key(Down, kShift), key(Left, kAlt),
        key(Right, kShift | kAlt | kControl)}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {key(Home), key(End), key(Home), key(End), key(Home), key(End)}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[3;5~",
       {key(Insert), key(Delete), key(PageUp), key(PageDown), key(Delete, kControl)}},
      {"\x1b[Z", {key(BackTab, kShift)}},
      // Function keys.
      {"\x1bOP\x1bOS\x1b[1;2Q", {fn(1), fn(4), fn(2, kShift)}},
      {"\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~\x1b[34~",
       {fn(5), fn(6), fn(10), fn(11), fn(12), fn(20)}},
      // Focus and paste.
      {"\x1b[I\x1b[O", {FocusGained{}, FocusLost{}}},
      {"\x1b[200~hei\r\n\x1b[A\xFFmoi\x1b[201~x", {PasteEvent{"hei\r\n\x1b[Amoi"}, ch('x')}},
      {"\x1b[200~\x1b[201~", {PasteEvent{""}}},
      // A paste without its end marker ends once its bytes stop; what may
      // begin the marker is read as keys.
      {"\x1b[200~koi", {PasteEvent{"koi"}}},
      {"\x1b[200~koi\x1b[20", {PasteEvent{"koi"}}},
      {"\x1b[200~koi\x1b", {PasteEvent{"koi"}, key(Esc)}},
      // Strings the terminal sends (replies to questions of some other
      // program) are dropped whole, up to BEL or ESC \; what follows is kept.
      {"\x1b]11;rgb:1e1e/1e1e/1e1e\x07q", {ch('q')}},
      {"\x1b]10;rgb:ffff/ffff/ffff\x1b\\q", {ch('q')}},
      {"\x1bP1+r544e=787465726d\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^pm\x07\x1bXsos\x07q", {ch('q')}},
      {"\x1b]52;c;" + std::string(5000, 'A') + "\x07q", {ch('q')}},
      {"\x1b]\r\t\x7f\x03\xC3\xA4\xC2\x9C\x9C[200~\x07q", {ch('q')}},  // C1 ST is not read
      {"\x1b]\x07", {}},
      {"\x1b]0;title", {}},
      // An ESC that is no terminator ends the string and begins what follows.
      {"\x1b]11;rgb\x1b[Aq", {key(Up), ch('q')}},
      {"\x1b]11;rgb\x1b\x1b", {key(Esc)}},
      // The introducer alone is Alt and the key; Esc before it is Esc.
      {"\x1b]", {ch(']', kAlt)}},
      {"\x1bP", {ch('P', kAlt)}},
      {"\x1b_", {ch('_', kAlt)}},
      {"\x1b^", {ch('^', kAlt)}},
      {"\x1bX", {ch('X', kAlt)}},
      {"\x1b\x1b]", {key(Esc), ch(']', kAlt)}},
      {"\x1b\x1b]1;x\x07q", {key(Esc), ch('q')}},
      {"\x1b]1;x\x07\x1b]", {ch(']', kAlt)}},
      // SGR mouse reports.
      {"\x1b[<0;10;5M", {mouse(K::Press, B::Left, 9, 4)}},
      {"\x1b[<0;10;5m", {mouse(K::Release, B::Left, 9, 4)}},
      {"\x1b[<2;1;1M\x1b[<1;1;1M",
       {mouse(K::Press, B::Right, 0, 0), mouse(K::Press, B::Middle, 0, 0)}},
      {"\x1b[<32;3;4M", {mouse(K::Drag, B::Left, 2, 3)}},
      {"\x1b[<35;3;4M", {mouse(K::Moved, B::None, 2, 3)}},
      {"\x1b[<64;7;8M\x1b[<65;7;8M\x1b[<66;7;8M\x1b[<67;7;8M",
       {mouse(K::WheelUp, B::None, 6, 7), mouse(K::WheelDown, B::None, 6, 7),
        mouse(K::WheelLeft, B::None, 6, 7), mouse(K::WheelRight, B::None, 6, 7)}},
      {"\x1b[<28;300;70000M", {mouse(K::Press, B::Left, 299, 65535, kShift | kAlt | kControl)}},
      {"\x1b[<0;0;0M", {mouse(K::Press, B::Left, 0, 0)}},
      {"\x1b[<128;1;1M\x1b[<0;1M", {}},
      // Extended decimal and legacy mouse reports.
      {"\x1b[32;10;5M\x1b[35;10;5M\x1b[96;2;2M",
       {mouse(K::Press, B::Left, 9, 4), mouse(K::Release, B::Left, 9, 4),
        mouse(K::WheelUp, B::None, 1, 1)}},
      {"\x1b[M !!\x1b[M#\"#", {mouse(K::Press, B::Left, 0, 0), mouse(K::Release, B::Left, 1, 2)}},
      // Garbage: unknown sequences vanish whole, what follows survives.
      {"\x1b[99X\x1b[?1049h\x1b[99;3~q", {ch('q')}},
      {"\x1b[3:1~\x1bOzq", {ch('q')}},
      {"\x1b[12\x03", {ch('c', kControl)}},
      {"\x1b[" + std::string(100, '1') + "Aq", {ch('q')}},
      {"\x1b[" + std::string(100, '1') + "\x03", {ch('c', kControl)}},
  };
  return all;
}

TEST(InputDecoderTest, Table) {
  for (const Case& c : cases())
    EXPECT_EQ(decode(c.bytes), c.events) << testing::PrintToString(c.bytes);
}

TEST(InputDecoderTest, PiecesWithPausesShortOfTheDeadlineDecodeTheSame) {
  for (const Case& c : cases()) {
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
      InputDecoder d;
      std::vector<Event> out;
      d.feed(std::string_view(c.bytes).substr(0, cut), out);
      if (auto deadline = d.deadline()) d.timeout(*deadline - milliseconds(1), out);
      d.feed(std::string_view(c.bytes).substr(cut), out);
      d.timeout(InputDecoder::kGiveUp, out);
      EXPECT_EQ(out, c.events) << testing::PrintToString(c.bytes) << " cut at " << cut;
    }
  }
}

// Bytes as they arrive: each piece is followed by a pause of that long.
struct Piece {
  std::string bytes;
  milliseconds pause{0};
};

TEST(InputDecoderTest, PausesSettleOnlyWhatWaitedLongEnough) {
  using enum KeyCode;
  const milliseconds esc = InputDecoder::kEscDelay, paste = InputDecoder::kPasteIdle,
                     give_up = InputDecoder::kGiveUp, ms1{1}, ms10{10}, ms250{250};
  const struct {
    std::vector<Piece> pieces;
    std::vector<Event> events;
  } cases[] = {
      // A lone ESC is Esc after the short delay; before it, it joins what comes.
      {{{"\x1b", esc - ms1}}, {}},
      {{{"\x1b", esc}}, {key(Esc)}},
      {{{"\x1b\x1b", esc}}, {key(Esc)}},
      {{{"\x1b", esc - ms1}, {"q"}}, {ch('q', kAlt)}},
      {{{"\x1b", ms10}, {"\x1b[<35;10;5M"}},
       {key(Esc), mouse(MouseKind::Moved, MouseButton::None, 9, 4)}},
      {{{"\x1b", esc}, {"\x1b[<35;10;5M"}},
       {key(Esc), mouse(MouseKind::Moved, MouseButton::None, 9, 4)}},
      // The rest of a character or a sequence is waited for far longer...
      {{{"p\xC3", ms250}, {"\xA4"}}, {ch('p'), ch(U'ä')}},
      {{{"\x1b\xC3", ms250}, {"\xA4"}}, {ch(U'ä', kAlt)}},
      {{{"\x1b[<0;", ms250}, {"5;5M"}}, {mouse(MouseKind::Press, MouseButton::Left, 4, 4)}},
      {{{"\x1b[", give_up - ms1}, {"1;5A"}}, {key(Up, kControl)}},
      {{{"\x1bO", give_up - ms1}, {"B"}}, {key(Down)}},
      // ... and then given up, so that it holds back no later key.
      {{{"\x1b[<0;", give_up}, {"x"}}, {ch('x')}},
      {{{"\x1bO", give_up}, {"B"}}, {ch('B')}},
      {{{"\xE2\x82", give_up}, {"\xAC"}}, {}},
      {{{"\x1b[" + std::string(100, '1'), give_up}, {"x"}}, {ch('x')}},
      // A paste waits through short pauses; a longer one ends it.
      {{{"\x1b[200~ko", paste - ms1}, {"i\x1b[201~"}}, {PasteEvent{"koi"}}},
      {{{"\x1b[200~koi", paste - ms1}}, {}},
      {{{"\x1b[200~koi", paste}, {"\x03"}}, {PasteEvent{"koi"}, ch('c', kControl)}},
      {{{"\x1b[200~koi\x1b", paste}}, {PasteEvent{"koi"}, key(Esc)}},
      {{{"\x1b[200~koi\x1b[2", paste}, {"01~x"}}, {PasteEvent{"koi"}, ch('x')}},
      // ESC and a string introducer: Alt and the key after the short delay;
      // with more bytes before it, the start of a string.
      {{{"\x1b]", esc - ms1}, {"11;rgb:0/0/0\x07q"}}, {ch('q')}},
      {{{"\x1b]", esc}, {"q"}}, {ch(']', kAlt), ch('q')}},
      {{{"\x1b", esc - ms1}, {"P", esc}}, {ch('P', kAlt)}},
      // A string waits like an unfinished sequence, also on its last ESC...
      {{{"\x1b]11;rgb:0", give_up - ms1}, {"/0/0\x07q"}}, {ch('q')}},
      {{{"\x1b]11;rgb:0/0/0\x1b", give_up - ms1}, {"\\q"}}, {ch('q')}},
      // ... and is then given up, so that it holds back no later key.
      {{{"\x1b]11;rgb:0", give_up}, {"q"}}, {ch('q')}},
      {{{"\x1b]11;rgb:0/0/0\x1b", give_up}, {"\\q"}}, {ch('\\'), ch('q')}},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    std::vector<Event> out;
    std::string shown;
    for (const Piece& p : c.pieces) {
      d.feed(p.bytes, out);
      d.timeout(p.pause, out);
      shown += testing::PrintToString(p.bytes) + " " + std::to_string(p.pause.count()) + "ms ";
    }
    EXPECT_EQ(out, c.events) << shown;
  }
}

TEST(InputDecoderTest, DeadlineFollowsWhatWaits) {
  const struct {
    std::string_view bytes;
    std::optional<milliseconds> deadline;
  } cases[] = {
      {"", std::nullopt},
      {"x", std::nullopt},
      {"\x1b", InputDecoder::kEscDelay},
      {"\x1b\x1b", InputDecoder::kEscDelay},
      {"\x1b[", InputDecoder::kGiveUp},
      {"\x1b[1;5", InputDecoder::kGiveUp},
      {"\xC3", InputDecoder::kGiveUp},
      {"\x1b[200~k", InputDecoder::kPasteIdle},
      {"\x1b]", InputDecoder::kEscDelay},
      {"\x1b]1", InputDecoder::kGiveUp},
      {"\x1b]1\x1b", InputDecoder::kGiveUp},
      {"\x1b]1\x07", std::nullopt},
  };
  for (const auto& c : cases) {
    InputDecoder d;
    std::vector<Event> out;
    d.feed(c.bytes, out);
    EXPECT_EQ(d.deadline(), c.deadline) << testing::PrintToString(c.bytes);
  }
}

TEST(InputDecoderTest, LongPasteIsNoKeysToItsEnd) {
  // The event keeps the first kMaxPaste bytes; no byte before the end
  // marker is a key, however the paste was split.
  std::string text;
  for (size_t i = 0; text.size() < InputDecoder::kMaxPaste + 5000; ++i) {
    text += i % 7 == 6 ? "\r" : i % 5 == 4 ? "\t" : "\xC3\xA4";  // ä: a cut may split it
  }
  const std::string kept = text.substr(0, InputDecoder::kMaxPaste);
  for (const std::string& end : {std::string("\x1b[201~"), std::string()}) {
    const std::string bytes = "\x1b[200~" + text + "\x1b[A\x1b[20" + end + "xyz";
    const std::vector<Event> expected =
        end.empty() ? std::vector<Event>{}
                    : std::vector<Event>{PasteEvent{kept}, ch('x'), ch('y'), ch('z')};
    for (size_t piece : {size_t{1}, size_t{5}, size_t{4096}, bytes.size()}) {
      InputDecoder d;
      std::vector<Event> out;
      for (size_t at = 0; at < bytes.size(); at += piece)
        d.feed(std::string_view(bytes).substr(at, piece), out);
      EXPECT_EQ(out, expected) << "pieces of " << piece << (end.empty() ? ", no end marker" : "");
    }
  }
}

TEST(InputDecoderTest, PasteCutOffByPauseKeepsItsFirstBytes) {
  const std::string text(InputDecoder::kMaxPaste + 100, 'a');
  InputDecoder d;
  std::vector<Event> out;
  d.feed("\x1b[200~" + text + "\x1b[2", out);
  d.timeout(InputDecoder::kPasteIdle, out);
  d.feed("01~x", out);
  EXPECT_EQ(out,
            (std::vector<Event>{PasteEvent{text.substr(0, InputDecoder::kMaxPaste)}, ch('x')}));
}

TEST(InputDecoderTest, SurvivesEveryByte) {
  // Each byte alone and after ESC and ESC [ decodes to at most one event and
  // leaves the decoder empty.
  for (int b = 0; b < 256; ++b) {
    for (std::string prefix :
         {"", "\x1b", "\x1b[", "\x1b[<", "\x1bO", "\x1b[1;", "\x1b]", "\x1bP1"}) {
      std::string bytes = prefix + static_cast<char>(b);
      InputDecoder d;
      std::vector<Event> out;
      d.feed(bytes, out);
      d.timeout(InputDecoder::kGiveUp, out);
      EXPECT_EQ(d.deadline(), std::nullopt) << testing::PrintToString(bytes);
      EXPECT_LE(out.size(), 2u) << testing::PrintToString(bytes);
    }
  }
}

}  // namespace
}  // namespace vlm::tui
