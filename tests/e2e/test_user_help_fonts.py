"""Help as a user asks for it (the rules of the page's puzzle with F1 and the
tool, the help book) and the font dialog, whose cell font the page is drawn
with at once."""
import unittest

import tumar_e2e as e2e

RULES = "Помощь по головоломке"


class HelpAndFonts(e2e.UserCase):
    def open_sample(self):
        proc = self.launch()
        # The newest issue is selected on a first start.
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        return proc, frame

    def rules_text(self, proc, step):
        """The rules dialog's page as pixels, once text is drawn on it (a
        title and rules, not an empty view); closes it."""
        rules = self.window(proc, RULES)
        x, y, w, h = e2e.geometry(self.display, rules)

        def text_on_page(shot):
            return sum(1 for p in shot.region(x, y, w, h - 40) if max(p) < 100) > 500
        page = self.eventually(step, text_on_page, "the rules' text").region(x, y, w, h - 40)
        self.focus(rules)
        self.key("Escape")
        self.gone(proc, RULES)
        return page

    def test_rules_of_each_page_and_the_help_book(self):
        proc, frame = self.open_sample()
        self.focus(frame)
        self.key("F1")
        crossword = self.rules_text(proc, "1-crossword-rules")

        self.tool(frame, e2e.CHOOSE_PAGE)
        self.choose_page(self.window(proc, "Выбор страницы"), 2)
        e2e.wait_title(self.display, frame, "Тумарь | Сканворд")
        self.tool(frame, e2e.RULES)
        scanword = self.rules_text(proc, "2-scanword-rules")
        self.assertNotEqual(crossword, scanword)

        # The help book opens in a window of its own beside the page.
        self.tool(frame, e2e.HELP)
        book = self.window(proc, "Тумарь:")
        self.shot("3-help-book")
        self.assertNotIn("Ошибка", e2e.window_names(self.display, proc.pid))
        self.assertTrue(self.title(book).startswith("Тумарь: "))
        # At a readable size over the middle of the frame, not in a corner.
        bx, by, bw, bh = e2e.geometry(self.display, book)
        fx, fy, fw, fh = e2e.geometry(self.display, frame)
        self.assertGreaterEqual((bw, bh), (900, 700))
        self.assertLess(abs(bx + bw // 2 - (fx + fw // 2)), 20)
        self.assertLess(abs(by + bh // 2 - (fy + fh // 2)), 20)
        # Neither the rules nor the book make the toolkit complain.
        self.assertNotIn("CRITICAL", self.quit(proc))

    def test_a_new_cell_font_redraws_the_page(self):
        proc, frame = self.open_sample()
        grid = self.grid("1-page", 13, 13)
        self.click(*grid.centre(0, 0))
        self.type("сап")
        self.click(*grid.centre(0, 12))  # the letters lose the selection's colour
        before = grid.letter_cells(self.eventually(
            "2-typed", lambda shot: len(grid.letter_cells(shot)) == 3, "three letters"))

        self.tool(frame, e2e.FONTS)
        fonts = self.window(proc, "Выбор шрифтов")
        x, y, w, h = e2e.geometry(self.display, fonts)
        self.focus(fonts)
        self.click(x + w - 17, y + 27)  # "..." of "Шрифт в клетках"
        chooser = self.window(proc, "Шрифт в клетках")
        self.focus(chooser)
        # The dialog filters its list a moment after the typing: the keys
        # that choose go once it shows the fonts found.
        shown = self.settled(chooser)
        self.type("DejaVu Serif")
        found = self.settled(chooser, before=shown)
        self.key("Down")  # the first font found
        self.settled(chooser, before=found)
        self.shot("3-font-chosen")
        self.key("Return")
        self.gone(proc, "Шрифт в клетках")
        self.focus(fonts)
        self.shot("4-font-dialog")
        self.click(x + 3 * w // 4, y + h - 24)  # "Закрыть"
        self.gone(proc, "Выбор шрифтов")

        # The same letters, drawn in the new font.
        def redrawn(shot):
            after = grid.letter_cells(shot)
            return after.keys() == before.keys() and \
                not any(e2e.same_glyph(before[c], after[c]) for c in before)
        self.eventually("5-new-font", redrawn, "the three letters in the new font")
        self.quit(proc)
        options = e2e.read_options(self.home)
        self.assertTrue(options["AnswerFont"].startswith("DejaVu Serif"), options["AnswerFont"])
        self.assertEqual(options["DefFont"], "Arial")


if __name__ == "__main__":
    unittest.main()
