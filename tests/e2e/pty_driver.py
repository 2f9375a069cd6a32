"""A raw pseudo-terminal driver for the end-to-end tests.

The program runs on the slave side of a pseudo-terminal of our own; the test
writes bytes to the master side exactly as given (no multiplexer rewrites or
splits them) and reads every byte the program writes. A small screen model
interprets the sequences the program itself sends (cursor position, erase,
renditions, private modes) so that tests can read the screen as text. Waits
poll the output; nothing sleeps a fixed time.
"""

import argparse
import codecs
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time
import unittest

CSI = re.compile(rb"\x1b\[([0-9;?<>=]*)([ -/]*)([@-~])")


class Screen:
    """Cells of text plus the private modes set by the program."""

    def __init__(self, cols, rows):
        self.modes = {}  # private mode number -> True (set) / False (reset)
        self.resize(cols, rows)
        self.x = self.y = 0
        self._pending = b""
        self._utf8 = codecs.getincrementaldecoder("utf-8")("replace")

    def resize(self, cols, rows):
        self.cols, self.rows = cols, rows
        self.cells = [[" "] * cols for _ in range(rows)]

    def _put(self, ch):
        if ch == "\r":
            self.x = 0
        elif ch == "\n":
            self.y = min(self.y + 1, self.rows - 1)
        elif ch == "\b":
            self.x = max(self.x - 1, 0)
        elif ch >= " ":
            if self.x >= self.cols:
                self.x, self.y = 0, min(self.y + 1, self.rows - 1)
            if 0 <= self.y < self.rows:
                self.cells[self.y][self.x] = ch
            self.x += 1

    def _text(self, data):
        for ch in self._utf8.decode(data):
            self._put(ch)

    def _csi(self, params, final):
        private = params.startswith(b"?")
        nums = [int(p) if p.isdigit() else 0 for p in params.lstrip(b"?<>=").split(b";")]
        if final == b"H" or final == b"f":
            row = nums[0] if nums and nums[0] else 1
            col = nums[1] if len(nums) > 1 and nums[1] else 1
            self.y, self.x = min(row, self.rows) - 1, min(col, self.cols) - 1
        elif final == b"J" and nums[0] == 2:
            self.cells = [[" "] * self.cols for _ in range(self.rows)]
        elif final == b"K":
            for x in range(self.x, self.cols):
                self.cells[self.y][x] = " "
        elif private and final in (b"h", b"l"):
            for n in nums:
                self.modes[n] = final == b"h"
                if n == 1049:
                    self.cells = [[" "] * self.cols for _ in range(self.rows)]

    def feed(self, data):
        data = self._pending + data
        self._pending = b""
        i = 0
        while i < len(data):
            esc = data.find(b"\x1b", i)
            if esc < 0:
                self._text(data[i:])
                return
            self._text(data[i:esc])
            m = CSI.match(data, esc)
            if m:
                self._csi(m.group(1), m.group(3))
                i = m.end()
            elif len(data) - esc < 32 and re.fullmatch(rb"\x1b(\[[0-9;?<>=]*[ -/]*)?", data[esc:]):
                self._pending = data[esc:]  # a sequence split across reads
                return
            else:
                i = esc + 2  # ESC and one byte: nothing the program sends
        return

    def text(self):
        return "\n".join("".join(row).rstrip() for row in self.cells)

    def lines(self):
        return self.text().split("\n")


