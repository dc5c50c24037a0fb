"""A logout (SIGTERM) while a dialog or a box is open: the program ends every
dialog, saves and exits with 0; the work typed before is in the solution file.
Also the start-up with files that cannot be used: a data folder that cannot
be made, an options file that cannot be read, pipes in place of files."""
import os
import signal
import subprocess
import struct
import time
import unittest

import tumar_e2e as e2e

SOLUTION = "2-2-2.tums"


def grid_letters(path):
    """The letters of the grid-letter moves of every page of a solution file."""
    with open(path, "rb") as f:
        data = f.read()
    (count,), at, letters = struct.unpack_from("<i", data, 0), 4, []
    for _ in range(count):
        (n,) = struct.unpack_from("<i", data, at)
        at += 4
        letters += [data[at + 5 * i + 4] for i in range(n) if data[at + 5 * i] == 1]
        at += 5 * n
    return letters


class Logout(e2e.UserCase):
    def logout(self, proc, step):
        """SIGTERM with something open: a clean exit, no window left behind."""
        self.shot(step)
        proc.send_signal(signal.SIGTERM)
        try:
            code = proc.wait(30)
        except subprocess.TimeoutExpired:
            self.shot(step + "-hung")
            raise
        output = proc.stdout.read()
        self.assertEqual(code, 0, output)
        return output

    def launch_with_issue(self):
        """The program with an issue named on the command line: the chooser
        selects it."""
        folder = os.path.join(self.home.path, "import")
        os.makedirs(folder)
        return self.launch(e2e.build_issue(folder, 2, 2, 2, "Второй", "01.12.26"))

    def page_with_work(self, proc):
        """Opens the issue's first page and types two letters; the frame.
        The issue named on the command line opens at once behind the page
        chooser."""
        pages = self.window(proc, "Выбор страницы")
        frame = self.frame(proc)
        self.focus(pages)
        self.key("Return")
        self.gone(proc, "Выбор страницы")
        self.focus(frame)
        bare = self.settled(frame)
        self.key("Next")
        # The logout comes once both letters are on the page.
        selected = self.settled(frame, before=bare)
        self.type("м")
        one = self.settled(frame, before=selected)
        self.type("а")
        self.settled(frame, before=one)
        return frame

    def assert_saved(self):
        self.assertEqual(grid_letters(self.data_file(SOLUTION))[-2:], list("ма".encode("cp1251")))

    def test_over_the_chooser_at_start(self):
        proc = self.launch()
        self.window(proc, "Выбор номера")
        self.logout(proc, "chooser-at-start")

    def test_over_the_chooser_with_work(self):
        proc = self.launch_with_issue()
        frame = self.page_with_work(proc)
        self.tool(frame, e2e.CHOOSE_ISSUE)
        self.window(proc, "Выбор номера")
        self.logout(proc, "chooser")
        self.assert_saved()

    def test_over_the_page_chooser_with_work(self):
        proc = self.launch_with_issue()
        frame = self.page_with_work(proc)
        self.tool(frame, e2e.CHOOSE_PAGE)
        self.window(proc, "Выбор страницы")
        self.logout(proc, "page-chooser")
        self.assert_saved()

    def test_over_the_delete_question(self):
        proc = self.launch_with_issue()
        frame = self.page_with_work(proc)
        self.tool(frame, e2e.CHOOSE_ISSUE)
        chooser = self.window(proc, "Выбор номера")
        self.click_chooser_button(chooser, "Удалить")
        self.window(proc, "Удаление")
        self.logout(proc, "delete-question")
        self.assert_saved()
        self.assertTrue(os.path.exists(self.data_file("2-2-2.tumi")))

    def test_over_the_profile(self):
        proc = self.launch()
        chooser = self.window(proc, "Выбор номера")
        self.click_chooser_button(chooser, "Профиль")
        self.window(proc, "Личный профиль")
        self.logout(proc, "profile")

    def site(self, faults=()):
        files = os.path.join(self.home.path, "site")
        os.makedirs(files)
        e2e.build_issue(files, 1, 2, 2, "Второй номер", "01.12.26")
        site = e2e.DemoSite(self.home.path, {
            "lastnews": "15.12.2026",
            "news_text": "<html><body><h1>Новости</h1><p>Вышел номер.</p></body></html>",
            "accounts": [{"login": "demo", "pass": "demo", "ever": [], "bought": []}],
            "sections": [{"title": "Кроссворды", "path": "/arh/2026/", "issues": [{"file": "1-2-2.tumi"}]}],
        }, files, faults=faults)
        self.sites.append(site)
        e2e.write_options(self.home, Login="demo", Pass="demo")
        return site

    def test_over_the_site_progress(self):
        site = self.site(faults=["stall"])
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")  # "Номера на сайте": the site never answers
        self.window(proc, "Соединение с сайтом")
        self.logout(proc, "site-progress")

    def test_over_the_news(self):
        site = self.site()
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")
        self.window(proc, "Новости Тумаря")
        self.logout(proc, "news")

    def test_over_a_box_over_the_main_window(self):
        # An issue file on the command line whose numbers are taken by
        # another issue: the question comes over the main window.
        os.makedirs(self.home.data, mode=0o700)
        other = os.path.join(self.home.path, "other")
        os.makedirs(other)
        e2e.build_issue(self.home.data, 1, 2, 2, "Первый", "01.12.26")
        path = e2e.build_issue(other, 1, 2, 2, "Другой", "02.12.26")
        proc = self.launch(path)
        box = self.window(proc, "Файл уже существует")
        frame = self.frame(proc)
        bx, by, bw, bh = e2e.geometry(self.display, box)
        fx, fy, fw, fh = e2e.geometry(self.display, frame)
        # Centred on the main window, not in the corner of the screen.
        self.assertLess(abs((bx + bw // 2) - (fx + fw // 2)), 40)
        self.assertLess(abs((by + bh // 2) - (fy + fh // 2)), 40)
        self.logout(proc, "box-over-frame")


class FrameSize(e2e.UserCase):
    def test_the_frame_tells_its_minimum_and_covers_a_display_without_a_manager(self):
        proc = self.launch()
        self.window(proc, "Выбор номера")
        frame = self.frame(proc)
        env = dict(os.environ, DISPLAY=self.display.name)
        hints = subprocess.run(["xprop", "-id", frame, "WM_NORMAL_HINTS"], env=env, capture_output=True,
                               text=True, timeout=20).stdout
        # Not the bare tool bar: room for the tools, the status line and a page.
        self.assertIn("program specified minimum size: 640 by 720", hints)
        # No window manager runs here to maximise it: it covers the display.
        self.assertEqual(e2e.geometry(self.display, frame), (0, 0, 1280, 1024))
        self.quit(proc)


class HostileFiles(e2e.UserCase):
    def test_a_data_folder_that_cannot_be_made_is_told_with_its_path(self):
        blocker = os.path.join(self.home.path, "data")
        with open(blocker, "w") as f:
            f.write("a file where the folder should be")
        proc = self.launch()
        box = self.window(proc, "Ошибка")
        self.shot("no-data-folder")
        self.focus(box)
        self.key("Return")
        self.window(proc, "Выбор номера")
        output = self.quit(proc)
        self.assertTrue(os.path.isfile(blocker), output)

    def test_an_options_file_that_cannot_be_read_is_kept(self):
        os.makedirs(self.home.data, mode=0o700)
        ini = self.data_file("tum.ini")
        text = ("Login = me\r\n" * 100000).encode("utf-16-le")  # 2.4 MB, as another system saves it
        with open(ini, "wb") as f:
            f.write(text)
        proc = self.launch()
        box = self.window(proc, "Ошибка")
        self.shot("options-unreadable")
        self.focus(box)
        self.key("Return")
        self.window(proc, "Выбор номера")
        self.quit(proc)
        with open(ini, "rb") as f:
            self.assertTrue(f.read() == text, "the options file must stay as it was")

    def test_pipes_in_place_of_files_do_not_block_the_start(self):
        os.makedirs(self.home.data, mode=0o700)
        for name in ("tum.ini", "numbers.lst", "5-5-5.tumi", "5-5-5.tums"):
            os.mkfifo(self.data_file(name))
        proc = self.launch()
        # The options file is told about; the pipe named like an issue too.
        def chooser_shown():
            if "Выбор номера" in e2e.window_names(self.display, proc.pid):
                return True
            for w in e2e.windows_of(self.display, proc.pid):
                if "Ошибка" in e2e.xdotool(self.display, "getwindowname", w, check=False):
                    self.focus(w)
                    self.key("Return")
            return False
        e2e.wait_until(chooser_shown, 60, "the issue chooser, each box answered", step=0.3)
        self.assertIn("Выбор номера", e2e.window_names(self.display, proc.pid))
        self.quit(proc)
        for name in ("tum.ini", "numbers.lst", "5-5-5.tumi"):
            self.assertTrue(os.path.exists(self.data_file(name)) and
                            not os.path.isfile(self.data_file(name)), name)


if __name__ == "__main__":
    unittest.main()
