#!/usr/bin/env python3
"""The program under a raw pseudo-terminal in hostile surroundings: window
sizes no terminal has, signals from outside, and layout files that are no
plain files of the program's own."""

import fcntl
import os
import pty
import resource
import shutil
import signal
import stat
import struct
import termios

import pty_driver

GRID_BOUND = (4096, 2048)  # the most columns and rows the program draws
SAVED_HEADER = "# varjolehtimuki layout, written automatically. Safe to delete.\n"


class SizedPty(pty_driver.Pty):
    """A program whose terminal has its size before the program starts, with a
    screen model of its own size (the model of a huge window would not fit
    in memory)."""

    def __init__(self, argv, cols, rows, env, cwd, screen):
        self.screen = pty_driver.Screen(*screen)
        self.output = bytearray()
        self.status = None
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], argv, {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                          "TERM": "xterm-256color", **env})
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        os.set_blocking(fd, False)


def top_right_corner(p, width):
    """Whether the frame's top row ends in a corner at column `width` - 1."""
    return p.screen.cells[0][width - 1] == "┐"


def core_pattern():
    with open("/proc/sys/kernel/core_pattern") as f:
        return f.read().strip()


class HugeWindow(pty_driver.PtyCase):
    def check_working(self, p):
        p.write("ko")
        p.wait_text("│> ko ")
        p.write(b"\x03")
        self.assertEqual(p.exit_code(), 0)
        self.assertTrue(p.restored())

    def test_resizing_to_any_size_keeps_the_program_running(self):
        p = self.spawn()
        for cols, rows in [(3000, 1000), (1000, 500), (65535, 65535), (65535, 3), (80, 24)]:
            with self.subTest(size=(cols, rows)):
                width = min(cols, GRID_BOUND[0])
                p.screen = pty_driver.Screen(width, min(rows, 1000))
                p._set_size(cols, rows)
                p.wait_for(lambda: top_right_corner(p, width), f"a frame {width} cells wide")
                if rows <= 1000:
                    p.wait_for(lambda: p.screen.cells[rows - 1][width - 1] == "┘",
                               f"a frame {rows} rows high")
                p.wait_text(self.TITLE)
        self.check_working(p)

    def test_starting_in_a_huge_window(self):
        p = SizedPty([self.exe], 65535, 65535, {"HOME": self.home}, self.dir,
                     (GRID_BOUND[0], 40))
        self.ptys.append(p)
        p.wait_text(self.TITLE)
        p.wait_for(lambda: top_right_corner(p, GRID_BOUND[0]), "a frame as wide as the bound")
        self.check_working(p)


class Signals(pty_driver.PtyCase):
    def test_signals_that_end_the_program_restore_the_terminal_first(self):
        cores = resource.getrlimit(resource.RLIMIT_CORE)
        try:
            for sig in [signal.SIGQUIT, signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE,
                        signal.SIGILL, signal.SIGABRT, signal.SIGTERM, signal.SIGINT,
                        signal.SIGHUP]:
                with self.subTest(signal=sig.name):
                    # SIGQUIT dumps a core into the test's folder, the others none.
                    dump = sig == signal.SIGQUIT and cores[1] != 0
                    resource.setrlimit(resource.RLIMIT_CORE, (cores[1] if dump else 0, cores[1]))
                    p = self.spawn()
                    self.assertTrue(p.raw_mode())
                    p.signal(sig)
                    status = p.wait_exit()
                    self.assertTrue(os.WIFSIGNALED(status))
                    self.assertEqual(os.WTERMSIG(status), sig)
                    if dump and core_pattern() == "core":
                        self.assertTrue(os.WCOREDUMP(status))
                    self.assertTrue(p.restored())
        finally:
            resource.setrlimit(resource.RLIMIT_CORE, cores)


class LayoutFile(pty_driver.PtyCase):
    def layout_beside(self):
        return os.path.join(self.dir, "varjolehtimuki.toml")

    def layout_at_home(self):
        return os.path.join(self.home, ".config", "varjolehtimuki", "varjolehtimuki.toml")

    def border(self, p):
        return p.screen.lines()[0].index("┐")

    def drag_border(self, p, pct):
        """Drags the left column's border to `pct` percent of 80 columns and
        lets go."""
        to = 80 * pct // 100 - 1  # the column of the border, the last of the left column
        p.mouse("press", self.border(p), 10)
        p.mouse("drag", to, 10)
        p.wait_for(lambda: self.border(p) == to, "the border to move")
        p.mouse("release", to, 10)

    @staticmethod
    def wait_file(p, path, text):
        def holds():
            try:
                with open(path) as f:
                    return f.read() == text
            except FileNotFoundError:
                return False
        p.wait_for(holds, f"{path} to hold {text!r}")

    def test_a_fifo_beside_the_program_counts_as_no_file(self):
        os.mkfifo(self.layout_beside())
        os.makedirs(os.path.dirname(self.layout_at_home()))
        with open(self.layout_at_home(), "w") as f:
            f.write("left_pct = 30\n")
        p = self.spawn()
        self.assertEqual(self.border(p), 23)  # 30 % of 80 columns: read from the home place
        p.write(b"\x03")
        self.assertEqual(p.exit_code(), 0)

    def test_saving_writes_through_a_link_and_keeps_the_mode(self):
        mine = os.path.join(self.dir, "mine")
        os.makedirs(mine)
        target = os.path.join(mine, "layout.toml")
        with open(target, "w") as f:
            f.write("left_pct = 50\n")
        os.chmod(target, 0o600)
        os.symlink("mine/layout.toml", self.layout_beside())
        p = self.spawn()
        self.assertEqual(self.border(p), 39)
        self.drag_border(p, 30)
        self.wait_file(p, target, SAVED_HEADER + "left_pct = 30\nmatches_pct = 60\n")
        self.assertTrue(os.path.islink(self.layout_beside()))
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)
        self.assertEqual(sorted(os.listdir(mine)), ["layout.toml"])
        self.assertFalse(os.path.exists(os.path.join(self.home, ".config")))

    def test_a_file_we_may_not_write_sends_the_save_to_the_home_place(self):
        argv = [self.exe]
        if os.geteuid() == 0:
            # The superuser may write any file: the program runs as another user.
            for folder, _, files in os.walk(self.dir):
                for path in [folder, *(os.path.join(folder, f) for f in files)]:
                    os.chown(path, 65534, 65534)
            argv = [shutil.which("setpriv"), "--reuid=65534", "--regid=65534",
                    "--clear-groups", self.exe]
        with open(self.layout_beside(), "w") as f:
            f.write("left_pct = 50\n")
        if os.geteuid() == 0:
            os.chown(self.layout_beside(), 65534, 65534)
        os.chmod(self.layout_beside(), 0o444)
        p = pty_driver.Pty(argv, env={"HOME": self.home}, cwd=self.dir)
        self.ptys.append(p)
        p.wait_text(self.TITLE)
        self.assertEqual(self.border(p), 39)
        self.drag_border(p, 30)
        self.wait_file(p, self.layout_at_home(),
                       SAVED_HEADER + "left_pct = 30\nmatches_pct = 60\n")
        with open(self.layout_beside()) as f:
            self.assertEqual(f.read(), "left_pct = 50\n")
        self.assertEqual(stat.S_IMODE(os.stat(self.layout_beside()).st_mode), 0o444)


if __name__ == "__main__":
    pty_driver.main()
