"""Check, reveal and the solved notice as a user meets them on the sample
crossword: a wrong letter marked by Ctrl+Shift+E with «Ошибок: 1» in the
status line, Ctrl+H writing the right letter as a move of the solution file,
the page solved by revealing its words and letters told in the status line, and the page
chooser marking it solved after a restart."""
import json
import os
import re
import unittest

import tumar_e2e as e2e

WRONG_MARK = (160, 0, 0)   # the check's mark (CellStyle Wrong, light palette)
SOLVED_MARK = (30, 120, 50)  # the band on a solved page's thumbnail
AUTOSAVE_SECONDS = 2  # the work and the clock are written this often (tumCanvas::kAutosaveMs)


def grid_letters(solution_text):
    return [(int(x), int(y), new) for x, y, new in
            re.findall(r"grid-letter x=(\d+) y=(\d+) old='.' new='(.)'", solution_text)]


class Checks(e2e.UserCase):
    def solution(self):
        r = e2e.tumi("solution", self.data_file("1-1-1.tums"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout

    def status(self, frame, step, wanted):
        """Waits for the status line to read `wanted`; returns the shot."""
        rect = e2e.geometry(self.display, frame)
        seen = []

        def says(shot):
            seen[:] = [e2e.status_text(shot, rect)]
            # A capital О reads as the small one: case is not compared.
            return wanted.lower() in seen[0].lower()
        try:
            return self.eventually(step, says, f"«{wanted}» in the status line")
        except AssertionError:
            self.fail(f"{step}: the status line read {seen!r}, not «{wanted}»")

    def test_check_reveal_and_the_solved_page(self):
        with open(os.path.join(e2e.SOURCE_DIR, "samples", "sample.json"), encoding="utf-8") as f:
            page = json.load(f)["pages"][0]
        entries, rows = page["entries"], page["grid"]
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        grid = self.grid("0-crossword", 13, 13)

        # «сапог» across from the corner: a wrong first letter, the page checked.
        self.click(*grid.centre(0, 0))
        self.type("ж")
        self.key("ctrl+shift+e")
        corner = (grid.x + grid.size - 4, grid.y + 2)
        other = (grid.x + grid.size + grid.size - 4, grid.y + 2)
        shot = self.eventually("1-checked", lambda s: s.at(*corner) == WRONG_MARK, "the error mark")
        self.assertNotEqual(shot.at(*other), WRONG_MARK, "the empty cell beside it is not wrong")
        self.status(frame, "1-checked", "Ошибок: 1")

        # The cursor went on to the empty (1, 0): Ctrl+H puts «а» there.
        self.key("ctrl+h")
        self.eventually("2-revealed", lambda s: len(grid.letter_cells(s)) == 2, "the revealed letter")
        self.quit(proc)
        self.assertEqual(grid_letters(self.solution()), [(0, 0, "ж"), (1, 0, "а")])

        # Every across word revealed in turn (Page Down to the next), then the
        # letters of the down words between them: the page is right.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        grid = self.grid("3-again", 13, 13)
        self.click(*grid.centre(0, 0))
        for entry in entries:
            if entry["dir"] == 1:
                self.key("ctrl+shift+h")
                self.key("Next")
        for y in range(1, len(rows), 2):
            for x, cell in enumerate(rows[y]):
                if cell == "+":
                    self.click(*grid.centre(x, y))
                    self.key("ctrl+h")
        shot = self.status(frame, "4-solved", "Страница решена верно за")
        self.assertRegex(e2e.status_text(shot, e2e.geometry(self.display, frame)),
                         r"верно за (\d+ мин )?\d+ с", "the notice gives the time the page took")
        self.quit(proc)

        # After a restart the page chooser marks the page solved correctly.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.eventually("5-chooser", lambda s: sum(1 for p in s.region(*e2e.geometry(self.display, pages))
                                                   if p == SOLVED_MARK) > 2000, "the solved mark")
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.quit(proc)

    def aids_seconds(self):
        """The seconds the aids file keeps for the first page (0 without it)."""
        try:
            with open(self.data_file("1-1-1.tumx"), encoding="utf-8", newline="") as f:
                lines = f.read().split("\r\n")
        except FileNotFoundError:
            return 0
        for line in lines[1:]:
            fields = line.split()
            if len(fields) == 4 and fields[0] == "0":
                return int(fields[2])
        return 0

    def test_the_timer_survives_a_kill_and_a_restart(self):
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        grid = self.grid("0-crossword", 13, 13)
        self.click(*grid.centre(0, 0))
        # Written as often as the work is autosaved (every two seconds
        # counted): two writes in a row are no further apart, and a kill
        # right after the second loses nothing of it.
        first = e2e.wait_until(self.aids_seconds, 60, "a clock value in the aids file", step=0.05)

        def next_value():
            value = self.aids_seconds()
            return value if value != first else None
        second = e2e.wait_until(next_value, 60, "the next clock value in the aids file", step=0.05)
        self.assertLessEqual(second - first, AUTOSAVE_SECONDS, f"written at {first} s, then only at {second} s")
        e2e.kill(proc)
        kept = self.aids_seconds()
        self.assertGreaterEqual(kept, second)

        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.click(*self.grid("2-again", 13, 13).centre(0, 0))  # the window active again
        rect = e2e.geometry(self.display, frame)

        def clock(shot):
            found = re.search(r"Время (\d+):(\d\d)", e2e.status_text(shot, rect))
            return found and 60 * int(found.group(1)) + int(found.group(2)) > kept
        self.eventually("3-after-restart", clock, f"the clock going on from {kept} s")
        self.quit(proc)
        self.assertGreater(self.aids_seconds(), kept)


if __name__ == "__main__":
    unittest.main()
