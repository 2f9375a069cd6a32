/*
 * Composes a frame in one cell grid, writes the cells that differ from the frame on screen, then
 * swaps the two grids. The comparison holds only while the second grid matches the terminal, so a
 * new size or a forgotten screen first blanks that grid and the terminal together. A frame that
 * wrote a cell ends by resetting the rendition, which lets the next one start from the defaults.
 * The destructor and move assignment close a surface that is still open, so that a hidden cursor
 * comes back.
 */
#include "tui/surface.h"

#include <cerrno>
#include <new>
#include <string>
#include <utility>

namespace vlm::tui {

namespace {

constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kReset = "\x1b[0m";

std::string_view color_code(Color c) {
  switch (c) {
    case Color::Red:
      return "38;5;1";
    case Color::Yellow:
      return "38;5;3";
    case Color::Cyan:
      return "38;5;6";
    case Color::DarkGray:
      return "38;5;8";
    case Color::Default:
      break;
  }
  return "39";
}

// The terminal's rendition as the output has left it.
struct Pen {
  Color fg = Color::Default;
  uint8_t attrs = kNone;
};

// Appends the SGR sequence that takes the terminal from `pen` to `cell`.
void change_rendition(std::string& out, Pen& pen, const Cell& cell, bool no_color) {
  std::string params;
  auto add = [&](std::string_view p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  const uint8_t removed = pen.attrs & ~cell.attrs;
  // Tracks what is still on after the codes that end attributes. From bold and dim to dim alone,
  // 22 ends both, so dim counts as added again and the result is "22;2".
  uint8_t attrs = pen.attrs;
  if (removed & (kBold | kDim)) {  // one code ends both
    add("22");
    attrs &= static_cast<uint8_t>(~(kBold | kDim));
  }
  if (removed & kUnderlined) add("24");
  if (removed & kReversed) add("27");
  attrs &= cell.attrs;
  const uint8_t added = cell.attrs & ~attrs;
  if (added & kBold) add("1");
  if (added & kDim) add("2");
  if (added & kUnderlined) add("4");
  if (added & kReversed) add("7");
  pen.attrs = cell.attrs;
  // Without colours pen.fg is left alone, as no colour code ever reaches the terminal.
  if (!no_color && cell.fg != pen.fg) {
    add(color_code(cell.fg));
    pen.fg = cell.fg;
  }
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
}

}  // namespace

base::Result<Surface> Surface::create(OutputSink& out, SizeSource size, bool no_color) {
  auto initial = size();
  if (!initial) return std::move(initial).error();
  try {
    return Surface(out, std::move(size), no_color, *initial);
  } catch (const std::bad_alloc&) {
    return base::Error::os(ENOMEM);
  }
}

Surface::Surface(OutputSink& out, SizeSource size, bool no_color, TerminalSize initial)
    : out_(&out),
      size_source_(std::move(size)),
      no_color_(no_color),
      size_(initial),
      current_(initial.width, initial.height),
      previous_(initial.width, initial.height) {}

Surface::Surface(Surface&& other) noexcept
    : out_(std::exchange(other.out_, nullptr)),
      size_source_(std::move(other.size_source_)),
      no_color_(other.no_color_),
      size_(other.size_),
      current_(std::move(other.current_)),
      previous_(std::move(other.previous_)),
      stale_(other.stale_),
      cursor_hidden_(std::exchange(other.cursor_hidden_, false)),
      closed_(std::exchange(other.closed_, true)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    // Must come before out_ is replaced, since the cursor has to be shown on the old sink.
    if (out_ && !closed_) (void)close();
    out_ = std::exchange(other.out_, nullptr);
    size_source_ = std::move(other.size_source_);
    no_color_ = other.no_color_;
    size_ = other.size_;
    current_ = std::move(other.current_);
    previous_ = std::move(other.previous_);
    stale_ = other.stale_;
    cursor_hidden_ = std::exchange(other.cursor_hidden_, false);
    closed_ = std::exchange(other.closed_, true);
  }
  return *this;
}

Surface::~Surface() {
  if (out_ && !closed_) (void)close();
}

base::Status Surface::draw(const std::function<void(Grid&)>& compose) {
  try {
    return draw_frame(compose);
  } catch (const std::bad_alloc&) {
    // Let the grids go, so that the shutdown that follows has memory; an
    // unknown size makes the next frame start afresh.
    current_ = Grid();
    previous_ = Grid();
    size_ = {};
    // Needed beside the zero size: a terminal that reports 0 x 0 would otherwise seem unchanged.
    stale_ = true;
    return base::Error::os(ENOMEM);
  }
}

base::Status Surface::draw_frame(const std::function<void(Grid&)>& compose) {
  auto size = size_source_();
  if (!size) return std::move(size).error();
  const bool resized = *size != size_;
  if (resized) {
    current_.resize(size->width, size->height);
    previous_.resize(size->width, size->height);
  } else if (stale_) {
    previous_.clear();  // what the clear below leaves
  }
  if (resized || stale_) {
    // Some terminals leave debris of the old right edge after one clear when
    // the width shrinks; a second one removes it.
    const int clears = size->width < size_.width ? 2 : 1;
    for (int i = 0; i < clears; ++i) {
      if (auto s = out_->write(kClear); !s) return s;
      if (auto s = out_->flush(); !s) return s;
    }
    // Comes after the clears, which compare with the old width: 120 to 80 columns clears twice, 80
    // to 120 once. After a failed clear stale_ also keeps its value.
    size_ = *size;
    stale_ = false;
  }

  compose(current_);

  std::string bytes;
  write_diff(bytes);
  bytes += kHideCursor;
  base::Status written = out_->write(bytes);
  if (written) written = out_->flush();
  if (!written) {
    current_.clear();
    return written;
  }
  cursor_hidden_ = true;
  // The frame just written becomes the one to compare with, without copying cells; the older grid
  // is blanked for the next compose.
  std::swap(current_, previous_);
  current_.clear();
  return out_->flush();
}

void Surface::write_diff(std::string& out) const {
  Pen pen;
  bool wrote = false;
  // Where the terminal's cursor is after the last cell written.
  uint32_t cursor_x = UINT32_MAX;
  uint32_t cursor_y = UINT32_MAX;
  const uint16_t width = current_.width();
  for (uint16_t y = 0; y < current_.height(); ++y) {
    for (uint16_t x = 0; x < width; ++x) {
      const Cell& cell = current_.at(x, y);
      // The second half of a wide symbol has no text of its own; the cell before it covers both
      // columns.
      if (cell.continuation() || cell == previous_.at(x, y)) continue;
      if (x != cursor_x || y != cursor_y) {
        // The terminal counts from 1, so the cell at x 0, y 0 gives "\x1b[1;1H".
        out += "\x1b[";
        out += std::to_string(y + 1);
        out += ';';
        out += std::to_string(x + 1);
        out += 'H';
      }
      change_rendition(out, pen, cell, no_color_);
      out += cell.symbol;
      const bool wide = x + 1 < width && current_.at(x + 1, y).continuation();
      // A wide symbol at x 4 leaves the cursor at 6, so a changed cell there needs no move. After
      // the last column the value matches no cell of the row, and a new row differs in y, so
      // nothing depends on the terminal wrapping lines.
      cursor_x = x + (wide ? 2u : 1u);
      cursor_y = y;
      wrote = true;
    }
  }
  if (wrote) out += kReset;
}

base::Status Surface::show_cursor() {
  if (auto s = out_->write(kShowCursor); !s) return s;
  if (auto s = out_->flush(); !s) return s;
  cursor_hidden_ = false;
  return {};
}

base::Status Surface::close() {
  if (closed_) return {};
  // Set before the attempt, so a failure is returned to this caller and the destructor does not
  // try again.
  closed_ = true;
  if (cursor_hidden_) return show_cursor();
  return {};
}

}  // namespace vlm::tui
