"""The codeword of sample issue 1-1-13 solved in part by typing: a letter typed
into a cell shows in every cell of its code and in the code table below the
grid, and the letters are there again after a restart."""
import json
import os
import subprocess
import unittest

import tumar_e2e as e2e

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class CodewordGrid(e2e.Grid):
    """The grid found by the longest regular run of lines over every row and
    column of pixels: the codeword has whole rows of blocks where the usual
    probes look."""

    def __init__(self, shot, left):
        right = shot.width
        xs = []
        for y in range(0, shot.height * 3 // 4, 5):  # the grid's rows, above the code table
            run = e2e._regular_run(e2e._line_ends([shot.at(x, y) for x in range(left, right)]))
            if len(run) > len(xs):
                xs = [left + x for x in run]
        if len(xs) < 3:
            raise AssertionError(f"no grid in {shot.path}")
        self.shot, self.size = shot, xs[1] - xs[0]
        # Rows at the columns' spacing (a block's shading has a line's grey
        # in its middle, half a cell from its edges).
        ys = []
        for x in range(xs[0] + self.size // 2, xs[-1], self.size):
            ends = e2e._line_ends([shot.at(x, y) for y in range(shot.height * 7 // 8)])
            present = set(ends)
            for a in ends:
                run = [a]
                while run[-1] + self.size in present:
                    run.append(run[-1] + self.size)
                if len(run) > len(ys):
                    ys = run
        if len(ys) < 3 or ys[1] - ys[0] != self.size:
            raise AssertionError(f"no grid rows in {shot.path}")
        self.x, self.y = xs[0] + 1, ys[0] + 1
        self.columns, self.rows = len(xs) - 1, len(ys) - 1


class Codeword(e2e.UserCase):
    def codeword_grid(self, step):
        def found():
            try:
                g = CodewordGrid(self.shot(step), 2 * e2e.TOOL_X)
            except AssertionError:
                return None
            return g if (g.columns, g.rows) == (13, 13) else None
        return e2e.wait_until(found, 60, "the 13x13 codeword", step=0.5)

    def sample(self):
        """The sample issue under numbers of its own, and its codeword page."""
        with open(os.path.join(SOURCE, "samples", "sample3.json"), encoding="utf-8") as f:
            issue = json.load(f)
        issue.update(n1=9, n2=9, n3=93)  # not the sample every data folder gets
        folder = os.path.join(self.home.path, "downloads")
        os.makedirs(folder, exist_ok=True)
        source = os.path.join(folder, "sample3.json")
        with open(source, "w", encoding="utf-8") as f:
            json.dump(issue, f, ensure_ascii=False)
        path = os.path.join(folder, "9-9-93.tumi")
        tumi = os.path.join(os.path.dirname(e2e.TUMAR), "tumi")
        subprocess.run([tumi, "build", source, path], check=True, timeout=60)
        page = next(p for p in issue["pages"] if p["type"] == 3)
        self.assertIs(issue["pages"][0], page, "the codeword is the issue's first page")
        return path, page

    def below(self, grid, shot):
        """Dark pixels under the grid: the code table's letters."""
        top = grid.y + grid.rows * grid.size + grid.size // 2
        return sum(1 for p in shot.region(grid.x, top, grid.columns * grid.size, shot.height - top)
                   if max(p) < 140)

    def test_typed_letters_fill_their_codes_and_survive_a_restart(self):
        path, page = self.sample()
        marks, solution = page["marks"], page["solution"]
        given = {(x, y) for y, row in enumerate(page["grid"]) for x, c in enumerate(row) if c not in "+ "}

        def cells_of(*letters):
            codes = {marks[y][x] for y, row in enumerate(solution) for x, c in enumerate(row) if c in letters}
            return {(x, y) for y, row in enumerate(marks) for x, code in enumerate(row)
                    if code in codes and solution[y][x] != " "}

        proc = self.launch(path)
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.assertEqual(self.title(frame), "Тумарь | Кодворд: числа вместо букв")
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        grid = self.codeword_grid("1-opened")
        self.assertEqual(set(grid.letter_cells()), given)
        table_before = self.below(grid, grid.shot)

        word = solution[0][:3]  # the first across word
        self.click(*grid.centre(0, 0))
        self.type(word)
        want = given | cells_of(*word)
        typed = e2e.wait_until(lambda: (lambda s: s if set(grid.letter_cells(s)) == want else None)(
            self.shot("2-typed")), 60, "the word's letters in every cell of their codes", step=0.3)
        self.assertGreater(self.below(grid, typed), table_before + 50, "the code table shows the letters")
        letters = grid.letter_cells(typed)
        self.quit(proc)

        # The issue opens again where it was left, with the letters kept.
        proc = self.launch()
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Кодворд: числа вместо букв")
        shot = self.eventually("3-restarted", lambda s: set(grid.letter_cells(s)) == want, "the letters again")
        again = grid.letter_cells(shot)
        for cell in want:
            self.assertTrue(e2e.same_glyph(letters[cell], again[cell]), cell)
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
