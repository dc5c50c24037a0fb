"""Solving as a user does: typing, undo and redo with the keys and the tools, the
work kept across a restart, and a crash that loses at most the last seconds."""
import os
import re
import signal
import subprocess
import time
import unittest

import tumar_e2e as e2e


def grid_letters(solution_text):
    """(x, y, letter) of every letter typed into the grid, in order."""
    return [(int(x), int(y), new) for x, y, new in
            re.findall(r"grid-letter x=(\d+) y=(\d+) old='.' new='(.)'", solution_text)]


class Solving(e2e.UserCase):
    def solution(self):
        r = e2e.tumi("solution", self.data_file("1-1-1.tums"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout

    def first_start_on_crossword(self):
        """First start: opens the sample issue on its crossword; returns the
        program, its window and the grid."""
        proc = self.launch()
        # The newest issue is selected on a first start.
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        return proc, frame, self.grid("0-crossword", 13, 13)

    def reopen(self):
        """A later start: the chooser selects the last issue; the page chooser
        is closed with Escape, leaving the page the issue starts on."""
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        return proc, frame

    def letters_shown(self, grid, step, count):
        """The cells with a letter, once `count` of them are drawn."""
        shots = []

        def drawn():
            shots[:] = [self.shot(step)]
            cells = grid.letter_cells(shots[0])
            return (cells,) if len(cells) == count else None
        try:
            return e2e.wait_until(drawn, 60, f"{count} letters on the page", step=0.3)[0]
        except TimeoutError:
            self.fail(f"{step}: letters at {sorted(grid.letter_cells(shots[0]))}, expected {count}")

    def test_typing_undo_redo_and_restart(self):
        proc, frame, grid = self.first_start_on_crossword()
        self.assertEqual((grid.columns, grid.rows), (13, 13))
        self.click(*grid.centre(0, 0))
        self.type("сапог")
        row = [(x, 0) for x in range(5)]
        self.assertEqual(sorted(self.letters_shown(grid, "1-typed", 5)), row)

        self.key("ctrl+z")
        self.letters_shown(grid, "2-ctrl-z", 4)
        self.eventually("2-ctrl-z", lambda shot: e2e.tool_enabled(shot, e2e.REDO), "redo enabled")
        self.key("ctrl+y")
        shot_cells = self.letters_shown(grid, "3-ctrl-y", 5)
        self.eventually("3-ctrl-y", lambda shot: e2e.tool_enabled(shot, e2e.UNDO)
                        and not e2e.tool_enabled(shot, e2e.REDO), "undo enabled and redo disabled")
        self.tool(frame, e2e.UNDO)
        self.letters_shown(grid, "4-undo-tool", 4)
        self.tool(frame, e2e.REDO)
        self.assertEqual(self.letters_shown(grid, "5-redo-tool", 5), shot_cells)
        self.key("ctrl+z")
        before = self.letters_shown(grid, "6-last-undo", 4)
        self.assertEqual(sorted(before), row[:4])
        self.quit(proc)

        # The history kept the four letters in order; the undone fifth is gone.
        text = self.solution()
        self.assertEqual(grid_letters(text), [(0, 0, "с"), (1, 0, "а"), (2, 0, "п"), (3, 0, "о")])
        self.assertIn("last page: 0", text)
        with open(self.data_file("solution.sav"), encoding="utf-8", newline="") as f:
            share = re.fullmatch(r"1-1-1 решено: (\d+)%\r\n", f.read())
        self.assertTrue(share and int(share.group(1)) > 0)

        # Starting again: the same page with the same letters, the solved
        # share in the chooser.
        proc = self.launch()
        self.window(proc, "Выбор номера")
        self.shot("7-chooser-solved-share")
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        after = self.letters_shown(grid, "8-after-restart", 4)
        self.assertEqual(after.keys(), before.keys())
        for cell in before:
            self.assertTrue(e2e.same_glyph(before[cell], after[cell]), cell)

        # The page worked on last is where the issue opens next time, and the
        # moves of every page are kept.
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 1)
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        small = self.grid("9-second-page", 9, 9)
        self.click(*small.centre(0, 0))
        self.type("мор")
        second = self.letters_shown(small, "10-second-page-typed", 3)
        self.quit(proc)
        text = self.solution()
        self.assertIn("last page: 1", text)
        self.assertEqual(len(grid_letters(text)), 7)

        proc, frame = self.reopen()
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд с подсказками в окошках")
        again = self.letters_shown(small, "11-second-page-after-restart", 3)
        self.assertEqual(again.keys(), second.keys())
        self.quit(proc)

    def test_killed_while_typing_keeps_the_autosaved_moves(self):
        proc, frame, grid = self.first_start_on_crossword()
        self.click(*grid.centre(0, 0))
        self.type("сап")
        # The history is saved about two seconds after the last key.
        saved = [(0, 0, "с"), (1, 0, "а"), (2, 0, "п")]
        e2e.wait_until(lambda: os.path.exists(self.data_file("1-1-1.tums"))
                       and grid_letters(self.solution()) == saved, 60, "the autosave")
        self.type("ог")
        proc.send_signal(signal.SIGKILL)
        proc.wait(10)
        self.shot("1-after-kill")

        # The file written by the autosave is whole and holds its moves.
        self.assertEqual(grid_letters(self.solution()), saved)

        # The killed copy left its lock behind: a new one starts all the same
        # and shows the saved letters.
        proc, frame = self.reopen()
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        self.assertEqual(sorted(self.letters_shown(grid, "2-restarted", 3)), [(0, 0), (1, 0), (2, 0)])
        self.quit(proc)

    def test_undo_and_redo_walk_the_whole_chain_and_delete_solution_asks(self):
        proc, frame, grid = self.first_start_on_crossword()
        self.click(*grid.centre(0, 0))
        self.type("сапо")
        typed = self.letters_shown(grid, "1-typed", 4)
        # A click inside the selected word changes nothing but the cursor:
        # it leaves an empty group, which undo steps over.
        self.click(*grid.centre(1, 0))
        for i in range(4):
            self.key("ctrl+z")
            self.letters_shown(grid, f"2-undo-{i + 1}", 3 - i)
        self.eventually("2-undone", lambda shot: e2e.tool_enabled(shot, e2e.REDO), "redo enabled")
        for i in range(4):
            self.key("ctrl+y")
            self.letters_shown(grid, f"3-redo-{i + 1}", i + 1)
        self.assertEqual(self.letters_shown(grid, "3-redone", 4).keys(), typed.keys())

        # "Удалить решение" asks first; No keeps the page.
        self.tool(frame, e2e.DELETE_SOLUTION)
        self.window(proc, "Удалить решение")
        self.shot("5-delete-question")
        self.answer(proc, "Удалить решение", yes=False)
        self.letters_shown(grid, "5-kept", 4)
        self.tool(frame, e2e.DELETE_SOLUTION)
        self.answer(proc, "Удалить решение", yes=True)
        self.letters_shown(grid, "6-deleted", 0)
        self.eventually("6-deleted", lambda shot: not e2e.tool_enabled(shot, e2e.UNDO)
                        and not e2e.tool_enabled(shot, e2e.DELETE_SOLUTION), "nothing left to undo")
        # ... and Redo brings the page back, group by group: the word
        # selected by the first click, then each letter.
        for i in range(5):
            self.tool(frame, e2e.REDO)
            self.letters_shown(grid, f"7-redo-tool-{i + 1}", max(0, i))
        self.eventually("7-redone", lambda shot: not e2e.tool_enabled(shot, e2e.REDO), "redo disabled")

        # The "По вертикали" tab on a cell with no down word keeps the cursor:
        # the letter typed next lands.
        self.click(*grid.centre(7, 0))
        # The tabs' top is level with the grid's first row.
        x, _, w, _ = e2e.geometry(self.display, frame)
        self.click(x + w - 70, grid.y + 8)
        self.type("я")
        self.assertIn((7, 0), self.letters_shown(grid, "8-typed-after-tab", 5))
        self.quit(proc)
        self.assertEqual(grid_letters(self.solution()),
                         [(0, 0, "с"), (1, 0, "а"), (2, 0, "п"), (3, 0, "о"), (7, 0, "я")])

    def keyboard(self, layouts):
        """The display's keyboard with these XKB layouts, as a user's is."""
        subprocess.run(["setxkbmap", "-layout", layouts], env=dict(os.environ, DISPLAY=self.display.name),
                       check=True, timeout=30)

    def saved_letters(self, expected):
        e2e.wait_until(lambda: os.path.exists(self.data_file("1-1-1.tums"))
                       and grid_letters(self.solution()) == expected, 60, f"the letters {expected} saved")

    def test_a_latin_only_keyboard_types_russian_at_the_russian_places(self):
        self.keyboard("us")
        proc, frame, grid = self.first_start_on_crossword()
        self.click(*grid.centre(0, 0))
        e2e.xdotool(self.display, "type", "--delay", "60", "rjn")  # к о т on the Russian layout
        self.saved_letters([(0, 0, "к"), (1, 0, "о"), (2, 0, "т")])
        self.assertIn((2, 0), self.letters_shown(grid, "1-kot", 3))
        self.quit(proc)

    def test_with_a_russian_layout_the_russian_keys_type_and_yo_is_ye(self):
        self.keyboard("us,ru")
        proc, frame, grid = self.first_start_on_crossword()
        self.click(*grid.centre(0, 0))
        self.key("Cyrillic_es", "Cyrillic_io", "Cyrillic_pe")
        self.saved_letters([(0, 0, "с"), (1, 0, "е"), (2, 0, "п")])
        self.quit(proc)

    def test_steady_typing_is_saved_while_it_goes_on(self):
        proc, frame, grid = self.first_start_on_crossword()
        self.click(*grid.centre(6, 0))
        # A letter every 0.6 s (the user's pace, not a wait): the autosave,
        # about 2 s after the first unsaved letter, comes while the typing
        # goes on; one that every key put off would never come.
        sent = 0
        letters = "ая"
        path = self.data_file("1-1-1.tums")
        saved_while_typing = 0
        start = time.monotonic()
        while sent < 100 and not saved_while_typing:
            self.type(letters[sent % 2])
            sent += 1
            time.sleep(max(0.0, start + 0.6 * sent - time.monotonic()))
            if os.path.exists(path):
                saved_while_typing = sent
        self.assertTrue(saved_while_typing, f"{sent} letters typed, none saved meanwhile")
        for _ in range(3):
            self.type(letters[sent % 2])
            sent += 1
        proc.send_signal(signal.SIGKILL)
        proc.wait(10)
        saved = len(grid_letters(self.solution()))
        self.assertGreaterEqual(saved, 1)
        self.assertLessEqual(saved, sent)


if __name__ == "__main__":
    unittest.main()
