"""The piece puzzles of sample issue 1-1-7 played with the mouse in the real
program: pieces dragged in the tray until a pair goes into the grid, a snake
traced through its square and entered; both kept after a restart."""
import os
import re
import time
import unittest

import tumar_e2e as e2e


def find_cells(shot, first_row_cells, left):
    """(x, y, size) of the top left cell of a grid whose first row holds
    `first_row_cells` cells side by side and whose first column holds more
    than two: found by their thin grid lines on an empty page."""
    for y in range(0, shot.height, 2):
        xs = e2e._regular_run(e2e._line_ends([shot.at(x, y) for x in range(left, shot.width)]))
        if len(xs) >= first_row_cells + 1:
            size = xs[1] - xs[0]
            column = left + xs[0] + size // 2
            ys = e2e._regular_run(e2e._line_ends([shot.at(column, j) for j in range(shot.height)]))
            if len(ys) >= 3 and ys[1] - ys[0] == size:
                return left + xs[0] + 1, ys[0] + 1, size
    raise AssertionError(f"no grid in {shot.path}")


class Cells:
    def __init__(self, x, y, size):
        self.x, self.y, self.size = x, y, size

    def centre(self, col, row):
        """Also beyond the grid: the trays lie right of it on the same cells."""
        return (int(self.x + col * self.size + self.size // 2),
                int(self.y + row * self.size + self.size // 2))

    def inked(self, shot, col, row):
        x0, y0 = self.x + col * self.size, self.y + row * self.size
        return sum(1 for j in range(y0 + 4, y0 + self.size - 4) for i in range(x0 + 4, x0 + self.size - 4)
                   if e2e._luminance(shot.at(i, j)) < 150)


class PiecePuzzles(e2e.UserCase):
    def drag(self, start, path):
        """The left button held from `start` over every point of `path`, at
        a hand's pace (the toolkit merges motions that come at once; the
        events reach the program in order whatever the pauses)."""
        d = self.display
        e2e.xdotool(d, "mousemove", str(start[0]), str(start[1]))
        time.sleep(0.1)  # the hand's pace
        e2e.xdotool(d, "mousedown", "1")
        time.sleep(0.2)  # the hand's pace
        for x, y in path:
            e2e.xdotool(d, "mousemove", str(x), str(y))
            time.sleep(0.15)  # the hand's pace
        e2e.xdotool(d, "mouseup", "1")

    def empty_grid(self, step, first_row_cells):
        found = []

        def seen():
            shot = self.shot(step)
            try:
                found[:] = [Cells(*find_cells(shot, first_row_cells, 2 * e2e.TOOL_X + 2))]
            except AssertionError:
                return None
            return found[0]
        return e2e.wait_until(seen, 60, f"a grid of {first_row_cells} cells at the top")

    def letters(self, step, cells, places, count=None):
        """Waits until the given cells all show a letter."""
        def seen():
            shot = self.shot(step)
            return all(cells.inked(shot, c, r) > 10 for c, r in places)
        try:
            e2e.wait_until(seen, 60, "letters in " + step, step=0.3)
        except TimeoutError:
            self.fail(f"{step}: no letters in {places}")

    def test_a_pair_and_a_snake_placed_with_the_mouse_and_kept(self):
        folder = os.path.join(self.home.path, "import")
        os.makedirs(folder)
        issue = os.path.join(folder, "1-1-7.tumi")
        r = e2e.tumi("build", os.path.join(e2e.SOURCE_DIR, "samples", "sample-7.json"), issue)
        self.assertEqual(r.returncode, 0, r.stderr)
        proc = self.launch(issue)
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Два слова из пар букв")

        # Two-letter pieces: the first word "луна" is at the top left; its
        # tray holds "се на / лу но". The tray lies a cell and a half right
        # of the grid frame (7 cells and its half-cell border), centred on
        # the rows: pieces are a cell and a half wide.
        cells = self.empty_grid("1-pairs", 4)
        s = cells.size
        tray_x, tray_y = cells.x + 9 * s, cells.y + s * 5 // 2
        tile = s * 3 // 2 - 1

        def piece(k):
            return tray_x + (k % 2) * tile + tile // 2, tray_y + (k // 2) * s + s // 2

        def lettered(shot, x, y):  # a piece's two letters lie left and right of its middle
            return sum(1 for j in range(y - s // 4, y + s // 4) for i in range(x - tile // 2 + 4, x + tile // 2 - 4)
                       if e2e._luminance(shot.at(i, j)) < 170) > 20
        # The page opens on its first word: its tray is drawn without a
        # click, every piece with its letters, and the pieces are dragged.
        self.eventually("2-tray", lambda shot: all(lettered(shot, *piece(k)) for k in range(4)),
                        "the first word's tray as the page opens")
        self.drag(piece(2), [piece(1), piece(0)])  # "лу" onto "се": лу на / се но
        self.shot("3-swapped")
        self.click(tray_x - s // 4, tray_y + s // 2)  # the upper arrow: the first word
        row0 = [(c, 0) for c in range(4)]
        self.letters("4-pair-placed", cells, row0)

        # The snakes: the first across slot, "лампа", from cell 4 of its square.
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 2)
        e2e.wait_title(self.display, frame, "Тумарь | Змейки")
        snake_cells = self.empty_grid("5-snakes", 5)
        s = snake_cells.size
        bare = self.settled(frame)
        self.click(*snake_cells.centre(1, 0))
        fx, _, fw, _ = e2e.geometry(self.display, frame)
        # The first middle of the across list: the list's top is level with
        # the grid's first row.
        self.click(fx + fw - 100, snake_cells.y + 20 + s)
        self.settled(frame, before=bare)
        self.shot("6-middle-chosen")
        square_x, square_y = snake_cells.x + 11 * s, snake_cells.y + s * 5 // 2

        def square(k):
            return square_x + (k % 4) * s + s // 2, square_y + (k // 4) * s + s // 2
        self.drag(square(4), [square(k) for k in (5, 6, 10, 11)])
        row = [(c, 0) for c in range(5)]
        self.letters("7-snake-entered", snake_cells, row)
        self.quit(proc)

        text = e2e.tumi("solution", self.data_file("1-1-7.tums")).stdout
        self.assertIn("last page: 2", text)

        # Again: the snakes page first, then the pairs, both as they were left.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Змейки")
        self.letters("8-snake-after-restart", snake_cells, row)
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 0)
        e2e.wait_title(self.display, frame, "Тумарь | Два слова из пар букв")
        self.letters("9-pair-after-restart", cells, row0)
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
