"""The publisher's site as a user meets it, with the demo site: the site's list,
an issue downloaded by choosing it, and the bought issues offered at once."""
import filecmp
import os
import unittest

import tumar_e2e as e2e

PRICE_LIST = "/auto/price_list.php"
CHECK_BOUGHT = "/auto/check_bought.php"
NEWS = "/auto/news.php"
DOWNLOAD = "/auto/download_bought.php"
SITE_NEWS = "15.12.2026"


class Site(e2e.UserCase):
    def start_site(self, bought, faults=()):
        """The demo site offering issues 2 and 3 in one section; the account
        demo/demo holds `bought`; `faults` as the demo site's --fault."""
        self.site_files = os.path.join(self.home.path, "site")
        os.makedirs(self.site_files)
        e2e.build_issue(self.site_files, 1, 2, 2, "Второй номер", "01.12.26")
        e2e.build_issue(self.site_files, 1, 2, 3, "Третий номер", "08.12.26")
        site = e2e.DemoSite(self.home.path, {
            "lastnews": SITE_NEWS,
            "news_text": "<html><body><h1>Новости</h1><p>Вышел третий номер.</p></body></html>",
            "accounts": [{"login": "demo", "pass": "demo", "ever": [], "bought": bought}],
            "sections": [{"title": "Кроссворды", "path": "/arh/2026/",
                          "issues": [{"file": "1-2-2.tumi"}, {"file": "1-2-3.tumi"}]}],
        }, self.site_files, faults=faults)
        self.sites.append(site)
        return site

    def dismiss_errors(self, proc):
        """Closes the boxes a failed fetch shows (whatever their words), until
        only the main window and the chooser are left; returns how many."""
        known = ("Выбор номера", "Соединение с сайтом", "Тумарь")

        def box():
            for w in e2e.windows_of(self.display, proc.pid):
                name = e2e.xdotool(self.display, "getwindowname", w, check=False)
                if name and not name.startswith(known):
                    return w
            return None
        closed = 0
        while True:
            try:
                found = e2e.wait_until(box, 60 if closed == 0 else 10, "a message box")
            except TimeoutError:
                return closed
            self.focus(found)
            self.key("Return")
            e2e.wait_until(lambda: found not in e2e.windows_of(self.display, proc.pid) or None, 60,
                           "the box closed")
            closed += 1

    def price_list_requests(self, site):
        return [path for path, _ in site.requests()].count(PRICE_LIST)

    def same_as_on_site(self, name):
        return filecmp.cmp(self.data_file(name), os.path.join(self.site_files, name), shallow=False)

    def test_site_list_and_a_site_issue_opened_by_choosing_it(self):
        site = self.start_site(bought=[2])
        e2e.write_options(self.home, Login="demo", Pass="demo")
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")  # "Номера на сайте": the list is fetched

        # The account holds issue 2, which is not on the computer: asked, and
        # declined.
        self.window(proc, "Сообщение")
        self.shot("1-bought-question")
        self.answer(proc, "Сообщение", yes=False)
        # The site's news stamp is new: the news are shown once.
        news = self.window(proc, "Новости Тумаря")
        self.shot("2-news")
        self.focus(news)
        self.key("Escape")
        self.gone(proc, "Новости Тумаря")
        self.assertEqual([path for path, _ in site.requests()], [PRICE_LIST, CHECK_BOUGHT, NEWS])
        price_list, check, news_request = (fields for _, fields in site.requests())
        self.assertEqual(price_list, {"ext": "tumi", "plain": "1", "lastnews": "01.01.1970"})
        self.assertEqual(check, {"login": "demo", "pass": "demo", "ext": "tumi"})
        self.assertEqual(news_request, {"from": "01.01.1970"})
        self.assertEqual(os.listdir(self.home.data).count("1-2-2.tumi"), 0)

        # Below "Номера на сайте": the section, the folders of the site path,
        # then the issues from the highest number: 3, 2. Each folder opens
        # when clicked. Choosing issue 2 downloads and opens it.
        self.focus(chooser)
        for row in (2, 3, 4, 6):
            self.click_tree_row(chooser, row)
        self.shot("3-site-issue-selected")
        frame, pages = self.open_selected_issue(proc)
        self.assertEqual(self.title(frame), "Тумарь | Кроссворд")
        self.assertEqual(site.requests()[-1], (DOWNLOAD, {"login": "demo", "pass": "demo",
                                                           "fn": "1-2-2.tumi", "arh": "2026"}))
        self.assertTrue(self.same_as_on_site("1-2-2.tumi"))
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")
        self.shot("4-site-issue-open")

        self.quit(proc)
        options = e2e.read_options(self.home)
        self.assertEqual(options["LastCheckedNews"], SITE_NEWS)
        self.assertEqual(options["LastNumber"], "2")

    def test_a_failed_fetch_is_repeated_by_enter_or_a_double_click(self):
        site = self.start_site(bought=[], faults=[f"error500@{PRICE_LIST}"])
        e2e.write_options(self.home, Login="demo", Pass="demo", LastCheckedNews=SITE_NEWS)
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")  # "Номера на сайте": the fetch fails
        self.assertGreater(self.dismiss_errors(proc), 0)
        self.assertEqual(self.price_list_requests(site), 1)

        # The group is still selected: Enter fetches again ...
        self.focus(chooser)
        self.key("Return")
        self.assertGreater(self.dismiss_errors(proc), 0)
        self.assertEqual(self.price_list_requests(site), 2)
        # ... and so does a double click on it.
        x, y, w, _ = e2e.geometry(self.display, chooser)
        e2e.xdotool(self.display, "mousemove", str(x + w // 4), str(y + 43 + 26),
                    "click", "--repeat", "2", "--delay", "80", "1")
        self.assertGreater(self.dismiss_errors(proc), 0)
        self.shot("1-after-double-click")
        self.assertEqual(self.price_list_requests(site), 3)
        self.quit(proc)

    def test_a_news_stamp_the_options_cannot_keep_shows_the_news_once(self):
        site = self.start_site(bought=[], faults=["newstab"])
        e2e.write_options(self.home, Login="demo", Pass="demo")
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")
        news = self.window(proc, "Новости Тумаря")
        self.focus(news)
        self.key("Escape")
        self.gone(proc, "Новости Тумаря")
        # No refresh of its own follows, and the news do not come back.
        self.settled(chooser)
        self.assertNotIn("Новости Тумаря", " ".join(e2e.window_names(self.display, proc.pid)))
        self.assertEqual(self.price_list_requests(site), 1)
        self.assertEqual([p for p, _ in site.requests()].count(NEWS), 1)

        # The chooser opened again fetches again: the stamp is the one
        # stored, no news.
        self.focus(chooser)
        self.key("Escape")
        self.gone(proc, "Выбор номера")
        self.focus(self.frame(proc))
        self.key("ctrl+o")
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")
        self.refreshed(proc, chooser, site, {PRICE_LIST: 2, CHECK_BOUGHT: 2})
        self.assertNotIn("Новости Тумаря", " ".join(e2e.window_names(self.display, proc.pid)))
        self.assertEqual([p for p, _ in site.requests()].count(NEWS), 1)
        self.quit(proc)
        self.assertTrue(e2e.read_options(self.home)["LastCheckedNews"].startswith(SITE_NEWS))

    def test_empty_profile_then_bought_issues_downloaded(self):
        site = self.start_site(bought=[2, 3])
        e2e.write_options(self.home, LastCheckedNews=SITE_NEWS)
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")

        # No login yet: the program says so and opens the profile.
        box = self.window(proc, "Пустой профиль")
        self.shot("1-empty-profile")
        self.focus(box)
        self.key("Return")
        profile = self.window(proc, "Личный профиль")
        self.focus(profile)
        self.type("demo")
        self.key("Tab")
        self.type("demo")
        self.shot("2-profile-filled")
        self.key("Return")
        self.gone(proc, "Личный профиль")

        self.window(proc, "Сообщение")
        self.shot("3-bought-question")
        self.answer(proc, "Сообщение", yes=True)
        # Both issues are downloaded, the computer's list is read again and
        # the site's list fetched again, without a second question.
        e2e.wait_until(lambda: [p for p, _ in site.requests()].count(CHECK_BOUGHT) == 2, 60,
                       "the second refresh")
        self.gone(proc, "Соединение с сайтом")
        self.assertEqual([path for path, _ in site.requests()],
                         [PRICE_LIST, CHECK_BOUGHT, DOWNLOAD, DOWNLOAD, PRICE_LIST, CHECK_BOUGHT])
        downloads = [fields for path, fields in site.requests() if path == DOWNLOAD]
        self.assertEqual([(d["fn"], d["arh"], d["login"], d["pass"]) for d in downloads],
                         [("1-2-2.tumi", "2026", "demo", "demo"), ("1-2-3.tumi", "2026", "demo", "demo")])
        self.assertTrue(self.same_as_on_site("1-2-2.tumi"))
        self.assertTrue(self.same_as_on_site("1-2-3.tumi"))
        self.assertNotIn("Сообщение", e2e.window_names(self.display, proc.pid))
        with open(self.data_file("numbers.lst"), encoding="utf-8") as f:
            listed = f.read()
        self.assertIn("Второй номер", listed)
        self.assertIn("Третий номер", listed)
        self.shot("4-downloaded")

        self.focus(chooser)
        self.key("Escape")
        self.gone(proc, "Выбор номера")
        self.quit(proc)
        options = e2e.read_options(self.home)
        self.assertEqual(options["Login"], "demo")
        self.assertNotIn("demo", options["Pass"])  # kept sealed, never in the clear
        self.assertEqual(options["LastNumber"], "2")  # the first one downloaded


if __name__ == "__main__":
    unittest.main()
