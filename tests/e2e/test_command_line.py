"""`tumar --help`, `--version` and a wrong option are answered without a
display (DISPLAY unset): what they print, where, and the exit codes."""
import os
import subprocess
import unittest

import tumar_e2e as e2e


class CommandLineWithoutDisplay(unittest.TestCase):
    def setUp(self):
        self.home = e2e.Home()

    def tearDown(self):
        self.home.close()

    def tumar(self, *args):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=self.home.path, XDG_DATA_HOME=os.path.join(self.home.path, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.home.path, "config"))
        return subprocess.run([e2e.TUMAR, *args], env=env, capture_output=True, text=True, timeout=60)

    def test_answers(self):
        version = os.environ["TUMAR_VERSION"]
        usage = "tumar --pdf НОМЕР.tumi"
        # (arguments, exit code, standard output holds, standard error holds)
        cases = [
            (("--help",), 0, [usage, "--version"], []),
            (("-h",), 0, [usage], []),
            (("--version",), 0, [f"Тумарь {version}\n"], []),
            (("--bogus",), 2, [], ["tumar: неизвестный параметр «--bogus»", usage]),
            (("-x", "1-1-1.tumi"), 2, [], ["неизвестный параметр «-x»", usage]),
            (("1-1-1.tumi", "2-2-2.tumi"), 2, [], ["«2-2-2.tumi»", usage]),
            # An export with a wrong option says so in its own words.
            (("--pdf", "1-1-1.tumi", "--bogus"), 2, [], ["непонятный аргумент: --bogus"]),
        ]
        for args, code, out, err in cases:
            with self.subTest(args=args):
                r = self.tumar(*args)
                self.assertEqual(r.returncode, code, r.stderr)
                for text in out:
                    self.assertIn(text, r.stdout)
                for text in err:
                    self.assertIn(text, r.stderr)
                if code == 0:
                    self.assertEqual(r.stderr, "")
                else:
                    self.assertEqual(r.stdout, "")
                    # One line of its own before the help: no toolkit warning.
                    self.assertTrue(r.stderr.startswith("tumar: "), r.stderr)
        self.assertEqual(self.tumar("--version").stdout, f"Тумарь {version}\n")
        # Nothing was made in the home: the program never started.
        self.assertFalse(os.path.exists(os.path.join(self.home.path, "data", "tumar")))


if __name__ == "__main__":
    unittest.main()
