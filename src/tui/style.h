// Styles and styled text: the vocabulary that drawing code hands to the
// screen layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlm::tui {

// Foreground colours; the terminal writes them as indexed colours (red 1,
// yellow 3, cyan 6, dark grey 8). No background colour is ever set.
enum class Color : uint8_t { Default, Red, Yellow, Cyan, DarkGray };

// Attribute bits.
enum Attr : uint8_t {
  kNone = 0,
  kBold = 1 << 0,
  kDim = 1 << 1,
  kUnderlined = 1 << 2,
  kReversed = 1 << 3,
};

// A change applied over whatever style lies beneath: an optional foreground
// and attributes to add and to remove. The empty style changes nothing.
struct Style {
  std::optional<Color> fg;
  uint8_t add = kNone;
  uint8_t sub = kNone;

  Style with_fg(Color c) const {
    Style s = *this;
    s.fg = c;
    return s;
  }
  Style with(uint8_t attrs) const {
    Style s = *this;
    s.add |= attrs;
    s.sub &= static_cast<uint8_t>(~attrs);
    return s;
  }
  Style without(uint8_t attrs) const {
    Style s = *this;
    s.sub |= attrs;
    s.add &= static_cast<uint8_t>(~attrs);
    return s;
  }
  // `over` laid on top of this style.
  Style patched(const Style& over) const {
    Style s = *this;
    if (over.fg) s.fg = over.fg;
    s.add = static_cast<uint8_t>((s.add & ~over.sub) | over.add);
    s.sub = static_cast<uint8_t>((s.sub & ~over.add) | over.sub);
    return s;
  }

  friend bool operator==(const Style&, const Style&) = default;
};

struct Span {
  std::string text;
  Style style;

  friend bool operator==(const Span&, const Span&) = default;
};

struct Line {
  std::vector<Span> spans;

  friend bool operator==(const Line&, const Line&) = default;
};

}  // namespace vlm::tui
