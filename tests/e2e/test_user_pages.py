"""Turning pages from the keyboard as a reader does: Ctrl+Page Down and
Ctrl+Page Up open the next and previous page, the title follows, the left
page's work is kept, and nothing happens past either end."""
import re
import unittest

import tumar_e2e as e2e


class TurningPages(e2e.UserCase):
    def solution(self):
        r = e2e.tumi("solution", self.data_file("1-1-1.tums"))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return r.stdout

    def test_ctrl_page_down_and_up(self):
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        grid = self.grid("0-crossword", 13, 13)
        self.click(*grid.centre(0, 0))
        self.type("са")

        self.key("ctrl+Next")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        self.grid("1-next-page", 9, 9)
        # The left page's letters were saved on the way.
        self.assertEqual(len(re.findall(r"grid-letter", self.solution())), 2)

        self.key("ctrl+Next")
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд")
        self.shot("2-last-page")
        self.key("ctrl+Next")  # the last page: stays
        self.key("ctrl+Prior")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        self.key("ctrl+Prior")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд")
        back = self.grid("3-back-to-first", 13, 13)
        self.assertEqual(len(back.letter_cells(self.shot("3-back-to-first"))), 2)
        self.key("ctrl+Prior")  # the first page: stays
        self.click(*back.centre(2, 0))
        self.type("п")
        self.shot("4-typed-again")
        # Quit at once, long before the autosave: the write handed over at
        # exit is on the disk when the program has ended.
        self.quit(proc)
        text = self.solution()
        self.assertEqual(len(re.findall(r"grid-letter", text)), 3)
        self.assertIn("last page: 0", text)


    def test_the_issue_reopens_on_the_page_looked_at_last(self):
        # Typed on the first page, then only looked at the last one.
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        grid = self.grid("0-crossword", 13, 13)
        self.click(*grid.centre(0, 0))
        self.type("са")
        self.key("ctrl+Next")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        self.key("ctrl+Next")
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд")
        self.quit(proc)
        self.assertIn("last page: 0", self.solution())  # the page changed last
        self.assertEqual(e2e.read_options(self.home)["LastPages"], "1-1-1:2")

        # The issue opens where the reader was, the page chooser over it.
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд")
        self.shot("1-reopened")
        # Picked in the page chooser: remembered too, even killed at once.
        self.choose_page(pages, 1)
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        self.gone(proc, "Выбор страницы")
        e2e.wait_until(lambda: e2e.read_options(self.home).get("LastPages") == "1-1-1:1", 10,
                       "the chosen page kept")
        e2e.kill(proc)
        proc = self.launch(self.data_file("1-1-1.tumi"))
        frame = self.frame(proc)
        self.window(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
