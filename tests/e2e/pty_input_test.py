#!/usr/bin/env python3
"""Input bytes as real terminals and slow links deliver them: glued to
each other, split by pauses, or never finished. A sleep between two writes
is part of the input; every wait for the program's answer polls."""

import time

import pty_driver

LEGAL = "Tab: next document  ·  Esc: close"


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


if __name__ == "__main__":
    pty_driver.main()
