"""Issue files from outside, as the file manager hands them over: named on the
command line at start, handed by a second copy to the running one, refused
with the reason, the same issue again; and a first start without a runtime
folder."""
import filecmp
import glob
import os
import shutil
import unittest

import tumar_e2e as e2e

SAMPLES = sorted(glob.glob(os.path.join(os.path.dirname(e2e.TUMAR), "*-*-*.tumi")))
NAME_RULE_CAPTION = "Ошибка"


class DesktopFiles(e2e.UserCase):
    def setUp(self):
        super().setUp()
        self.outside = os.path.join(self.home.path, "downloads")
        os.makedirs(self.outside)

    def issue(self, n1, n2, n3, name="Принесенный номер", file_name=None):
        built = e2e.build_issue(self.outside, n1, n2, n3, name, "10.12.26")
        if file_name:
            target = os.path.join(self.outside, file_name)
            os.rename(built, target)
            return target
        return built

    def second_copy(self, *args, cwd=None):
        """A second start; returns its exit code and output (it must end by
        itself)."""
        proc = e2e.start(self.home, self.display, *args, cwd=cwd)
        try:
            code = proc.wait(30)
            output = proc.stdout.read()
        finally:
            e2e.kill(proc)
        return code, output

    def test_a_file_named_at_start_opens_at_once_and_first_start_copies_every_sample(self):
        source = self.issue(7, 1, 250, file_name="07-01-250.tumi")
        proc = self.launch(source)
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        self.assertNotIn("Выбор номера", e2e.window_names(self.display, proc.pid))
        self.assertTrue(filecmp.cmp(self.data_file("7-1-250.tumi"), source, shallow=False))
        self.assertTrue(SAMPLES)
        for sample in SAMPLES:
            self.assertTrue(filecmp.cmp(self.data_file(os.path.basename(sample)), sample, shallow=False))
        self.shot("1-page-chooser")
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.quit(proc)
        self.assertEqual(e2e.read_options(self.home)["LastNumber"], "250")
        self.assertEqual(e2e.read_options(self.home)["LastIssue"], "7-1-250")

    def test_a_second_copy_hands_its_file_to_the_running_one(self):
        first = self.launch()
        self.window(first, "Выбор номера")
        self.shot("1-chooser")

        # Over the issue chooser: the chooser gives way to the named issue.
        code, output = self.second_copy(self.issue(7, 1, 250))
        self.assertEqual(code, 0, output)
        pages = self.window(first, "Выбор страницы")
        self.gone(first, "Выбор номера")
        frame = self.frame(first)
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        self.assertTrue(os.path.exists(self.data_file("7-1-250.tumi")))
        self.shot("2-handed-over-the-chooser")
        self.focus(pages)
        self.key("Escape")
        self.gone(first, "Выбор страницы")

        # Over a page being solved, with a relative path: the work is saved
        # and the new issue opens.
        grid = self.grid("3-page", 13, 13)
        self.click(*grid.centre(0, 0))
        self.type("с")
        second_source = self.issue(7, 1, 251, file_name="7-1-251.tumi")
        code, output = self.second_copy("7-1-251.tumi", cwd=self.outside)
        self.assertEqual(code, 0, output)
        self.window(first, "Выбор страницы")
        self.assertTrue(filecmp.cmp(self.data_file("7-1-251.tumi"), second_source, shallow=False))
        moves = e2e.tumi("solution", self.data_file("7-1-250.tums"))
        self.assertIn("new='с'", moves.stdout, "the page's work was saved first")
        self.shot("4-handed-over-a-page")

        # Without a file the second copy brings the running one forward and
        # ends with 0, without a box.
        self.assert_second_start_hands_over()
        self.assertIsNone(first.poll())
        self.quit(first)
        self.assertEqual(e2e.read_options(self.home)["LastNumber"], "251")

    def test_a_second_copy_that_cannot_reach_the_running_one_imports_its_file_itself(self):
        """Something that is no socket at the hand-over socket's name: the
        running copy does not listen, and the second copy imports the file
        into the data folder itself (the running copy's chooser shows it when
        opened anew); a file it cannot import is told with how to open it."""
        socket = self.data_file(f"tumar-{os.getuid()}.socket")
        squatters = (("a folder", os.mkdir),
                     ("a file", lambda p: open(p, "w").close()),
                     ("a link", lambda p: os.symlink(self.outside, p)))
        os.makedirs(self.home.data, mode=0o700)
        for number, (name, squat) in enumerate(squatters, start=260):
            with self.subTest(name):
                squat(socket)
                first = self.launch()
                try:
                    self.window(first, "Выбор номера")
                    source = self.issue(7, 1, number)
                    second = e2e.start(self.home, self.display, source)
                    try:
                        box = self.window(second, "Программа уже запущена")
                        self.shot(f"{number}-told")
                        self.focus(box)
                        self.key("Return")
                        self.assertEqual(second.wait(20), 0)
                    finally:
                        e2e.kill(second)
                    self.assertTrue(filecmp.cmp(self.data_file(f"7-1-{number}.tumi"), source, shallow=False))
                    self.assertIsNone(first.poll())
                    self.quit(first)
                finally:
                    e2e.kill(first)
                    if os.path.isdir(socket) and not os.path.islink(socket):
                        os.rmdir(socket)
                    else:
                        os.remove(socket)

        # A file the import refuses (its name): the reason, then how to open it.
        os.mkdir(socket)
        first = self.launch()
        self.window(first, "Выбор номера")
        source = self.issue(7, 1, 270, file_name="issue.tumi")
        second = e2e.start(self.home, self.display, source)
        try:
            for caption in (NAME_RULE_CAPTION, "Программа уже запущена"):
                box = self.window(second, caption)
                self.assertEqual(self.title(box), caption)
                self.focus(box)
                self.key("Return")
                self.gone(second, caption)
            self.assertNotEqual(second.wait(20), 0)
        finally:
            e2e.kill(second)
        self.assertFalse(glob.glob(os.path.join(self.home.data, "7-1-270*")))
        self.quit(first)

    def test_a_name_that_is_not_three_numbers_and_tumi_is_refused_with_the_reason(self):
        for step, name in (("1-no-numbers", "issue.tumi"), ("2-backup", "7-1-252.tumi.bak")):
            with self.subTest(name=name):
                source = self.issue(7, 1, 252, file_name=name)
                proc = self.launch(source)
                box = self.window(proc, NAME_RULE_CAPTION)
                self.assertEqual(self.title(box), NAME_RULE_CAPTION)
                self.shot(step)
                self.focus(box)
                self.key("Return")
                # Then the chooser, as for a start without a file.
                self.window(proc, "Выбор номера")
                self.assertFalse(glob.glob(os.path.join(self.home.data, "7-1-252*")))
                self.quit(proc)
                os.remove(source)

    def test_the_same_issue_again_opens_without_a_question_and_no_keeps_the_old_one(self):
        old = self.issue(7, 1, 250, name="Старый номер", file_name="kept.bin")
        os.makedirs(self.home.data, mode=0o700)
        shutil.copy(old, self.data_file("7-1-250.tumi"))
        again = os.path.join(self.outside, "7-1-250 (1).tumi")
        shutil.copy(old, again)

        proc = self.launch(again)
        pages = self.window(proc, "Выбор страницы")
        self.assertNotIn("Файл уже существует", e2e.window_names(self.display, proc.pid))
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")

        # Other contents under the same numbers: asked; "Нет" keeps and opens
        # the issue that is there.
        other = self.issue(7, 1, 250, name="Другой номер", file_name="07-1-250.tumi")
        code, output = self.second_copy(other)
        self.assertEqual(code, 0, output)
        self.window(proc, "Файл уже существует")
        self.shot("1-replace-question")
        self.answer(proc, "Файл уже существует", yes=False)
        self.window(proc, "Выбор страницы")
        self.assertTrue(filecmp.cmp(self.data_file("7-1-250.tumi"), old, shallow=False))
        self.quit(proc)

    def test_first_start_without_a_runtime_folder_copies_the_samples_and_keeps_one_lock(self):
        proc = self.launch(unset=("XDG_RUNTIME_DIR",))
        self.window(proc, "Выбор номера")
        for sample in SAMPLES:
            self.assertTrue(filecmp.cmp(self.data_file(os.path.basename(sample)), sample, shallow=False))
        self.shot("1-chooser")
        # A copy started where the runtime folder is set finds the same lock
        # (and socket): it hands over to the running copy and ends, opening
        # no window of its own.
        self.assert_second_start_hands_over()
        self.assertIsNone(proc.poll())
        self.quit(proc)

    def assert_second_start_hands_over(self):
        second = e2e.start(self.home, self.display)
        try:
            self.assertEqual(second.wait(30), 0)
            self.assertEqual(e2e.windows_of(self.display, second.pid), [])
        finally:
            e2e.kill(second)


if __name__ == "__main__":
    unittest.main()