class Pty:
    """One program on a pseudo-terminal of a given size."""

    def __init__(self, argv, cols=80, rows=24, env=None, cwd=None, before_exec=None, screen=None):
        """`before_exec` runs in the child, after the change of folder;
        `screen` is the model's size when it is not the terminal's."""
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color"}
        full_env.update(env or {})
        self.screen = Screen(*(screen or (cols, rows)))
        self.output = bytearray()  # every byte the program wrote
        self.status = None  # the wait status once the program has ended
        pid, fd = pty.fork()
        if pid == 0:  # the child: the slave is its standard input, output and error
            try:
                if cwd:
                    os.chdir(cwd)
                if before_exec:
                    before_exec()
                os.execve(argv[0], argv, full_env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self._set_size(cols, rows)
        os.set_blocking(fd, False)

    def _set_size(self, cols, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def resize(self, cols, rows):
        """Sets the window size; the kernel sends SIGWINCH to the program."""
        self._set_size(cols, rows)
        self.screen.resize(min(cols, 1000), min(rows, 1000))

    def write(self, data):
        if isinstance(data, str):
            data = data.encode()
        while data:
            try:
                n = os.write(self.fd, data)
            except BlockingIOError:
                select.select([], [self.fd], [], 1.0)
                continue
            data = data[n:]

    def mouse(self, kind, column, row, button=0):
        """An SGR mouse report; column and row are 0-based cells."""
        code = button + (32 if kind == "drag" else 0)
        end = "m" if kind == "release" else "M"
        self.write(f"\x1b[<{code};{column + 1};{row + 1}{end}")

    def pump(self, timeout=0.02):
        """Reads what the program wrote within `timeout` seconds; notes its end."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if ready:
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:  # EIO: the slave side is closed
                data = b""
            if data:
                self.output += data
                self.screen.feed(data)
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status

    def wait_for(self, predicate, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; screen:\n{self.screen.text()}")
            self.pump()

    def wait_text(self, text, timeout=10.0):
        self.wait_for(lambda: text in self.screen.text(), repr(text), timeout)
        return self.screen.text()

    def wait_gone(self, text, timeout=10.0):
        self.wait_for(lambda: text not in self.screen.text(), f"{text!r} to go", timeout)
        return self.screen.text()

    def settle(self, quiet=0.2, timeout=10.0):
        """Reads until the program has written nothing for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last = len(self.output)
        quiet_since = time.monotonic()
        while time.monotonic() < deadline:
            self.pump(quiet / 4)
            if len(self.output) != last:
                last, quiet_since = len(self.output), time.monotonic()
            elif time.monotonic() - quiet_since >= quiet:
                return

    def wait_exit(self, timeout=10.0):
        """Waits for the program's end; returns its wait status."""
        self.wait_for(lambda: self.status is not None, "the program to end", timeout)
        self.pump(0)
        return self.status

    def exit_code(self, timeout=10.0):
        """The exit status, or 128 + the signal that ended the program."""
        status = self.wait_exit(timeout)
        return os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)

    def attributes(self):
        """The terminal's attributes (the master shares them with the slave)."""
        return termios.tcgetattr(self.fd)

    def raw_mode(self):
        lflag = self.attributes()[3]
        return not (lflag & termios.ICANON and lflag & termios.ECHO)

    def restored(self):
        """Cooked mode back, alternate screen left, no mouse reporting, cursor shown."""
        modes = self.screen.modes
        return (not self.raw_mode() and not modes.get(1049, False)
                and not any(modes.get(m, False) for m in (1000, 1002, 1003, 1006))
                and modes.get(25, True))

    def signal(self, sig):
        os.kill(self.pid, sig)

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        try:
            os.close(self.fd)
        except OSError:
            pass


ARGS = None  # the executables, set by main()


class PtyCase(unittest.TestCase):
    """A test with a folder of its own, holding a copy of the program (so that
    the layout file beside it is the test's own) and a HOME."""

    TITLE = "varjolehtimuki 9 · 6 "  # the fixture lexicon's title

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vlm-pty-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.exe = os.path.join(self.dir, "varjolehtimuki")
        shutil.copy(ARGS.fixture, self.exe)
        self.ptys = []

    def tearDown(self):
        for p in self.ptys:
            p.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def spawn(self, cols=80, rows=24, env=None, exe=None, wait=True):
        """Starts the program; with `wait`, returns once its first frame is drawn."""
        p = Pty([exe or self.exe], cols, rows, env={"HOME": self.home, **(env or {})},
                cwd=self.dir)
        self.ptys.append(p)
        if wait:
            p.wait_text(self.TITLE if exe is None else "varjolehtimuki")
        return p


def parse_executables():
    """The executables named on the command line (absolute paths), and the
    arguments left for unittest."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--fixture", required=True)
    parser.add_argument("--damaged", required=True)
    parser.add_argument("--real")
    args, rest = parser.parse_known_args()
    for name in ("fixture", "damaged", "real"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    return args, rest


def main():
    """Runs the unittest cases of the calling script with the executables
    named on the command line."""
    global ARGS
    ARGS, rest = parse_executables()
    program = unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest], exit=False)
    sys.exit(0 if program.result.wasSuccessful() else 1)
