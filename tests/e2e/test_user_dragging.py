"""Dragged letters and movable words in the running program, on the second
sample issue: a word of the anagram crossword put in order by dragging its
letters with the mouse and placed, a word of a clue phrase moved by a click
on the gap before it, and the work still there after a restart."""
import os
import re
import time
import unittest

import tumar_e2e as e2e

SAMPLE2 = os.path.join(os.path.dirname(e2e.TUMAR), "1-1-2.tumi")


def frame_grid(shot, columns, rows):
    """The grid of a page whose rows and columns have holes (a frame): the
    lowest row of `columns` cells (a word strip above the grid looks like a
    row of cells too), then its `rows` rows along the first column."""
    xs = []
    for y in range(shot.height - 1, 0, -4):
        run = e2e._regular_run(e2e._line_ends([shot.at(x, y) for x in range(2 * e2e.TOOL_X, shot.width)]))
        if len(run) == columns + 1:
            xs = [2 * e2e.TOOL_X + x for x in run]
            break
    if not xs:
        raise AssertionError(f"no grid in {shot.path}")
    size = xs[1] - xs[0]
    ys = e2e._regular_run(e2e._line_ends([shot.at(xs[0] + size // 2, y) for y in range(shot.height)]))
    if len(ys) < rows + 1 or ys[1] - ys[0] != size:
        raise AssertionError(f"no grid rows in {shot.path}")
    return xs[0], ys[-(rows + 1)], size, columns, rows


def moves_of(text, page):
    """The names of the records of one page in `tumi solution` output."""
    part = re.split(r"^page \d+: \d+ moves$", text, flags=re.M)[page + 1]
    return [line.split()[0] for line in part.splitlines() if line.startswith("  ")]


def answer_after(text, page, start):
    """An answer as its page's answer-letter records leave it."""
    part = re.split(r"^page \d+: \d+ moves$", text, flags=re.M)[page + 1]
    letters = list(start)
    for pos, new in re.findall(r"answer-letter position=(\d+) old=\S+ new='(.)'", part):
        letters[int(pos)] = new
    return "".join(letters)


class Dragging(e2e.UserCase):
    def grid_of(self, step, columns, rows):
        found = []

        def drawn():
            try:
                g = frame_grid(self.shot(step), columns, rows)
            except AssertionError:
                return None
            found[:] = [g]
            return g if g[3:] == (columns, rows) else None
        try:
            return e2e.wait_until(drawn, 60, f"a {columns}x{rows} grid", step=0.3)
        except TimeoutError:
            self.fail(f"{step}: no {columns}x{rows} grid, found {found}")

    def drag(self, start, end):
        """The left button pressed at one point, moved in steps, released."""
        e2e.xdotool(self.display, "mousemove", str(start[0]), str(start[1]), "mousedown", "1")
        for i in range(1, 6):
            x = start[0] + (end[0] - start[0]) * i // 5
            y = start[1] + (end[1] - start[1]) * i // 5
            e2e.xdotool(self.display, "mousemove", str(x), str(y))
            time.sleep(0.05)  # the hand's pace: the toolkit merges motions that come at once
        e2e.xdotool(self.display, "mouseup", "1")

    def solution(self):
        r = e2e.tumi("solution", self.data_file("1-1-2.tums"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout

    def strip_row(self, shot, y):
        """The pixels of one row through the strip (or phrase) above the grid."""
        return [shot.at(x, y) for x in range(0, shot.width, 2)]

    def ink_in(self, shot, x, y, size):
        return sum(1 for j in range(y + size // 4, y + 3 * size // 4) for i in range(x + size // 4, x + 3 * size // 4)
                   if e2e._luminance(shot.at(i, j)) < 150)

    def test_a_word_dragged_into_order_and_a_phrase_word_moved_survive_a_restart(self):
        proc = self.launch(SAMPLE2)
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд-анаграмма")
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")

        # The page opens on its first word: its strip is above the grid at
        # once. The strip stands over the grid's cells (its word is as long
        # as the grid is wide), two cells above its first row.
        left, top, s, _, _ = self.grid_of("1-anagram", 9, 9)
        strip_x, strip_y = left, top - 2 * s
        letter = lambda k: (strip_x + k * s + s // 2, strip_y + s // 2)
        opened = self.eventually("1-anagram", lambda shot: self.ink_in(shot, strip_x, strip_y, s) > 10,
                                 "the first word's strip above the grid as the page opens")
        first_strip = self.strip_row(opened, strip_y + s // 2)
        # "мороженое": its second cell selects it; the strip then holds
        # "морж + оно + ее" as "моржоноее" in place of the first word.
        self.click(left + s + s // 2, top + 4 * s + s // 2)
        # The letters are dragged once the new word's strip is drawn.
        self.eventually("2-strip", lambda shot: self.ink_in(shot, strip_x, strip_y, s) > 10
                        and self.strip_row(shot, strip_y + s // 2) != first_strip,
                        "the clicked word's strip above the grid")
        for a, b in ((4, 3), (7, 5), (7, 6)):  # моржоноее -> мороженое
            self.drag(letter(a), letter(b))
        self.shot("3-dragged")
        self.key("Return")
        placed = self.eventually("4-placed", lambda shot: all(
            self.ink_in(shot, left + x * s, top + 4 * s, s) > 10 for x in range(9)), "the word in the grid")
        self.assertTrue(placed)

        # The clue phrases: "ров" from "Его +ыли у замка и +одой нап+лняли";
        # a click on the gap after "+одой" swaps it with "нап+лняли".
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 2)
        e2e.wait_title(self.display, frame, "Тумарь | Фразы с пропусками")
        left, top, s, _, _ = self.grid_of("5-phrases", 9, 5)
        phrase = "Его +ыли у замка и +одой нап+лняли"
        gap = phrase.index(" нап")
        # The phrases are longer than the grid is wide: they span the canvas
        # in cells of their own (half a grid cell of margin either side, the
        # longest phrase of the page has 35 characters), centred over the
        # grid's cells, which are centred on the canvas, in the middle of the
        # two cells above the grid.
        canvas_width = 2 * (left + 9 * s // 2 - 2 * e2e.TOOL_X)
        c = min(s, (canvas_width - s) // 35)
        strip_x, strip_y = left + (9 * s - len(phrase) * c) // 2, top - 2 * s + (s - c) // 2
        # The page opens on its first phrase, drawn above the grid.
        opened = self.eventually("5-phrases", lambda shot: any(
            e2e._luminance(p) > 235 for p in self.strip_row(shot, strip_y + c // 6)), "the first phrase as the page opens")
        first_phrase = self.strip_row(opened, strip_y + c // 6)
        self.click(left + 4 * s + s // 2, top + s + s // 2)
        # The clicked word's phrase in its place: a light letter cell where
        # "з" is.
        at = (strip_x + phrase.index("з") * c + c // 6, strip_y + c // 6)
        self.eventually("6-phrase", lambda shot: e2e._luminance(shot.at(*at)) > 235
                        and self.strip_row(shot, strip_y + c // 6) != first_phrase, "the phrase above the grid")
        self.click(strip_x + gap * c + c // 2, strip_y + c // 2)
        self.settled(frame)
        self.shot("7-swapped")
        self.type("ров")
        self.eventually("8-typed", lambda shot: all(
            self.ink_in(shot, left + 4 * s, top + y * s, s) > 10 for y in range(3)), "the word in the grid")
        self.quit(proc)

        text = self.solution()
        self.assertIn("place", moves_of(text, 0))
        self.assertEqual(moves_of(text, 0).count("answer-letter"), 6, "three drags of two letters")
        self.assertEqual(answer_after(text, 0, "моржоноее"), "мороженое")
        self.assertEqual(moves_of(text, 2).count("swap-words"), 1)
        self.assertEqual(moves_of(text, 2).count("answer-letter"), 3)
        self.assertIn("last page: 2", text)

        # Started again: the issue opens on the phrases with the letters in
        # place; the anagram crossword's moves are still in the file.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Фразы с пропусками")
        left, top, s, _, _ = self.grid_of("9-phrases-again", 9, 5)
        self.eventually("9-phrases-again", lambda shot: all(
            self.ink_in(shot, left + 4 * s, top + y * s, s) > 10 for y in range(3)), "the typed word")
        self.quit(proc)
        # Looking changed nothing of the work.
        again = self.solution()
        self.assertEqual(answer_after(again, 0, "моржоноее"), "мороженое")
        self.assertEqual(moves_of(again, 2).count("swap-words"), 1)
        self.assertEqual(moves_of(again, 2).count("answer-letter"), 3)


if __name__ == "__main__":
    unittest.main()
