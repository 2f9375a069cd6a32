// Setting the terminal up for the dictionary and putting it back.
//
// Bytes written to standard output (all of them paired with their undo):
//   "\x1b[?1049h"   alternate screen on (cursor saved)
//   "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h"
//                   mouse reporting on: presses and releases, motion with a
//                   button held, all motion, extended decimal and SGR
//                   coordinates
//   "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l"
//                   mouse reporting off, in the reverse order
//   "\x1b[?1049l"   alternate screen off (cursor restored)
//   "\x1b[?25h"     cursor shown (through the surface)
#pragma once

#include <string_view>

#include "base/result.h"
#include "tui/output_sink.h"
#include "tui/surface.h"
#include "tui/terminal.h"

namespace vlm::app {

inline constexpr std::string_view kAltScreenOn = "\x1b[?1049h";
inline constexpr std::string_view kAltScreenOff = "\x1b[?1049l";
inline constexpr std::string_view kMouseOn =
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
inline constexpr std::string_view kMouseOff =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Raw mode on, then the alternate screen and mouse reporting, flushed. When a
// step after raw mode fails, the terminal is restored as by restore_terminal
// without a surface; the first failing restore step's error, if any, is the
// result instead of the set-up step's.
base::Status setup_terminal(tui::Terminal& terminal, tui::OutputSink& out);

// Raw mode off, mouse reporting off, alternate screen off, flush, and (with a
// surface) the cursor shown. The first failing step ends the sequence and
// its error is the result.
base::Status restore_terminal(tui::Terminal& terminal, tui::OutputSink& out, tui::Surface* surface);

// After a continue (a resume event): raw mode, the alternate screen and mouse
// reporting again, as setup_terminal does, and the next frame of `surface`
// drawn whole. The signals are armed again first.
base::Status resume_terminal(tui::Terminal& terminal, tui::OutputSink& out, tui::Surface& surface);

// From raw mode on until `disarm`, with async-signal-safe calls only:
// - every signal whose default action ends the process puts the terminal
//   back and then takes that effect, a core dump included (the requests to
//   end, the signals of a fault, the timers, the user and real-time
//   signals...); one that the process was started with ignored stays ignored,
//   unless the system ends the process by it all the same (a fault, abort);
// - SIGTSTP, SIGTTIN and SIGTTOU put the terminal back, when the process is
//   in its foreground, and stop the process; resume_terminal sets it up
//   again once it goes on.
// SIGXFSZ is none of these: main ignores it for the whole run, so that a
// write past a file-size limit fails instead.
void arm_signal_restore(const tui::Terminal& terminal);
void disarm_signal_restore();

}  // namespace vlm::app
