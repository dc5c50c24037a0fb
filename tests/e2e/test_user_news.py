"""The site's news page as outside input in the running program: a page too
deep for the view, and a page that names local files as pictures."""
import os
import unittest

import tumar_e2e as e2e

NEWS = "/auto/news.php"
PRICE_LIST = "/auto/price_list.php"
CHECK_BOUGHT = "/auto/check_bought.php"
SITE_NEWS = "15.12.2026"


class News(e2e.UserCase):
    def start_site(self, news_html):
        site_files = os.path.join(self.home.path, "site")
        os.makedirs(site_files)
        with open(os.path.join(self.home.path, "news.html"), "w", encoding="utf-8") as f:
            f.write(news_html)
        site = e2e.DemoSite(self.home.path, {
            "lastnews": SITE_NEWS,
            "news_html": "news.html",
            "accounts": [{"login": "demo", "pass": "demo", "ever": [], "bought": []}],
            "sections": [],
        }, site_files)
        self.sites.append(site)
        return site

    def open_site_group(self, proc):
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        self.key("Down")  # "Номера на сайте": the list is fetched
        return chooser

    def test_news_too_deep_for_the_view_show_a_notice_and_do_not_come_back(self):
        # 100,000 nested cells once crashed the view, at every start again.
        site = self.start_site("<html><body>" + "<div><table><tr><td>" * 100000 + "глубоко</body></html>")
        e2e.write_options(self.home, Login="demo", Pass="demo")
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        self.open_site_group(proc)
        self.settled(self.window(proc, "Новости Тумаря"))
        self.shot("1-notice")
        self.assertIsNone(proc.poll(), "the program ended while showing the news")
        # Ended while the news are up: the stamp is stored already.
        e2e.kill(proc)
        self.assertEqual(e2e.read_options(self.home)["LastCheckedNews"], SITE_NEWS)

        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        chooser = self.open_site_group(proc)
        self.refreshed(proc, chooser, site, {PRICE_LIST: 2, CHECK_BOUGHT: 2})
        self.assertNotIn("Новости Тумаря", e2e.window_names(self.display, proc.pid))
        self.assertEqual([path for path, _ in site.requests()].count(NEWS), 1)
        self.focus(chooser)
        self.quit(proc)

    def test_news_pictures_are_never_read_from_the_disk(self):
        # A named pipe as a picture: opening it for writing succeeds only
        # while some reader has it open.
        pipe = os.path.join(self.home.path, "picture.png")
        os.mkfifo(pipe)
        pictures = "".join(f'<img src="{src}">' for src in (
            pipe, "file://" + pipe, "/dev/zero", "file:///dev/urandom", "/etc/shadow", "/proc/self/environ"))
        site = self.start_site(f"<html><body><h1>Новости</h1>{pictures}<p>Вышел номер.</p></body></html>")
        e2e.write_options(self.home, Login="demo", Pass="demo")
        proc = self.launch(env={"TUMAR_SITE_URL": site.url})
        self.open_site_group(proc)
        news = self.window(proc, "Новости Тумаря")
        self.settled(news)
        self.shot("1-news")
        try:
            fd = os.open(pipe, os.O_WRONLY | os.O_NONBLOCK)
            os.close(fd)
            self.fail("the news view opened a local file as a picture")
        except OSError:
            pass  # nobody reads it
        # No box about a picture: only the chooser, the frame and the news.
        names = e2e.window_names(self.display, proc.pid)
        self.assertEqual(sorted(n for n in names if n not in ("Выбор номера", "Новости Тумаря")
                                and not n.startswith("Тумарь")), [])
        self.focus(news)
        self.key("Escape")
        self.gone(proc, "Новости Тумаря")
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
