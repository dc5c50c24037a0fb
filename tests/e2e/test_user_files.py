"""Adding an issue file from disk and deleting an issue with its solution, in the
issue chooser."""
import filecmp
import os
import unittest

import tumar_e2e as e2e


class IssueFiles(e2e.UserCase):
    def test_add_an_issue_file_then_delete_it_with_its_solution(self):
        outside = os.path.join(self.home.path, "downloads")
        os.makedirs(outside)
        built = e2e.build_issue(outside, 7, 1, 250, "Добавленный номер", "10.12.26")
        source = os.path.join(outside, "07-01-250.tumi")
        os.rename(built, source)

        proc = self.launch()
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.click_chooser_button(chooser, "Добавить")
        files = self.window(proc, "Добавить номер")
        self.focus(files)
        # Each step only once the dialog has taken the last one: the location
        # field open, then the typed path in it (the dialog completes it on
        # its own).
        empty = self.settled(files)
        self.key("ctrl+l")
        location = self.settled(files, before=empty)
        self.type(source)
        self.settled(files, before=location)
        self.shot("1-file-dialog")
        self.key("Return")
        self.gone(proc, "Добавить номер")

        # Stored under the issue's own numbers, and selected.
        issue = self.data_file("7-1-250.tumi")
        solution = self.data_file("7-1-250.tums")
        self.assertTrue(filecmp.cmp(issue, source, shallow=False))
        self.shot("2-added")
        frame, pages = self.open_selected_issue(proc, button=True)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        grid = self.grid("3-opened", 13, 13)
        self.click(*grid.centre(0, 0))
        self.type("с")

        # Opening the chooser saves the page; the added issue is selected.
        self.focus(frame)
        self.key("ctrl+o")
        chooser = self.window(proc, "Выбор номера")
        self.assertTrue(os.path.exists(solution))
        self.focus(chooser)
        self.click_chooser_button(chooser, "Удалить")
        self.window(proc, "Удаление")
        self.shot("4-delete-question")
        self.answer(proc, "Удаление", yes=False)
        self.assertTrue(os.path.exists(issue) and os.path.exists(solution))

        self.click_chooser_button(chooser, "Удалить")
        self.answer(proc, "Удаление", yes=True)
        self.assertFalse(os.path.exists(issue))
        self.assertFalse(os.path.exists(solution))
        # The issue was open: it is closed, and its page is not saved again.
        e2e.wait_title(self.display, frame, e2e.TITLE)
        self.shot("5-deleted")
        self.focus(chooser)
        self.key("Escape")
        self.gone(proc, "Выбор номера")
        self.eventually("6-nothing-open", lambda shot: not e2e.tool_enabled(shot, e2e.CHOOSE_PAGE),
                        "the page chooser's tool disabled")
        self.quit(proc)
        self.assertFalse(os.path.exists(solution))
        self.assertTrue(os.path.exists(source))
        self.assertEqual([n for n in os.listdir(self.home.data) if n.startswith("7-1-250")], [])


if __name__ == "__main__":
    unittest.main()
