#include "app/terminal_session.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace vlm::app {

base::Status setup_terminal(tui::Terminal& terminal, tui::OutputSink& out) {
  base::Status raw = terminal.raw_mode_on();
  if (!raw) return raw;
  base::Status status = out.write(kAltScreenOn);
  if (status) status = out.write(kMouseOn);
  if (status) status = out.flush();
  if (!status) {
    // A failing undo step reports instead of the step that failed first.
    base::Status restored = restore_terminal(terminal, out, nullptr);
    return restored ? status : restored;
  }
  return {};
}

base::Status restore_terminal(tui::Terminal& terminal, tui::OutputSink& out,
                              tui::Surface* surface) {
  base::Status status = terminal.raw_mode_off();
  if (status) status = out.write(kMouseOff);
  if (status) status = out.write(kAltScreenOff);
  if (status) status = out.flush();
  if (status && surface != nullptr) status = surface->show_cursor();
  return status;
}

namespace {

volatile sig_atomic_t g_armed = 0;
int g_fd = -1;
struct termios g_saved;

// A stack of its own for the handler, so that a fault of a full stack still
// restores the terminal.
alignas(16) char g_handler_stack[64 * 1024];

constexpr char kSignalRestore[] =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";

// The requests to end (kill, hang-up, quit) and the signals of a fault.
constexpr int kRestoringSignals[] = {SIGTERM, SIGINT,  SIGHUP, SIGQUIT, SIGSEGV,
                                     SIGBUS,  SIGFPE, SIGILL, SIGABRT};

extern "C" void restore_on_signal(int sig) {
  if (g_armed) {
    g_armed = 0;  // once, also when a second signal comes while restoring
    tcsetattr(g_fd, TCSANOW, &g_saved);
    ssize_t ignored = write(STDOUT_FILENO, kSignalRestore, sizeof kSignalRestore - 1);
    (void)ignored;
  }
  // The default action, core dump included: the signal stays blocked until
  // the handler returns and then takes effect; a fault that recurs on
  // return meets the default action too.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  raise(sig);
}

}  // namespace

void arm_signal_restore(const tui::Terminal& terminal) {
  if (tcgetattr(terminal.fd(), &g_saved) != 0) return;
  g_fd = terminal.fd();
  stack_t stack = {};
  stack.ss_sp = g_handler_stack;
  stack.ss_size = sizeof g_handler_stack;
  const bool own_stack = sigaltstack(&stack, nullptr) == 0;
  struct sigaction action = {};
  action.sa_handler = restore_on_signal;
  action.sa_flags = own_stack ? SA_ONSTACK : 0;
  sigemptyset(&action.sa_mask);
  for (int sig : kRestoringSignals) sigaddset(&action.sa_mask, sig);
  for (int sig : kRestoringSignals) sigaction(sig, &action, nullptr);
  g_armed = 1;
}

void disarm_signal_restore() { g_armed = 0; }

}  // namespace vlm::app
