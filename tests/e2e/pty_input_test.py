#!/usr/bin/env python3
"""Input bytes as real terminals and slow links deliver them: glued to
each other, split by pauses, or never finished. A sleep between two writes
is part of the input; every wait for the program's answer polls."""

import os
import select
import time

import pty_driver

LEGAL = "Tab: next document  ·  Esc: close"


def write_reading(p, data, deadline=None):
    """Writes `data` while reading what the program writes, so that neither
    side blocks the other with a full pseudo-terminal buffer; fails once the
    monotonic `deadline` has passed."""
    view = memoryview(data)
    while view:
        if deadline is not None and time.monotonic() > deadline:
            raise AssertionError(f"{len(view)} bytes still unread; screen:\n{p.screen.text()}")
        _, writable, _ = select.select([], [p.fd], [], 0.01)
        if writable:
            try:
                view = view[os.write(p.fd, view[:4096]):]
            except BlockingIOError:
                pass
        p.pump(0)


class Input(pty_driver.PtyCase):
    def assert_query_then_x(self, p, query=""):
        """Types "x": once it shows, every byte before it has been handled,
        so the query box proves what they typed."""
        p.write("x")
        p.wait_text(f"│> {query}x ")

    def test_esc_glued_to_a_mouse_report_closes_the_legal_screen(self):
        for pause in (None, 0.01):
            with self.subTest(pause=pause):
                p = self.spawn()
                p.write(b"\x0c")  # Ctrl+L
                p.wait_text(LEGAL)
                report = b"\x1b[<35;10;5M"  # motion, as mode 1003 sends it
                if pause is None:
                    p.write(b"\x1b" + report)
                else:
                    p.write(b"\x1b")
                    time.sleep(pause)
                    p.write(report)
                p.wait_gone(LEGAL)
                self.assert_query_then_x(p)
                p.close()

    def test_unterminated_paste_does_not_hold_back_later_keys(self):
        p = self.spawn()
        p.write(b"\x1b[200~koi")
        time.sleep(1.5)
        p.write(b"\x03")  # Ctrl+C
        self.assertEqual(p.exit_code(), 0)
        self.assertTrue(p.restored())

    def test_character_split_by_a_pause_is_one_character(self):
        p = self.spawn()
        p.write(b"p\xc3")
        time.sleep(0.25)
        p.write(b"\xa4")
        p.wait_text("│> pä ")

    def test_mouse_report_split_by_a_pause_types_nothing(self):
        p = self.spawn()
        p.write(b"\x1b[<0;")
        time.sleep(0.25)
        p.write(b"5;5M")
        self.assert_query_then_x(p)

    def test_long_paste_is_no_keys_up_to_its_end(self):
        # Past 64 KiB too, a carriage return or tab is pasted text, never
        # Enter or Tab, up to the end marker or until the bytes stop.
        text = b"".join(b"ab\rc\td" if i % 2 else b"efgh" for i in range(70_000 // 5))
        for end, pause in ((b"\x1b[201~", None), (b"", 0.5)):
            with self.subTest(end=end):
                p = self.spawn()
                write_reading(p, b"\x1b[200~" + text + end)
                if pause:
                    time.sleep(pause)
                self.assert_query_then_x(p)
                p.close()

    def test_terminal_replies_type_nothing(self):
        # Replies to questions another program asked, left for whoever reads
        # the terminal next; each piece is followed by its pause.
        cases = {
            "OSC with BEL": [b"\x1b]11;rgb:1e1e/1e1e/1e1e\x07"],
            "OSC with ST": [b"\x1b]10;rgb:ffff/ffff/ffff\x1b\\"],
            "DCS": [b"\x1bP1+r544e=787465726d\x1b\\"],
            "APC": [b"\x1b_Gi=31;OK\x1b\\"],
            "PM": [b"\x1b^privacy\x1b\\"],
            "SOS": [b"\x1bXstring\x07"],
            "OSC 52, long": [b"\x1b]52;c;" + b"QUJD" * 20_000 + b"\x07"],
            "split after the introducer": [b"\x1b]", 0.01, b"11;rgb:0/0/0\x07"],
            "split before ST": [b"\x1b]11;rgb:0/0/0\x1b", 0.3, b"\\"],
        }
        for name, pieces in cases.items():
            with self.subTest(name):
                p = self.spawn()
                for piece in pieces:
                    if isinstance(piece, float):
                        time.sleep(piece)
                    else:
                        write_reading(p, piece)
                p.write("k")
                self.assert_query_then_x(p, "k")
                p.close()

    def test_alt_with_a_string_introducer_types_the_key(self):
        p = self.spawn()
        typed = ""
        for key in "]P_^X":
            p.write(b"\x1b" + key.encode())
            typed += key
            p.wait_text(f"│> {typed} ")

    def test_long_line_typed_without_paste_markers(self):
        # One key a character: no key may cost a copy of the whole query. In
        # a small window a frame costs little, so the keys take seconds (a
        # copy of the query on every frame made them minutes); the deadline
        # is for a program that stalls, not a measurement.
        p = self.spawn(cols=24, rows=6, wait=False)
        p.wait_text("vlm 9")
        deadline = time.monotonic() + 60
        write_reading(p, b"kissa" * 120_000 + b"\x06", deadline)  # Ctrl+F: the box gets the width
        p.wait_text("│> kissakissakissakissa│", timeout=max(deadline - time.monotonic(), 0))


if __name__ == "__main__":
    pty_driver.main()
