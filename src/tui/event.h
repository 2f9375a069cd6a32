// Decoded terminal input events.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vlm::tui {

// Modifier bits; the xterm modifier parameter m stands for the bits m - 1.
enum Modifier : uint8_t {
  kShift = 1 << 0,
  kAlt = 1 << 1,
  kControl = 1 << 2,
  kSuper = 1 << 3,
  kHyper = 1 << 4,
  kMeta = 1 << 5,
};

enum class KeyCode : uint8_t {
  Char,  // `KeyEvent::ch`
  Backspace,
  Enter,
  Tab,
  BackTab,
  Esc,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Delete,
  Insert,
  F,  // function key `KeyEvent::number`
};

enum class KeyKind : uint8_t { Press, Repeat, Release };

struct KeyEvent {
  KeyCode code = KeyCode::Char;
  char32_t ch = 0;     // for Char
  uint8_t number = 0;  // for F: 1 to 20
  uint8_t modifiers = 0;
  KeyKind kind = KeyKind::Press;  // the decoder only produces presses

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseKind : uint8_t {
  Press,
  Release,
  Drag,   // motion with a button held
  Moved,  // motion without a button
  WheelUp,
  WheelDown,
  WheelLeft,
  WheelRight,
};

enum class MouseButton : uint8_t { None, Left, Middle, Right };

struct MouseEvent {
  MouseKind kind = MouseKind::Moved;
  MouseButton button = MouseButton::None;  // for Press, Release and Drag
  uint8_t modifiers = 0;                   // Shift, Alt and Control only
  uint16_t column = 0;                     // 0-based, from the left
  uint16_t row = 0;                        // 0-based, from the top

  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct ResizeEvent {
  uint16_t width = 0;
  uint16_t height = 0;

  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

struct FocusGained {
  friend bool operator==(const FocusGained&, const FocusGained&) = default;
};
struct FocusLost {
  friend bool operator==(const FocusLost&, const FocusLost&) = default;
};

struct PasteEvent {
  std::string text;  // valid UTF-8: invalid bytes of the paste are dropped

  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// The process goes on after a stop (SIGCONT): what the terminal shows and its
// modes may have been changed meanwhile.
struct ResumeEvent {
  friend bool operator==(const ResumeEvent&, const ResumeEvent&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, ResizeEvent, FocusGained, FocusLost, PasteEvent,
                           ResumeEvent>;

}  // namespace vlm::tui
