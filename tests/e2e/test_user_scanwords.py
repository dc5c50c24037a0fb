"""The scanword variants of the sample issue 1-1-4 in the running program: a
path drawn with the mouse on the letter-path page and a card placed on the
clue-card page; both still there after the program is closed and started
again."""
import os
import time
import unittest

import tumar_e2e as e2e

SAMPLE = os.path.join(os.path.dirname(os.environ.get("TUMAR_BIN", "")), "1-1-4.tumi")


def red(pixel):
    r, g, b = pixel[:3]
    return r > 200 and g < 60 and b < 60


class ScanwordVariants(e2e.UserCase):
    def grid_of(self, step, columns):
        """The page's grid by its columns, found along the middle row. Down
        the middle the clue cells' own lines break any run of rows and the
        keyword row lies above the grid, so the grid's top is where its left
        border line begins."""
        def found():
            shot = self.shot(step)
            left = 2 * e2e.TOOL_X
            xs = [left + x for x in e2e._regular_run(e2e._line_ends(
                [shot.at(x, shot.height // 2) for x in range(left, shot.width)]))]
            if len(xs) != columns + 1 or xs[1] - xs[0] < 20:
                return None
            border = [shot.at(xs[0], y) == e2e.GRID_LINE for y in range(shot.height)]
            size = xs[1] - xs[0]
            top = next((y for y in range(shot.height - size) if all(border[y:y + size])), None)
            if top is None:
                return None
            g = e2e.Grid.__new__(e2e.Grid)
            g.shot, g.size, g.x, g.y = shot, size, xs[0] + 1, top + 1
            g.columns, g.rows = columns, 0
            return g
        return e2e.wait_until(found, 60, f"a grid of {columns} columns", step=0.3)

    def path_cell(self, grid, col, row):
        """The centre of a cell of the 4 x 4 letter square that fills the 3 x 3
        block of cells at column 9, row 13."""
        left, top = grid.x - 1 + 9 * grid.size, grid.y - 1 + 13 * grid.size
        step = grid.size * 3 / 4
        return int(left + (col + 0.5) * step), int(top + (row + 0.5) * step)

    def red_in_square(self, shot, grid):
        (x0, y0), (x1, y1) = self.path_cell(grid, 0, 0), self.path_cell(grid, 3, 3)
        return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if red(shot.at(x, y)))

    def drag(self, points):
        e2e.xdotool(self.display, "mousemove", str(points[0][0]), str(points[0][1]))
        e2e.xdotool(self.display, "mousedown", "1")
        for x, y in points[1:]:
            time.sleep(0.15)  # the hand's pace: the toolkit merges motions that come at once
            e2e.xdotool(self.display, "mousemove", str(x), str(y))
        time.sleep(0.15)  # the hand's pace
        e2e.xdotool(self.display, "mouseup", "1")

    def test_a_path_and_a_card_survive_a_restart(self):
        self.assertTrue(os.path.exists(SAMPLE), SAMPLE)
        proc = self.launch(SAMPLE)
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд с дорожками")
        grid = self.grid_of("1-paths", 12)
        # СОВА: down the first column pair of the square.
        self.drag([self.path_cell(grid, c, r) for c, r in ((0, 0), (1, 0), (1, 1), (0, 1))])
        self.eventually("2-path-drawn", lambda shot: self.red_in_square(shot, grid) > 5, "a red path")

        # The clue-card page: the first card of the first tab onto its cell.
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 1)
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд с карточками")
        cards = self.grid_of("3-cards", 14)
        target = cards.centre(0, 1)
        empty = self.shot("3-cards").at(*target)
        # The card panel stands right of the grid's frame (half a cell past
        # the last column), its top level with the first row of cells: the
        # card "Не мальчик" is its first row.
        panel_x = cards.x - 1 - cards.size // 2 + 15 * cards.size
        self.click(panel_x + 40, cards.y + 50)
        time.sleep(0.3)  # the hand's pace: two clicks, not a double click
        self.click(*target)
        placed = self.eventually("4-card-placed", lambda shot: shot.at(*target) != empty, "the card in its cell")
        self.quit(proc)

        text = e2e.tumi("solution", self.data_file("1-1-4.tums")).stdout
        self.assertIn("path-start", text)
        self.assertIn("place", text)

        # Started again: the issue opens on the clue-card page with its card,
        # and the letter-path page still has its path.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд с карточками")
        again = self.grid_of("5-cards-again", 14)
        self.eventually("5-cards-again", lambda shot: shot.at(*again.centre(0, 1)) != empty, "the card kept")
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 0)
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд с дорожками")
        grid = self.grid_of("6-paths-again", 12)
        self.eventually("6-paths-again", lambda shot: self.red_in_square(shot, grid) > 5, "the path kept")
        self.quit(proc)
        self.assertTrue(placed)


if __name__ == "__main__":
    unittest.main()
