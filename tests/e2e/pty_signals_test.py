#!/usr/bin/env python3
"""Signals and the terminal under a raw pseudo-terminal: every signal whose
default action ends the program, a stop and a continue, a terminal left in
non-blocking mode, and memory after a huge window."""

import fcntl
import os
import pty
import resource
import select
import signal
import termios
import time

import pty_driver

MOUSE_MODES = (1000, 1002, 1003, 1006)


class SetUpPty(pty_driver.Pty):
    """A program whose child side runs `before_exec` (in the child, with the
    slave as its standard input, output and error) before the program starts."""

    def __init__(self, argv, env, cwd, before_exec, cols=80, rows=24):
        super().__init__(argv, cols, rows, env, cwd, before_exec=before_exec)
        self.program = self.pid

    def signal(self, sig):
        os.kill(self.program, sig)

    def stopped(self):
        with open(f"/proc/{self.program}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"

    def resident_kib(self):
        with open(f"/proc/{self.program}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise AssertionError("no VmRSS")

    def set_up(self):
        """Raw mode, the alternate screen and mouse reporting on."""
        modes = self.screen.modes
        return (self.raw_mode() and modes.get(1049, False)
                and all(modes.get(m, False) for m in MOUSE_MODES))


class JobPty(SetUpPty):
    """The program in a process group of its own in the foreground of the
    terminal's session, as a job-control shell runs it, under a session
    leader that touches the terminal no more: stops take effect, and what the
    terminal looks like while the program is stopped is the program's doing.
    On request the leader takes the foreground (as `bg` leaves it with the
    shell) or gives it back; it reports every stop of the program and ends as
    the program does."""

    def __init__(self, argv, env, cwd):
        orders, self._orders = os.pipe()
        self._reports, reports = os.pipe()
        self._reported = b""

        def as_a_job():
            os.close(self._orders)
            os.close(self._reports)
            program = os.fork()
            if program == 0:
                os.close(orders)
                os.close(reports)
                os.setpgid(0, 0)
                signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                os.tcsetpgrp(0, os.getpid())
                signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                return  # on to exec
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)  # to move the foreground
            os.write(reports, f"{program}\n".encode())
            listening = [orders]
            while True:
                if select.select(listening, [], [], 0.02)[0]:
                    order = os.read(orders, 1)
                    if order:
                        os.tcsetpgrp(0, program if order == b"p" else os.getpgrp())
                        os.write(reports, b"moved\n")
                    else:
                        listening = []
                pid, status = os.waitpid(program, os.WNOHANG | os.WUNTRACED)
                if pid == 0:
                    continue
                if os.WIFSTOPPED(status):
                    os.write(reports, f"stopped {os.WSTOPSIG(status)}\n".encode())
                    continue
                if os.WIFSIGNALED(status):
                    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                    signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
                    os.kill(os.getpid(), os.WTERMSIG(status))
                os._exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 127)

        super().__init__(argv, env, cwd, as_a_job)
        os.close(orders)
        os.close(reports)
        self.program = int(self.report())

    def report(self, timeout=10.0):
        """The leader's next line, reading the terminal meanwhile."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self._reported:
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for the session leader")
            if select.select([self._reports], [], [], 0.02)[0]:
                self._reported += os.read(self._reports, 256)
            self.pump(0)
        line, _, self._reported = self._reported.partition(b"\n")
        return line.decode()

    def foreground(self, program):
        """Gives the terminal's foreground to the program, or to the leader."""
        os.write(self._orders, b"p" if program else b"l")
        assert self.report() == "moved"

    def close(self):
        try:
            os.kill(self.program, signal.SIGKILL)
        except ProcessLookupError:
            pass
        super().close()
        for fd in (self._orders, self._reports):
            os.close(fd)


class Case(pty_driver.PtyCase):
    def start(self, kind=SetUpPty, before_exec=lambda: None, **kwargs):
        env = {"HOME": self.home}
        if kind is JobPty:
            p = JobPty([self.exe], env, self.dir)
        else:
            p = SetUpPty([self.exe], env, self.dir, before_exec, **kwargs)
        self.ptys.append(p)
        p.wait_text(self.TITLE)
        return p

    def check_working(self, p, typed=""):
        p.write("ko")
        p.wait_text(f"│> {typed}ko ")
        p.write(b"\x03")
        self.assertEqual(p.exit_code(), 0)
        self.assertTrue(p.restored())


def default_disposition(*signals):
    """Resets signals that Python ignores (and a child would inherit so)."""
    def reset():
        for sig in signals:
            signal.signal(sig, signal.SIG_DFL)
    return reset


class EndingSignals(Case):
    def test_every_signal_that_ends_the_program_restores_the_terminal_first(self):
        cores = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (0, cores[1]))
        try:
            for sig in [signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM,
                        signal.SIGPROF, signal.SIGIO, signal.SIGSYS, signal.SIGTRAP,
                        signal.SIGXCPU, signal.SIGSTKFLT, signal.SIGPWR, signal.SIGRTMIN,
                        signal.SIGRTMIN + 7, signal.SIGRTMAX]:
                with self.subTest(signal=sig):
                    p = self.start()
                    self.assertTrue(p.set_up())
                    p.signal(sig)
                    status = p.wait_exit()
                    self.assertTrue(os.WIFSIGNALED(status))
                    self.assertEqual(os.WTERMSIG(status), sig)
                    self.assertTrue(p.restored())
        finally:
            resource.setrlimit(resource.RLIMIT_CORE, cores)

    def test_a_file_size_signal_is_ignored(self):
        p = self.start(before_exec=default_disposition(signal.SIGXFSZ))
        p.signal(signal.SIGXFSZ)
        self.check_working(p)

    def test_a_signal_ignored_at_start_stays_ignored(self):
        def ignore():
            signal.signal(signal.SIGUSR1, signal.SIG_IGN)
            signal.signal(signal.SIGHUP, signal.SIG_IGN)  # as nohup starts it
        p = self.start(before_exec=ignore)
        p.signal(signal.SIGUSR1)
        p.signal(signal.SIGHUP)
        self.check_working(p)


