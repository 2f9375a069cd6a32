// The full-screen drawing surface: two cell grids (the frame being composed
// and the frame on screen) over an output sink, written to the terminal as
// the difference between them.
//
// Bytes a frame writes, in order:
//   "\x1b[2J"            clear the screen, when the terminal size changed
//                        (twice when it got narrower, each followed by a flush)
//                        or the screen was forgotten (redraw_all)
//   "\x1b[<row>;<col>H"  move the cursor, before a changed cell that does not
//                        directly follow the cell written before it
//   "\x1b[...m"          attribute and colour changes: 1 bold, 2 dim,
//                        4 underlined, 7 reversed, 22 24 27 to end them
//                        (22 ends bold and dim together), 38;5;n an indexed
//                        foreground, 39 the default one; no colour at all when
//                        colours are off
//   the cell's text
//   "\x1b[0m"            back to the default colours and attributes, after
//                        the last cell, when any cell was written
//   "\x1b[?25l"          hide the cursor, then one flush
#pragma once

#include <functional>

#include "base/result.h"
#include "tui/grid.h"
#include "tui/output_sink.h"
#include "tui/rect.h"

namespace vlm::tui {

// Answers the terminal size in cells; injectable so that tests can fake it.
using SizeSource = std::function<base::Result<TerminalSize>()>;

class Surface {
 public:
  // Learns the terminal size (failing with the size source's error) and makes
  // both grids of that size, blank. Writes nothing. `out` is borrowed and must
  // outlive the surface; `no_color` leaves every colour sequence out. Memory
  // that cannot be had for the grids fails with ENOMEM, here and in draw.
  static base::Result<Surface> create(OutputSink& out, SizeSource size, bool no_color);

  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // Closes the surface when that was not done; a failure is lost.
  ~Surface();

  // One frame: re-reads the size (clearing the screen and blanking both grids
  // on a change), lets `compose` draw into a blank grid of the whole
  // terminal (of its top-left kMaxGridWidth x kMaxGridHeight cells when it
  // is larger), writes the changed cells, hides the cursor, keeps the grid as
  // the frame on screen and flushes. When memory runs out (ENOMEM) the grids
  // are let go; the next frame makes them anew.
  base::Status draw(const std::function<void(Grid&)>& compose);

  // Forgets what the screen shows (another program may have drawn on it): the
  // next frame clears the screen and writes every cell that is not blank.
  void redraw_all() { stale_ = true; }

  // Writes "\x1b[?25h" and flushes; the cursor counts as shown once that
  // succeeded.
  base::Status show_cursor();
  // Shows the cursor when it is still hidden; a second close does nothing.
  base::Status close();

  bool cursor_hidden() const { return cursor_hidden_; }
  // The terminal's size as last read, which the grids may be smaller than.
  TerminalSize size() const { return size_; }

 private:
  Surface(OutputSink& out, SizeSource size, bool no_color, TerminalSize initial);
  base::Status draw_frame(const std::function<void(Grid&)>& compose);
  void write_diff(std::string& bytes) const;

  OutputSink* out_;
  SizeSource size_source_;
  bool no_color_;
  TerminalSize size_;
  Grid current_;
  Grid previous_;
  bool stale_ = false;  // the screen is not known to show `previous_`
  bool cursor_hidden_ = false;
  bool closed_ = false;
};

}  // namespace vlm::tui
