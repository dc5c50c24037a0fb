"""The real program starts, writes its options file, and a second copy hands
over to it (or, when it cannot, refuses to run)."""
import os
import unittest

import tumar_e2e as e2e


class Startup(unittest.TestCase):
    def setUp(self):
        self.display = e2e.Display()
        self.home = e2e.Home()

    def tearDown(self):
        self.display.close()
        self.home.close()

    def test_first_start_and_second_copy(self):
        first = e2e.start(self.home, self.display)
        try:
            win = e2e.wait_window(self.display, first.pid, "Тумарь")
            self.assertEqual(e2e.xdotool(self.display, "getwindowname", win), e2e.TITLE)
            ini = os.path.join(self.home.data, "tum.ini")
            e2e.wait_until(lambda: os.path.exists(ini), 60, "the options file")
            with open(ini, "rb") as f:
                text = f.read()
            lines = text.split(b"\r\n")
            self.assertEqual(lines[0], b"AnswerFont = Arial")
            self.assertEqual(lines[-1], b"")
            keys = [l.split(b" = ")[0] for l in lines[:-1]]
            self.assertEqual(len(keys), 27)
            self.assertEqual(keys, sorted(keys))
            self.assertNotIn(b"\n", text.replace(b"\r\n", b""))
            self.assertEqual(os.stat(self.home.data).st_mode & 0o777, 0o700)
            e2e.screenshot(self.display, "startup-main-window")

            # A second start without a file hands over to the running copy
            # and ends with 0, without a window of its own.
            second = e2e.start(self.home, self.display)
            try:
                code = second.wait(20)
                output = second.stdout.read()
            finally:
                if second.poll() is None:
                    second.kill()
            self.assertEqual(code, 0, output)
            self.assertEqual(e2e.windows_of(self.display, second.pid), [])

            # When the running copy cannot be reached (its socket gone), the
            # second copy says so in a box and ends with an error.
            os.remove(os.path.join(self.home.data, f"tumar-{os.getuid()}.socket"))
            third = e2e.start(self.home, self.display)
            try:
                box = e2e.wait_window(self.display, third.pid)
                self.assertNotIn("Тумарь", e2e.xdotool(self.display, "getwindowname", box))
                e2e.screenshot(self.display, "startup-second-copy")
                e2e.xdotool(self.display, "windowfocus", "--sync", box)
                e2e.xdotool(self.display, "key", "Return")
                code = third.wait(20)
            finally:
                if third.poll() is None:
                    third.kill()
            self.assertNotEqual(code, 0)
            self.assertEqual(first.poll(), None, "the first copy must keep running")
        finally:
            code = e2e.stop(first)
        self.assertEqual(code, 0, first.stdout.read())
        self.assertTrue(os.path.exists(os.path.join(self.home.data, "tum.ini")))


if __name__ == "__main__":
    unittest.main()
