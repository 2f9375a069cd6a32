#!/usr/bin/env python3
"""End-to-end tests: the program in a real terminal emulator.

Each test runs the executable inside a private tmux server of a fixed size,
types with send-keys, writes mouse reports as raw bytes and reads the screen
with capture-pane. Waits poll the screen instead of sleeping.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import pty_driver

ARGS = None
COLOUR = re.compile(r"\x1b\[[0-9;]*?(?<![0-9])(3[0-7]|9[0-7]|38;5;[0-9]+)(;|m)")


class Tmux:
    """One tmux server with one window, private to a test."""

    def __init__(self, width=100, height=30):
        self.socket = f"vlm-e2e-{os.getpid()}-{time.monotonic_ns()}"
        self.width, self.height = width, height

    def run(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              check=check, capture_output=True, text=True)

    def start(self, command, env=None, cwd=None):
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color"}
        full_env.update(env or {})
        self.run("new-session", "-d", "-s", "main", "-x", str(self.width), "-y", str(self.height),
                 "-c", cwd or os.getcwd(),
                 *[x for k, v in full_env.items() for x in ("-e", f"{k}={v}")], command)

    def keys(self, *keys):
        self.run("send-keys", "-t", "main", *keys)

    def text(self, text):
        self.run("send-keys", "-t", "main", "-l", text)

    def raw(self, data):
        self.run("send-keys", "-t", "main", "-H", *[f"{b:02x}" for b in data])

    def mouse(self, kind, column, row, button=0):
        """An SGR mouse report; column and row are 0-based cells."""
        code = button + (32 if kind == "drag" else 0)
        end = "m" if kind == "release" else "M"
        self.raw(f"\x1b[<{code};{column + 1};{row + 1}{end}".encode())

    def screen(self, escapes=False):
        args = ["capture-pane", "-p", "-t", "main"] + (["-e"] if escapes else [])
        return self.run(*args, check=False).stdout

    def lines(self):
        return self.screen().split("\n")

    def wait_for(self, predicate, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if predicate(screen):
                return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; screen:\n{screen}")
            time.sleep(0.02)

    def wait_text(self, text, timeout=10.0):
        return self.wait_for(lambda s: text in s, repr(text), timeout)

    def wait_gone(self, text, timeout=10.0):
        return self.wait_for(lambda s: text not in s, f"{text!r} to go", timeout)

    def resize(self, width, height):
        self.run("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    def kill(self):
        self.run("kill-server", check=False)


class E2E(unittest.TestCase):
    TITLE = "varjolehtimuki 9 · 6 · ctrl+l: legal"

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vlm-e2e-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        # A copy of the executable, so that the layout file beside it is the test's own.
        self.exe = os.path.join(self.dir, "varjolehtimuki")
        shutil.copy(ARGS.fixture, self.exe)
        self.tmux = Tmux()

    def tearDown(self):
        self.tmux.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def start(self, env=None, exe=None):
        self.tmux.start(exe or self.exe, env={"HOME": self.home, **(env or {})}, cwd=self.dir)
        return self.tmux.wait_text("varjolehtimuki 9 · 6 " if exe is None else "varjolehtimuki")

    def start_shell(self):
        """A plain shell in the window, for runs whose exit is inspected."""
        self.tmux.start("bash --norc --noprofile", env={"HOME": self.home}, cwd=self.dir)
        self.tmux.wait_for(lambda s: s.strip() != "", "the shell's prompt")

    def shell_run(self, exe=None):
        """Starts the program from the shell with the terminal modes recorded around it."""
        self.tmux.text("stty -g > before.txt; echo MARKER-BEFORE; "
                       f"{exe or self.exe} 2> err.txt; echo \"rc=$?\"; stty -g > after.txt\n")

    def assert_restored(self, status):
        screen = self.tmux.wait_text(f"rc={status}")
        self.assertIn("MARKER-BEFORE", screen)  # the shell's own screen is back
        self.tmux.wait_for(lambda s: os.path.exists(os.path.join(self.dir, "after.txt"))
                           and os.path.getsize(os.path.join(self.dir, "after.txt")) > 0,
                           "after.txt")
        with open(os.path.join(self.dir, "before.txt")) as b, \
                open(os.path.join(self.dir, "after.txt")) as a:
            self.assertEqual(b.read(), a.read())
        return open(os.path.join(self.dir, "err.txt")).read()

    def column_of(self, line_text, needle):
        return line_text.index(needle)

    # --- tests ---------------------------------------------------------------

    def test_first_frame(self):
        screen = self.start()
        self.assertIn("(type to search, Tab to switch)", screen)
        lines = screen.split("\n")
        self.assertTrue(lines[0].startswith("┌ " + self.TITLE))
        self.assertIn("┌ entry (ctrl+f or click here to fullscreen) ", lines[0])
        self.assertIn("┌ matches ", screen)
        self.assertIn("┌ inflections ", screen)

    def test_typing_selection_and_inflections(self):
        self.start()
        self.tmux.text("ko")
        screen = self.tmux.wait_text("│> koira ")
        self.assertIn("koiran  ~> koira", screen)
        self.assertIn("- dog", screen)
        self.assertIn("~> kissa (noun)", screen)  # an inline expansion
        self.tmux.keys("Down")
        self.tmux.wait_text("- kennel")
        self.tmux.keys("Tab")  # focus on the inflections list: its first row's base word
        self.tmux.wait_text("- dog")
        self.tmux.keys("Down", "Enter")  # Enter on a row searches its base word
        self.tmux.wait_text("│> koira ")
        for _ in range(5):
            self.tmux.keys("BSpace")
        self.tmux.text("kuusen")
        screen = self.tmux.wait_text("kuusen  ~> kuu ")
        self.assertIn("kuusen  ~> kuusi", screen)
        self.assertIn("(num)", screen)  # the first base word with an entry is shown
        self.tmux.text("x")
        self.tmux.wait_text("(no matches)")

    def test_fullscreen_and_legal_screen(self):
        self.start()
        self.tmux.text("koira")
        self.tmux.wait_text("- dog")
        self.tmux.keys("C-f")
        self.tmux.wait_text(" entry (ctrl+f, click here, enter, or type to return) ")
        self.tmux.keys("C-f")
        self.tmux.wait_text(" entry (ctrl+f or click here to fullscreen) ")
        self.tmux.keys("C-l")
        for title in ["Varjolehtimuki License Agreement", "Privacy Policy",
                      "Attribution and Data Sources", "Verifying Your Download",
                      "Varjolehtimuki License Agreement"]:
            self.tmux.wait_text(f" {title}  ·  Tab: next document  ·  Esc: close ")
            self.tmux.keys("Tab")
        self.tmux.keys("C-c")  # closes the legal screen only
        self.tmux.wait_text("│> koira ")
        self.tmux.keys("Escape")
        self.tmux.wait_for(lambda s: self.tmux.run("has-session", "-t", "main",
                                                   check=False).returncode != 0,
                           "the program to end")

    def test_clicks_on_a_row_and_a_link(self):
        self.start()
        self.tmux.text("ko")
        self.tmux.wait_text("│> koira ")
        # Matches box: rows 3.. with its first item on row 4.
        self.tmux.mouse("press", 5, 5)
        self.tmux.mouse("release", 5, 5)
        self.tmux.wait_text("- kennel")
        self.tmux.mouse("press", 5, 4)
        self.tmux.mouse("release", 5, 4)
        screen = self.tmux.wait_text("- dog")
        row = next(i for i, l in enumerate(screen.split("\n")) if "- (kotieläin)" in l)
        column = self.column_of(screen.split("\n")[row], "kissa")
        self.tmux.mouse("press", column + 2, row)
        self.tmux.mouse("release", column + 2, row)
        self.tmux.wait_text("│> kissa ")
        self.tmux.wait_text("- pieni eläin")

    def test_dragging_the_border_saves_the_layout(self):
        self.start()
        self.assertEqual(self.tmux.lines()[0].index("┐"), 39)
        self.tmux.mouse("press", 39, 10)
        self.tmux.mouse("drag", 29, 10)
        self.tmux.wait_for(lambda s: s.split("\n")[0].index("┐") == 29, "the border to move")
        layout = os.path.join(self.dir, "varjolehtimuki.toml")
        self.assertFalse(os.path.exists(layout))
        self.tmux.mouse("release", 29, 10)
        self.tmux.wait_for(lambda s: os.path.exists(layout), "the layout file")
        with open(layout) as f:
            self.assertEqual(f.read(), "# varjolehtimuki layout, written automatically. "
                             "Safe to delete.\nleft_pct = 30\nmatches_pct = 60\n")
        self.assertFalse(os.path.exists(os.path.join(self.home, ".config")))
        self.tmux.keys("Escape")
        self.tmux.kill()
        self.tmux = Tmux()
        self.start()
        self.assertEqual(self.tmux.lines()[0].index("┐"), 29)

    def test_resize_redraws_at_the_new_size(self):
        self.start()
        self.tmux.resize(60, 20)
        screen = self.tmux.wait_for(lambda s: len(s.split("\n")[0].rstrip()) == 60,
                                    "a frame 60 cells wide")
        lines = screen.split("\n")
        self.assertTrue(lines[19].endswith("┘"))
        self.assertTrue(lines[0].startswith("┌ varjolehtimuki 9 · 6 "))

    def test_no_color_keeps_attributes(self):
        self.start()
        self.tmux.text("ko")
        self.tmux.wait_text("│> koira ")
        self.assertRegex(self.tmux.screen(escapes=True), COLOUR)
        self.tmux.kill()
        self.tmux = Tmux()
        self.start(env={"NO_COLOR": "1"})
        self.tmux.text("ko")
        self.tmux.wait_text("│> koira ")
        screen = self.tmux.screen(escapes=True)
        self.assertNotRegex(screen, COLOUR)
        self.assertRegex(screen, r"\x1b\[[0-9;]*7[;m]")  # the reversed selected row

    def test_quit_restores_the_terminal(self):
        for quit_key in ["Escape", "C-c"]:
            with self.subTest(quit_key=quit_key):
                self.start_shell()
                self.shell_run()
                self.tmux.wait_text(self.TITLE)
                self.tmux.keys(quit_key)
                self.assertEqual(self.assert_restored(0), "")
                self.tmux.kill()
                self.tmux = Tmux()
                os.remove(os.path.join(self.dir, "after.txt"))

    def test_sigterm_restores_the_terminal(self):
        self.start_shell()
        self.shell_run()
        self.tmux.wait_text(self.TITLE)
        pid = subprocess.run(["pgrep", "-f", "-x", self.exe], capture_output=True,
                             text=True).stdout.split()
        self.assertEqual(len(pid), 1)
        os.kill(int(pid[0]), signal.SIGTERM)
        self.assert_restored(128 + signal.SIGTERM)

    def test_damaged_data_reports_on_an_untouched_terminal(self):
        run = subprocess.run([ARGS.damaged], stdin=subprocess.DEVNULL, capture_output=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, b"")
        self.assertEqual(run.stderr.decode(),
                         "Error: parsing glosses.bin header\n\nCaused by:\n    bad magic\n")
        self.start_shell()
        self.shell_run(ARGS.damaged)
        self.assertIn("bad magic", self.assert_restored(1))

    def test_no_terminal_is_an_error(self):
        run = subprocess.run([self.exe], stdin=subprocess.DEVNULL, capture_output=True,
                             start_new_session=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, b"")
        self.assertRegex(run.stderr.decode(), r"^Error: .+ \(os error [0-9]+\)\n$")

    def test_real_lexicon(self):
        if not ARGS.real:
            self.skipTest("the program with the real lexicon is not built")
        self.tmux.start(ARGS.real, env={"HOME": self.home}, cwd=self.dir)
        self.tmux.wait_text("varjolehtimuki ")
        self.tmux.text("koira")
        self.tmux.wait_text("│> koira ")
        self.tmux.wait_text("- dog")
        self.tmux.keys("BSpace")
        self.tmux.text("ille")
        self.tmux.wait_text("koirille  ~> koira ")
        for _ in range(8):
            self.tmux.keys("BSpace")
        self.tmux.text("kuusi")
        self.tmux.wait_text("kuusi  ~> kuu ")
        self.tmux.keys("Escape")


def main():
    global ARGS
    ARGS, rest = pty_driver.parse_executables()
    if shutil.which("tmux") is None:
        print("tmux is not installed", file=sys.stderr)
        return 1
    result = unittest.main(argv=[sys.argv[0], "-v", *rest], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
