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
import socket
import stat
import struct
import termios

import pty_driver

GRID_BOUND = (4096, 2048)  # the most columns and rows the program draws
SAVED_HEADER = "# varjolehtimuki layout, written automatically. Safe to delete.\n"
SAVED_30 = SAVED_HEADER + "left_pct = 30\nmatches_pct = 60\n"
LAYOUT_BOUND = 64 * 1024  # the largest layout file the program reads


class SizedPty(pty_driver.Pty):
    """A program whose terminal has its size before the program starts, with a
    screen model of its own size (the model of a huge window would not fit
    in memory)."""

    def __init__(self, argv, cols, rows, env, cwd, screen):
        def sized():
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        super().__init__(argv, cols, rows, env, cwd, before_exec=sized, screen=screen)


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

    def spawn_limited(self, *limits):
        """Starts the program from a shell that first sets each of the
        `ulimit` options given (e.g. "-s 256")."""
        script = "".join(f"ulimit {limit} && " for limit in limits) + 'exec "$0"'
        # Python ignores SIGXFSZ and a child would inherit that: the program
        # starts with the default action, as from a shell, and must ignore
        # the signal itself.
        ignored = signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        try:
            p = pty_driver.Pty([shutil.which("sh"), "-c", script, self.exe],
                               env={"HOME": self.home}, cwd=self.dir)
        finally:
            signal.signal(signal.SIGXFSZ, ignored)
        self.ptys.append(p)
        p.wait_text(self.TITLE)
        return p

    def write_home(self, text):
        os.makedirs(os.path.dirname(self.layout_at_home()), exist_ok=True)
        with open(self.layout_at_home(), "w") as f:
            f.write(text)

    def temporaries(self):
        return [os.path.join(folder, name) for folder, _, names in os.walk(self.dir)
                for name in names if ".tmp." in name]

    def still_working(self, p):
        """Types into the query, which the program shows only once it has
        handled everything sent before; then quits and checks the terminal."""
        p.write("ko")
        p.wait_text("│> ko ")
        p.write(b"\x03")
        self.assertEqual(p.exit_code(), 0)
        self.assertTrue(p.restored())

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

    def test_a_save_renames_over_nothing_but_a_regular_file(self):
        def device(path):
            os.mknod(path, stat.S_IFCHR | 0o666, os.makedev(1, 3))  # our own, never /dev/null

        def sock(path):
            with socket.socket(socket.AF_UNIX) as s:
                s.bind(path)

        cases = [("FIFO", os.mkfifo, False), ("link to a FIFO", os.mkfifo, True),
                 ("socket", sock, False), ("folder", os.mkdir, False),
                 ("link to a device node", device, True)]
        for what, make, linked in cases:
            with self.subTest(what):
                for path in (self.layout_beside(), os.path.join(self.dir, "thing")):
                    if os.path.isdir(path) and not os.path.islink(path):
                        os.rmdir(path)
                    elif os.path.lexists(path):
                        os.remove(path)
                shutil.rmtree(os.path.join(self.home, ".config"), ignore_errors=True)
                thing = os.path.join(self.dir, "thing") if linked else self.layout_beside()
                try:
                    make(thing)
                except PermissionError:
                    continue  # a device node needs the superuser (and the right to make one)
                if linked:
                    os.symlink("thing", self.layout_beside())
                kind = stat.S_IFMT(os.lstat(thing).st_mode)
                p = self.spawn()
                self.assertEqual(self.border(p), 31)  # nothing read: 40 % of 80 columns
                self.drag_border(p, 30)
                self.wait_file(p, self.layout_at_home(), SAVED_30)
                self.assertEqual(stat.S_IFMT(os.lstat(thing).st_mode), kind)
                self.assertEqual(os.path.islink(self.layout_beside()), linked)
                self.assertEqual(self.temporaries(), [])
                self.still_working(p)

    def test_a_save_by_the_superuser_keeps_the_owner_and_group(self):
        if os.geteuid() != 0:
            self.skipTest("giving a file away needs the superuser")
        with open(self.layout_beside(), "w") as f:
            f.write("left_pct = 50\n")
        os.chown(self.layout_beside(), 65534, 65534)
        os.chmod(self.layout_beside(), 0o640)
        p = self.spawn()
        self.assertEqual(self.border(p), 39)
        self.drag_border(p, 30)
        self.wait_file(p, self.layout_beside(), SAVED_30)
        st = os.stat(self.layout_beside())
        self.assertEqual((st.st_uid, st.st_gid, stat.S_IMODE(st.st_mode)), (65534, 65534, 0o640))
        self.still_working(p)

    def test_a_file_size_limit_fails_the_save_and_the_program_goes_on(self):
        for beside in [None, "left_pct = 50\n"]:
            with self.subTest(beside=beside):
                if os.path.exists(self.layout_beside()):
                    os.remove(self.layout_beside())
                shutil.rmtree(os.path.join(self.home, ".config"), ignore_errors=True)
                if beside is not None:
                    with open(self.layout_beside(), "w") as f:
                        f.write(beside)
                p = self.spawn_limited("-f 0")
                self.assertEqual(self.border(p), 39 if beside else 31)
                self.drag_border(p, 30)
                p.write("ko")
                p.wait_text("│> ko ")  # the release, and so the save, came before
                self.assertEqual(self.temporaries(), [])
                self.assertFalse(os.path.exists(self.layout_at_home()))
                if beside is None:
                    self.assertFalse(os.path.exists(self.layout_beside()))
                else:
                    with open(self.layout_beside()) as f:
                        self.assertEqual(f.read(), beside)
                p.write(b"\x03")
                self.assertEqual(p.exit_code(), 0)
                self.assertTrue(p.restored())

    def test_a_deeply_nested_layout_file_gives_the_default_layout(self):
        # Each within the size bound, and deep enough to overflow a small
        # stack if the reader were let recurse into it.
        n = 29000
        cases = [("dotted key", "a" + ".a" * n + " = 1\n"),
                 ("table header", "[a" + ".a" * n + "]\n"),
                 ("nested arrays", "x = " + "[" * n + "]" * n + "\n"),
                 ("nested inline tables", "x = " + "{a=" * 15000 + "1" + "}" * 15000 + "\n")]
        self.write_home("left_pct = 30\n")
        for what, deep in cases:
            with self.subTest(what):
                text = "left_pct = 50\n" + deep
                self.assertLessEqual(len(text), LAYOUT_BOUND)
                with open(self.layout_beside(), "w") as f:
                    f.write(text)
                p = self.spawn_limited("-s 256")
                self.assertEqual(self.border(p), 31)  # read, and not TOML: 40 %
                self.still_working(p)

    def test_a_layout_file_over_the_size_bound_counts_as_none(self):
        padded = "left_pct = 50\n#"
        at_bound = padded + "x" * (LAYOUT_BOUND - len(padded) - 1) + "\n"
        cases = [("at the bound", at_bound, None, 39),
                 ("one byte over", at_bound + "\n", None, 23),
                 ("sparse, of 3 GiB", "", 3 << 30, 23)]
        self.write_home("left_pct = 30\n")
        for what, text, size, border in cases:
            with self.subTest(what):
                with open(self.layout_beside(), "w") as f:
                    f.write(text)
                    if size is not None:
                        f.truncate(size)
                # Reading it whole would need more memory than this.
                p = self.spawn_limited(f"-v {1 << 20}")
                self.assertEqual(self.border(p), border)
                self.still_working(p)


if __name__ == "__main__":
    pty_driver.main()