class StopAndContinue(Case):
    def test_a_stop_restores_the_terminal_and_a_continue_sets_it_up_again(self):
        for sig in [signal.SIGTSTP, signal.SIGTTIN, signal.SIGTTOU]:
            with self.subTest(signal=sig.name):
                p = self.start(JobPty)
                p.write("ko")
                p.wait_text("│> ko ")
                p.signal(sig)
                p.wait_for(lambda: p.stopped() and p.restored(),
                           "a stop with the terminal restored")
                self.continue_and_check(p)

    def test_a_continue_in_the_background_stops_at_the_terminal_and_leaves_it_alone(self):
        p = self.start(JobPty)
        p.write("ko")
        p.wait_text("│> ko ")
        p.signal(signal.SIGTSTP)
        self.assertEqual(p.report(), f"stopped {signal.SIGTSTP}")
        p.wait_for(p.restored, "the terminal restored")
        p.settle()
        p.foreground(False)
        attributes = p.attributes()
        seen = len(p.output)
        p.signal(signal.SIGCONT)
        # Setting the terminal up from the background meets SIGTTOU.
        self.assertEqual(p.report(), f"stopped {signal.SIGTTOU}")
        p.settle()
        self.assertEqual(p.attributes(), attributes)
        self.assertEqual(bytes(p.output[seen:]), b"")
        p.foreground(True)
        self.continue_and_check(p)

    def test_a_stop_that_cannot_be_caught_is_set_up_again_after_the_shell(self):
        p = self.start(JobPty)
        cooked = p.attributes()
        p.write("ko")
        p.wait_text("│> ko ")
        p.signal(signal.SIGSTOP)
        p.wait_for(p.stopped, "the stop")
        # What a shell does when its job stops: its own terminal modes back.
        p.settle()
        cooked[3] |= termios.ICANON | termios.ECHO | termios.ISIG
        termios.tcsetattr(p.fd, termios.TCSANOW, cooked)
        p.screen.feed(b"\x1b[?1049l")  # and the program's frame out of sight
        self.continue_and_check(p)

    def continue_and_check(self, p):
        seen = len(p.output)
        p.signal(signal.SIGCONT)
        # The whole frame again, after a clear: the screen model forgot it.
        p.wait_for(lambda: p.set_up() and "│> ko " in p.screen.text(), "the frame again")
        self.assertIn(b"\x1b[2J", p.output[seen:])
        self.assertFalse(p.stopped())
        self.check_working(p, "ko")


def non_blocking():
    fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)


class NonBlockingTerminal(Case):
    def test_a_terminal_that_stops_taking_output_is_waited_for(self):
        p = self.start(before_exec=non_blocking)
        with open(f"/proc/{p.program}/fdinfo/1") as f:
            flags = int(f.read().split("flags:")[1].split()[0], 8)
        self.assertTrue(flags & os.O_NONBLOCK)
        # Large frames, each a full one after a resize, while nothing reads
        # for a second: more than the pseudo-terminal holds.
        for width in [400, 399] * 10:
            p._set_size(width, 150)
            time.sleep(0.05)
        p.screen = pty_driver.Screen(399, 150)
        p.wait_for(lambda: p.status is not None or p.screen.cells[149][398] == "┘",
                   "the last frame")
        self.assertNotIn(b"Error", p.output)
        self.assertIsNone(p.status)
        p.screen.resize(80, 24)
        p._set_size(80, 24)
        p.wait_for(lambda: p.screen.cells[23][79] == "┘", "a frame of 80 x 24")
        self.check_working(p)


class HugeWindowMemory(Case):
    def test_shrinking_gives_the_memory_back(self):
        p = self.start()
        p.screen = pty_driver.Screen(4096, 40)
        p._set_size(4096, 2048)
        p.wait_for(lambda: p.screen.cells[0][4095] == "┐", "a frame 4096 cells wide")
        big = p.resident_kib()
        self.assertGreater(big, 64 * 1024)  # the grids of 8 million cells
        p.screen = pty_driver.Screen(100, 30)
        p._set_size(100, 30)
        p.wait_for(lambda: p.screen.cells[29][99] == "┘", "a frame of 100 x 30")
        self.assertLess(p.resident_kib(), big // 4)
        self.check_working(p)

    def test_memory_that_runs_out_ends_the_program_cleanly(self):
        limit = 400 << 20

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        p = self.start(before_exec=limited)
        p._set_size(65535, 65535)
        self.assertEqual(p.exit_code(), 1)
        self.assertTrue(p.restored())
        report = p.output.rindex(b"Error: Cannot allocate memory (os error 12)")
        self.assertGreater(report, p.output.rindex(b"\x1b[?1049l"))


if __name__ == "__main__":
    pty_driver.main()
