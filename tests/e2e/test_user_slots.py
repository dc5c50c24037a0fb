"""Placing whole words and pieces as a user does, on the sample issue 1-1-6:
a fill-in word typed and placed with the mouse, a tetromino piece picked and
placed with the mouse, the program closed and started again with both kept."""
import json
import os
import unittest

import tumar_e2e as e2e

BUILD_DIR = os.path.dirname(os.path.abspath(e2e.TUMAR)) if e2e.TUMAR else ""
TOOL_BAR_WIDTH = 42  # the canvas starts right of the vertical tool bar
PAGE_DOWN = "Next"


def sample():
    with open(os.path.join(e2e.SOURCE_DIR, "samples", "sample6.json"), encoding="utf-8") as f:
        return json.load(f)


class Layout:
    """Where the page puts its cells on a canvas of the given size: the grid
    frame one cell larger than the cells and the entry panel right beside
    it, centred together, with `margin_top` cells above it for the word
    strip. A panel that scales (`scales`) is `panel` wide at the 12-pixel
    clue text of the default options and grows with the text, which follows
    the canvas's height and the cell size (engine/GridLayout)."""

    def __init__(self, canvas_width, canvas_height, columns, rows, panel, margin_top, scales=False):
        span_x, span_y = columns + 1, rows + margin_top + 1
        if scales:
            least, most = 12, 22
            pixels = max(least, min(most, canvas_height // 64))
            cell = min((canvas_width - panel * pixels // least) // span_x, canvas_height // span_y)
            pixels = max(least, min(most, max(pixels, cell // 4)))
            while pixels > least and panel * pixels // least > canvas_width // 2:
                pixels -= 1
            panel = panel * pixels // least
        self.size = min((canvas_width - panel) // span_x, canvas_height // span_y)
        self.x = TOOL_BAR_WIDTH + (canvas_width - span_x * self.size - panel) // 2
        self.y = e2e.MENU_BAR_HEIGHT + margin_top * self.size + (canvas_height - span_y * self.size) // 2
        self.panel_x = self.x + span_x * self.size
        # The panel's top is level with the first row of cells, a quarter of
        # the canvas down at most.
        self.panel_y = min(self.y + self.size // 2, e2e.MENU_BAR_HEIGHT + canvas_height // 4)
        self.panel = panel

    def centre(self, col, row):
        half = self.size // 2
        return self.x + half + col * self.size + half, self.y + half + row * self.size + half

    def ink(self, shot, col, row):
        """Dark pixels in the middle of a cell: the strokes of a letter."""
        cx, cy = self.centre(col, row)
        q = self.size // 4
        return sum(1 for y in range(cy - q, cy + q) for x in range(cx - q, cx + q)
                   if sum(shot.at(x, y)) / 3 < 150)


def tetromino_panel(canvas_width, canvas_height, columns, rows):
    """The tetromino panel's width: its piece cells are 0.7 of the grid's,
    five of them across; the page settles the two in a few rounds."""
    panel = 100
    for _ in range(4):
        size = min((canvas_width - panel) // (columns + 1), canvas_height // (rows + 1))
        wanted = max(100, 5 * max(20, int(size * 0.7 + 0.5)))
        if wanted == panel:
            break
        panel = wanted
    return panel


def tetromino_tabs(panel):
    """The tetromino panel's tab strip: as high as its shape icon, which
    grows with the piece cells (a sixth of one per square)."""
    piece_cell = max(4, (panel - 1) * 2 // 10)
    return max(20, 4 * max(4, piece_cell // 6) + 2 + 4)


class PlacingWholeWords(e2e.UserCase):
    def layouts(self, shot):
        w, h = shot.width - TOOL_BAR_WIDTH, shot.height - e2e.MENU_BAR_HEIGHT
        return Layout(w, h, 13, 13, 240, 2, scales=True), Layout(w, h, 8, 8, tetromino_panel(w, h, 8, 8), 0)

    def page_shown(self, frame, title):
        e2e.wait_title(self.display, frame, "Тумарь | " + title)

    def test_a_word_and_a_piece_placed_with_the_mouse_survive_a_restart(self):
        issue = sample()
        pages = [p["name"] for p in issue["pages"]]
        fill, tetromino = pages.index("Крисс-кросс с определениями"), pages.index("Тетрамино")
        built = os.path.join(BUILD_DIR, "1-1-6.tumi")
        self.assertTrue(os.path.exists(built), built)

        proc = self.launch(built)
        chooser = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.choose_page(chooser, fill)
        self.gone(proc, "Выбор страницы")
        self.page_shown(frame, "Крисс-кросс с определениями")
        fill_at, piece_at = self.layouts(self.shot("0-fill-in"))

        # The first 5-letter definition (театр, across at row 3): Page Down
        # makes it current, its letters are typed into the strip, and a click
        # on a cell of its slot puts it there.
        self.focus(frame)
        self.click(TOOL_BAR_WIDTH + 5, e2e.MENU_BAR_HEIGHT + 5)  # the canvas takes the keys; nothing is there
        self.key(PAGE_DOWN)
        self.type("театр")
        self.click(*fill_at.centre(1, 3))
        word = [(x, 3) for x in range(5)]
        self.eventually("1-word-placed", lambda s: all(fill_at.ink(s, *c) > 10 for c in word),
                        "театр in row 3")

        # The tetromino page: its panel opens on the straight piece standing
        # up (the only one of its shape); a click picks it, a click on its
        # region in the last column puts it there.
        self.tool(frame, e2e.CHOOSE_PAGE)
        chooser = self.window(proc, "Выбор страницы")
        self.choose_page(chooser, tetromino)
        self.gone(proc, "Выбор страницы")
        self.page_shown(frame, "Тетрамино")
        self.click(piece_at.panel_x + 44, piece_at.panel_y + tetromino_tabs(piece_at.panel) + 10)
        self.click(*piece_at.centre(7, 1))
        piece = [(7, 0), (7, 1), (7, 3)]  # д, т and з; the third cell is a blank
        self.eventually("2-piece-placed", lambda s: all(piece_at.ink(s, *c) > 10 for c in piece),
                        "the piece in the last column")
        self.quit(proc)

        # Started again: the last issue opens on the page shown last.
        proc = self.launch()
        frame, chooser = self.open_selected_issue(proc)
        self.focus(chooser)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.page_shown(frame, "Тетрамино")
        self.eventually("3-piece-kept", lambda s: all(piece_at.ink(s, *c) > 10 for c in piece),
                        "the piece after a restart")
        self.tool(frame, e2e.CHOOSE_PAGE)
        chooser = self.window(proc, "Выбор страницы")
        self.choose_page(chooser, fill)
        self.gone(proc, "Выбор страницы")
        self.page_shown(frame, "Крисс-кросс с определениями")
        self.eventually("4-word-kept", lambda s: all(fill_at.ink(s, *c) > 10 for c in word),
                        "театр after a restart")
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
