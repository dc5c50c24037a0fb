"""The user's work survives the program being killed and a full disk.

The real program opens a crossword of the sample issue and letters are typed
into it. Killed with SIGKILL at random moments, it must leave a solution file
that parses and holds every move group typed before a pause longer than the
autosave delay. On a full disk a failed save must keep the old solution file
and tum.ini whole and tell the user, and a later save must write what could
not be saved before.
"""
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import time
import unittest

import tumar_e2e as e2e

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SAVE_LIMIT = 90     # how long a save may take on a busy machine before it counts as lost
LETTERS = "абвгдежзиклмнопрстуфхцчшэюя"
ISSUE = "2-2-2.tumi"
SOLUTION = "2-2-2.tums"


def cp1251(letter):
    return letter.encode("cp1251")[0]


def solution_letters(path, page=0):
    """The new letters of the page's grid-letter moves, in order; None when
    the file does not parse (the solution file layout, checked whole)."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        (count,), at = struct.unpack_from("<i", data, 0), 4
        if not 0 <= count <= 255:
            return None
        letters = None
        for p in range(count):
            (n,) = struct.unpack_from("<i", data, at)
            at += 4
            if n < 0 or at + 5 * n > len(data):
                return None
            if p == page:
                letters = [data[at + 5 * i + 4] for i in range(n) if data[at + 5 * i] == 1]
            at += 5 * n
        struct.unpack_from("<i", data, at)
        if at + 4 != len(data):
            return None
    except struct.error:
        return None
    return letters if letters is not None else []


class SampleIssue:
    """The sample issue under numbers of its own (the program folder's sample
    is copied into every new data folder as 1-1-1), built with tumi."""

    def __init__(self, folder):
        with open(os.path.join(SOURCE, "samples", "sample.json"), encoding="utf-8") as f:
            issue = json.load(f)
        issue.update(n1=2, n2=2, n3=2)
        os.makedirs(folder, exist_ok=True)
        source = os.path.join(folder, "sample.json")
        with open(source, "w", encoding="utf-8") as f:
            json.dump(issue, f, ensure_ascii=False)
        self.path = os.path.join(folder, ISSUE)
        tumi = os.path.join(os.path.dirname(e2e.TUMAR), "tumi")
        subprocess.run([tumi, "build", source, self.path], check=True, timeout=60)


class Session:
    """The program with its crossword page on screen."""

    def __init__(self, test, *args):
        self.test, self.display = test, test.display
        self.proc = e2e.start(test.home, self.display, *args)
        if not args:  # an issue file named at start opens at once
            e2e.focus(self.display, self.wait_open("Выбор номера"))
            self.key("Return")  # "Выбрать": the issue opened last
        e2e.focus(self.display, self.wait_open("Выбор страницы"))
        self.key("Return")  # the page the solution file names
        self.wait_closed("Выбор страницы")
        # The page is shown under its name; keys go to it once it has the focus.
        e2e.focus(self.display, self.wait_open("Тумарь | "))
        self.key("Next")  # the next clue: its word gets the cursor

    def key(self, name):
        e2e.key(self.display, name)

    def type(self, letter):
        e2e.type_text(self.display, letter)

    def window(self, name):
        for w in e2e.windows_of(self.display, self.proc.pid):
            if name in e2e.xdotool(self.display, "getwindowname", w, check=False):
                return w
        return None

    def wait_open(self, name, timeout=60):
        return e2e.wait_until(lambda: self.window(name), timeout, f"window {name!r}")

    def wait_closed(self, name, timeout=60):
        e2e.wait_until(lambda: not self.window(name), timeout, f"window {name!r} to close")

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(20)

    def close(self):
        if self.proc.poll() is None:
            self.kill()
        self.proc.stdout.close()


class CrashSafety(unittest.TestCase):
    def setUp(self):
        self.display = e2e.Display()
        self.home = e2e.Home()
        self.issue = SampleIssue(os.path.join(self.home.path, "import"))
        self.sessions = []

    def tearDown(self):
        for s in self.sessions:
            s.close()
        self.display.close()
        self.home.close()

    def session(self, *args):
        s = Session(self, *args)
        self.sessions.append(s)
        return s

    def data(self, name):
        return os.path.join(self.home.data, name)

    def wait_saved(self, path, letters, context):
        """Waits until the solution file holds `letters` on page 0."""
        def saved():
            try:
                return os.path.exists(path) and solution_letters(path) == letters
            except OSError:
                return False
        e2e.wait_until(saved, SAVE_LIMIT, "the autosave of what was typed: " + context, step=0.2)

    def test_killed_at_random_moments_keeps_every_saved_group(self):
        seed = int(os.environ.get("TUMAR_CRASH_SEED", time.time()))
        rng = random.Random(seed)
        saved = []  # the letters of page 0 in the solution file so far
        path = self.data(SOLUTION)
        for round_ in range(4):
            s = self.session(*([self.issue.path] if round_ == 0 else []))
            typed = []
            safe = 0  # the letters known to be saved before the kill
            # Bursts of letters; after some of them the user waits until the
            # autosave has written what was typed, after the others types on
            # at once. The kill comes right after the last burst: before its
            # save, while it is written, or (when the test waited) after it.
            for _ in range(rng.randint(2, 5)):
                for _ in range(rng.randint(1, 4)):
                    letter = rng.choice(LETTERS)
                    s.type(letter)
                    typed.append(cp1251(letter))
                if rng.random() < 0.4:
                    self.wait_saved(path, saved + typed, f"seed {seed}, round {round_}")
                    safe = len(typed)
            s.kill()

            # What was saved stays; later letters may or may not have been.
            context = f"seed {seed}, round {round_}, typed {len(typed)}, safe {safe}"
            self.assertTrue(os.path.exists(path) or safe == 0, context)
            letters = solution_letters(path) if os.path.exists(path) else []
            self.assertIsNotNone(letters, "the solution file does not parse: " + context)
            if os.path.exists(path):
                check = subprocess.run([os.path.join(os.path.dirname(e2e.TUMAR), "tumi"), "solution", path],
                                       capture_output=True, text=True, timeout=30)
                self.assertEqual(check.returncode, 0, check.stdout + context)
            expected = saved + typed
            self.assertEqual(letters, expected[:len(letters)], "moves out of order or changed: " + context)
            self.assertGreaterEqual(len(letters), len(saved) + safe, "a saved move group was lost: " + context)
            self.assertFalse(os.path.exists(path + ".bad"), context)
            saved = letters


class SmallDisk(unittest.TestCase):
    """The data folder on a tmpfs of its own."""

    def setUp(self):
        self.display = e2e.Display()
        self.home = e2e.Home()
        self.issue = SampleIssue(os.path.join(self.home.path, "import"))
        self.mount = os.path.join(self.home.path, "data")
        os.makedirs(self.mount)
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m,mode=0755", "tmpfs", self.mount],
                           capture_output=True, text=True)
        if r.returncode != 0:
            self.home.close()
            self.display.close()
            self.skipTest("a small tmpfs cannot be mounted here: " + r.stderr.strip())
        self.session = None

    def tearDown(self):
        if self.session:
            self.session.close()
        subprocess.run(["umount", "-l", self.mount], capture_output=True)
        self.display.close()
        self.home.close()

    def data(self, name):
        return os.path.join(self.home.data, name)

    def read(self, name):
        with open(self.data(name), "rb") as f:
            return f.read()

    def fill(self):
        filler = os.path.join(self.mount, "filler")
        try:
            with open(filler, "ab", buffering=0) as f:
                while True:
                    f.write(b"\0" * 4096)
        except OSError:
            pass  # the disk is full
        return filler

    def wait_box(self, timeout=SAVE_LIMIT):
        try:
            return e2e.wait_until(lambda: self.session.window("Ошибка"), timeout, "a box", step=0.2)
        except TimeoutError:
            return None

    def dismiss(self, box):
        e2e.focus(self.display, box)
        e2e.key(self.display, "Return")
        e2e.wait_until(lambda: box not in e2e.windows_of(self.display, self.session.proc.pid), 60,
                       "the box to close")

    def end_answering_boxes(self, proc, other_than=("Тумарь", "Выбор номера")):
        """Ends the program as a logout does, answering each box that comes up
        meanwhile with Return so that it can end; the titles of those boxes."""
        proc.send_signal(signal.SIGTERM)
        seen = []

        def ended():
            for w in e2e.windows_of(self.display, proc.pid):
                name = e2e.xdotool(self.display, "getwindowname", w, check=False)
                if not name or name.startswith(other_than):
                    continue
                if name not in seen:
                    seen.append(name)
                    e2e.screenshot(self.display, "box-at-exit")
                e2e.xdotool(self.display, "windowfocus", "--sync", w, check=False)
                e2e.xdotool(self.display, "key", "Return", check=False)
            return proc.poll() is not None
        try:
            e2e.wait_until(ended, 60, "the program to end", step=0.2)
        except TimeoutError:
            self.fail("the program must end")
        return seen, proc.returncode

    def wait_letters(self, letters):
        expected = [cp1251(c) for c in letters]
        path = self.data(SOLUTION)
        e2e.wait_until(lambda: os.path.exists(path) and solution_letters(path) == expected, SAVE_LIMIT,
                       f"the solution file to hold {letters!r}", step=0.2)


class FullDisk(SmallDisk):
    """The small disk filled up while the page is open."""

    def test_full_disk_keeps_the_old_files_and_tells_the_user(self):
        s = self.session = Session(self, self.issue.path)
        for letter in "сап":
            s.type(letter)
        self.wait_letters("сап")
        before = self.read(SOLUTION)
        ini = self.read("tum.ini")

        filler = self.fill()
        s.type("о")
        box = self.wait_box()
        self.assertIsNotNone(box, "a failed save must be told")
        e2e.screenshot(self.display, "full-disk-save-failed")
        self.assertEqual(self.read(SOLUTION), before, "the old solution file must stay whole")
        self.assertEqual(self.read("tum.ini"), ini)
        self.dismiss(box)

        # With room again, the next save writes what could not be saved.
        os.remove(filler)
        s.type("г")
        self.wait_letters("сапог")
        self.assertIsNone(s.window("Ошибка"))
        before = self.read(SOLUTION)

        # Ending on a full disk: the saves at exit fail, the files stay whole.
        filler = self.fill()
        s.type("и")
        seen, _ = self.end_answering_boxes(s.proc)
        self.assertTrue(any("Ошибка" in n for n in seen), "a failed save at exit must be told")
        self.assertEqual(self.read(SOLUTION), before)
        self.assertEqual(self.read("tum.ini"), ini)
        os.remove(filler)


class DataFolderFaults(SmallDisk):
    """A data folder that takes no file from the first start, or that is
    removed while the program runs: told once in the program's own words,
    and the end is quiet (the instance lock has nothing left to release)."""

    def boxes(self, proc):
        return [n for n in e2e.window_names(self.display, proc.pid) if "Ошибка" in n]

    def end_quietly(self, proc):
        """Ends the program as a logout does; the titles of the windows that
        came up meanwhile (each dismissed, so that it can end)."""
        return self.end_answering_boxes(proc)

    def test_a_data_folder_that_takes_nothing_is_told_once_and_the_end_is_quiet(self):
        def full_at_first_start(proc):
            pass

        def removed_while_running(proc):
            shutil.rmtree(self.home.data)

        cases = (("full disk at the first start", True, full_at_first_start, 1),
                 ("data folder removed while running", False, removed_while_running, 0))
        for name, full, fault, told in cases:
            with self.subTest(name):
                shutil.rmtree(self.home.data, ignore_errors=True)
                filler = self.fill() if full else None
                proc = e2e.start(self.home, self.display)
                try:
                    if told:
                        box = e2e.wait_window(self.display, proc.pid, "Ошибка")
                        e2e.screenshot(self.display, "data-folder-told")
                        self.assertEqual(self.boxes(proc), ["Ошибка"], "one message, in the program's words")
                        e2e.focus(self.display, box)
                        e2e.key(self.display, "Return")
                        e2e.wait_gone(self.display, proc.pid, "Ошибка")
                    e2e.wait_window(self.display, proc.pid, "Выбор номера")
                    self.assertEqual(self.boxes(proc), [])
                    fault(proc)
                    seen, code = self.end_quietly(proc)
                    self.assertEqual(seen, [], "no box at the end")
                    self.assertEqual(code, 0, proc.stdout.read())
                finally:
                    e2e.kill(proc)
                    if filler:
                        os.remove(filler)

if __name__ == "__main__":
    unittest.main()
