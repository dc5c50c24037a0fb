"""Under a window manager (openbox, which maps windows in its own order and
keeps a new window behind an active one unless it is raised): the issue
chooser is the active window on top at the first start, a second start brings
the running frame to the front, and a frame leaving maximised state gets a
usable size in the middle of the screen."""
import os
import subprocess
import unittest

import tumar_e2e as e2e


class UnderOpenbox(e2e.UserCase):
    def setUp(self):
        super().setUp()
        self.wm = e2e.WindowManager(self.display, self.home)

    def tearDown(self):
        for proc in self.procs:
            e2e.kill(proc)
        self.procs = []
        self.wm.close()
        super().tearDown()

    def on_top(self, wid):
        """The window is the active one and the topmost of the managed windows."""
        return e2e.active_window(self.display) == wid and e2e.stacking(self.display)[-1:] == [wid]

    def test_chooser_on_top_then_a_second_start_raises_the_frame(self):
        proc = self.launch()
        chooser = self.window(proc, "Выбор номера")
        frame = self.frame(proc)
        e2e.wait_until(lambda: self.on_top(chooser), 20, "the issue chooser active and on top")
        self.shot("0-chooser-on-top")
        # Enter goes to the chooser without a click: the sample opens.
        self.key("Return")
        pages = self.window(proc, "Выбор страницы")
        e2e.wait_until(lambda: self.on_top(pages), 20, "the page chooser active and on top")
        self.key("Return")
        self.gone(proc, "Выбор страницы")
        e2e.wait_until(lambda: self.on_top(frame), 20, "the frame active")

        # Another program's window comes over the frame and takes the focus.
        env = dict(os.environ, DISPLAY=self.display.name)
        other = subprocess.Popen(["xlogo", "-geometry", "800x600+100+100"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # xlogo names no process on its window: found by its name.
            logo = e2e.wait_until(lambda: e2e.xdotool(self.display, "search", "--onlyvisible", "--name",
                                                      "^xlogo$", check=False).split()[:1], 20,
                                  "the other window")[0]
            e2e.wait_until(lambda: self.on_top(logo), 20, "the other window on top")

            # A second start (the menu entry clicked again) brings the frame
            # back to the front and ends with 0; no box comes.
            second = e2e.start(self.home, self.display)
            self.procs.append(second)
            self.assertEqual(second.wait(30), 0, second.stdout.read())
            self.assertEqual(e2e.windows_of(self.display, second.pid), [])
            e2e.wait_until(lambda: self.on_top(frame), 20, "the frame raised by the second start")
            self.shot("1-frame-raised")
            self.assertEqual([n for n in e2e.window_names(self.display, proc.pid) if not n.startswith("Тумарь")],
                             [])
        finally:
            other.kill()
            other.wait(10)
        self.quit(proc)

    def test_leaving_maximised_state_gives_a_usable_centred_frame(self):
        proc = self.launch()
        chooser = self.window(proc, "Выбор номера")
        frame = self.frame(proc)
        e2e.wait_until(lambda: self.on_top(chooser), 20, "the issue chooser on top")
        self.key("Escape")
        self.gone(proc, "Выбор номера")
        _, _, width, _ = e2e.geometry(self.display, frame)
        self.assertEqual(width, 1280)  # maximised
        # openbox: a double click on the title bar leaves maximised state.
        e2e.xdotool(self.display, "mousemove", "640", "8", "click", "--repeat", "2", "--delay", "80", "1")
        e2e.wait_until(lambda: e2e.geometry(self.display, frame)[2] < 1280, 20, "the frame restored")
        e2e.wait_until(lambda: e2e.geometry(self.display, frame)[2] >= 1000, 20, "a usable size")
        x, y, w, h = e2e.geometry(self.display, frame)
        self.shot("restored")
        # The restored frame is 1024 by 768 with its border, in the middle.
        self.assertGreaterEqual(w, 1000)
        self.assertGreaterEqual(h, 700)
        self.assertLess(abs(x + w // 2 - 640), 20)
        self.assertLess(abs(y + h // 2 - 512), 40)
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
