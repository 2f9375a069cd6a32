#!/usr/bin/env python3
"""The program under a raw pseudo-terminal: start, type, quit, restore."""

import pty_driver


class Basic(pty_driver.PtyCase):
    def test_type_and_quit_restores_the_terminal(self):
        p = self.spawn()
        self.assertTrue(p.raw_mode())
        p.write("ko")
        p.wait_text("│> ko ")
        p.write(b"\x03")  # Ctrl+C
        self.assertEqual(p.exit_code(), 0)
        self.assertTrue(p.restored())


if __name__ == "__main__":
    pty_driver.main()
