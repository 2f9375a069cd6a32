#include "app/terminal_session.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <vector>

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

// 1 while the terminal is in the program's modes and a signal must put it
// back; the handler that does so clears it.
volatile sig_atomic_t g_armed = 0;
bool g_installed = false;
int g_fd = -1;
struct termios g_saved;

// A stack of its own for the handlers, so that a fault of a full stack still
// restores the terminal.
alignas(16) char g_handler_stack[64 * 1024];

// Mouse off, alternate screen off and cursor on are joined in one constant, so the handler has
// nothing to build.
constexpr char kSignalRestore[] =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";

// The signals that the system delivers whatever their disposition (a fault,
// a trap, a forbidden system call) and abort's: handled even when ignored.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The other signals whose default action ends the process; the real-time
// ones are added where the signals are armed.
constexpr int kEndingSignals[] = {
    SIGTERM,   SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGIO
    SIGIO,
#elif defined(SIGPOLL)
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// A terminal that stalls for a second is given up on: the signal must take
// its effect.
void put_terminal_back() {
  tcsetattr(g_fd, TCSANOW, &g_saved);
  (void)tui::write_fully(STDOUT_FILENO, {kSignalRestore, sizeof kSignalRestore - 1}, 1000);
}

extern "C" void restore_on_signal(int sig) {
  if (g_armed) {
    g_armed = 0;  // once, also when a second signal comes while restoring
    put_terminal_back();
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

extern "C" void stop_on_signal(int sig) {
  const int saved_errno = errno;
  if (g_armed) {
    g_armed = 0;
    // In the background the terminal is another job's: it is left alone.
    if (tcgetpgrp(g_fd) == getpgrp()) put_terminal_back();
  }
  // The stop itself is the default action's, taken here by unblocking.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  struct sigaction mine;
  sigaction(sig, &fallback, &mine);
  raise(sig);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  sigaction(sig, &mine, nullptr);
  // Going on: SIGCONT tells the terminal to set up again. Where the stop was
  // discarded (a process group without a job-control parent) none came, so
  // send one; after a real stop the two arrive as one, once this returns.
  raise(SIGCONT);
  errno = saved_errno;
}

bool ignored(int sig) {
  struct sigaction current;
  return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void arm_signal_restore(const tui::Terminal& terminal) {
  if (tcgetattr(terminal.fd(), &g_saved) != 0) return;
  g_fd = terminal.fd();
  stack_t stack = {};
  stack.ss_sp = g_handler_stack;
  stack.ss_size = sizeof g_handler_stack;
  const int on_stack = sigaltstack(&stack, nullptr) == 0 ? SA_ONSTACK : 0;

  std::vector<int> ending(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ending.push_back(sig);
  std::erase_if(ending, ignored);
  ending.insert(ending.end(), std::begin(kFaultSignals), std::end(kFaultSignals));

  struct sigaction restore = {};
  restore.sa_handler = restore_on_signal;
  restore.sa_flags = on_stack;
  sigfillset(&restore.sa_mask);
  for (int sig : ending) sigaction(sig, &restore, nullptr);

  struct sigaction stop = {};
  stop.sa_handler = stop_on_signal;
  // SA_RESTART: a call that met SIGTTOU in the background goes on after the
  // stop. Other signals wait until the handler is done.
  stop.sa_flags = on_stack | SA_RESTART;
  sigfillset(&stop.sa_mask);
  for (int sig : kStopSignals) {
    if (!ignored(sig)) sigaction(sig, &stop, nullptr);
  }
  g_installed = true;
  g_armed = 1;
}

// The handlers stay installed, but now skip the restore and just let the signal end the process.
void disarm_signal_restore() { g_armed = 0; }

base::Status resume_terminal(tui::Terminal& terminal, tui::OutputSink& out, tui::Surface& surface) {
  if (g_installed) g_armed = 1;
  base::Status status = setup_terminal(terminal, out);
  if (status) surface.redraw_all();
  return status;
}

}  // namespace vlm::app
