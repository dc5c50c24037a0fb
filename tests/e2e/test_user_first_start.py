"""First start as a user meets it: the sample issue, the issue chooser, the page
chooser and the first page."""
import filecmp
import os
import unittest

import tumar_e2e as e2e

SAMPLE = os.path.join(os.path.dirname(e2e.TUMAR), "1-1-1.tumi")


class FirstStart(e2e.UserCase):
    def test_sample_issue_opens_on_the_chosen_page(self):
        proc = self.launch()
        chooser = self.window(proc, "Выбор номера")
        frame = self.frame(proc)
        self.assertEqual(self.title(frame), e2e.TITLE)

        # The new data folder got the sample issue shipped beside the program.
        self.assertTrue(filecmp.cmp(self.data_file("1-1-1.tumi"), SAMPLE, shallow=False))
        with open(self.data_file("numbers.lst"), encoding="utf-8") as f:
            self.assertIn("Пробный номер", f.read())

        # Nothing is open yet: only choosing an issue, fonts and help work.
        self.eventually("1-chooser", lambda shot: {t for t in e2e.TOOL_Y if e2e.tool_enabled(shot, t)}
                        == {e2e.CHOOSE_ISSUE, e2e.FONTS, e2e.HELP}, "only the issue chooser, fonts and help enabled")

        # The newest issue is selected (no last issue is remembered yet), so
        # Enter opens it.
        self.focus(chooser)
        self.shot("2-issue-selected")
        frame, pages = self.open_selected_issue(proc)
        # The issue opens on its first page behind the page chooser.
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        self.gone(proc, "Выбор номера")
        self.shot("3-page-chooser")

        self.choose_page(pages, 1)
        self.gone(proc, "Выбор страницы")
        e2e.wait_title(self.display, frame, "Тумарь | Кроссворд с подсказками в окошках")
        grid = self.grid("4-second-page", 9, 9)
        self.assertEqual(grid.letter_cells(), {})
        # The crossword's solution is in its data: check and reveal are on.
        tools = {e2e.CHOOSE_ISSUE, e2e.CHOOSE_PAGE, e2e.PRINT, e2e.FONTS, e2e.HELP, e2e.RULES,
                 e2e.CHECK_WORD, e2e.CHECK_PAGE, e2e.REVEAL_LETTER, e2e.REVEAL_WORD}
        self.eventually("5-tools", lambda shot: {t for t in e2e.TOOL_Y if e2e.tool_enabled(shot, t)}
                        == tools, "the tools of a page without moves")

        self.quit(proc)
        with open(self.data_file("tum.ini"), "rb") as f:
            self.assertIn(b"LastNumber = 1\r\n", f.read())


if __name__ == "__main__":
    unittest.main()
