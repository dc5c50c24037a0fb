"""Helpers for end-to-end tests that drive the real program under Xvfb.

Each test gets its own home folder (HOME and the XDG folders point into it) and
its own X display, so tests can run side by side.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import own_display

TUMAR = os.environ.get("TUMAR_BIN", "")
ARTIFACTS = os.environ.get("TUMAR_ARTIFACTS", "")
# "Тумарь" and the project's version: the title of a frame without an issue.
TITLE = "Тумарь " + os.environ.get("TUMAR_VERSION", "")


# The X key names of the Russian letters.
CYRILLIC_KEYS = {"а": "a", "б": "be", "в": "ve", "г": "ghe", "д": "de", "е": "ie", "ё": "io",
                 "ж": "zhe", "з": "ze", "и": "i", "й": "shorti", "к": "ka", "л": "el", "м": "em",
                 "н": "en", "о": "o", "п": "pe", "р": "er", "с": "es", "т": "te", "у": "u",
                 "ф": "ef", "х": "ha", "ц": "tse", "ч": "che", "ш": "sha", "щ": "shcha",
                 "ъ": "hardsign", "ы": "yeru", "ь": "softsign", "э": "e", "ю": "yu", "я": "ya"}

# Keys of the virtual keyboard that no test presses (media and launch keys),
# given the Russian letters for good.
_SPARE_KEYCODES = [*range(220, 231), *range(232, 254)]


class Display(own_display.Display):
    """A private display whose keyboard has a key for every Russian letter.
    Without them xdotool maps a missing letter onto a spare key, presses it and
    maps the key back: a program that reads the key after that (a busy
    machine, a sanitizer build) gets another letter or none."""

    def __init__(self, size="1280x1024x24"):
        super().__init__(size)
        try:
            keys = []
            for code, name in zip(_SPARE_KEYCODES, CYRILLIC_KEYS.values()):
                keys += ["-e", f"keycode {code} = Cyrillic_{name} Cyrillic_{name.upper()}"]
            subprocess.run(["xmodmap", *keys], env=dict(os.environ, DISPLAY=self.name),
                           check=True, timeout=30, capture_output=True)
        except Exception:
            self.close()
            raise


class Home:
    """A temporary home folder with the XDG folders inside it."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="tumar-e2e-")
        self.data = os.path.join(self.path, "data", "tumar")
        self.config = os.path.join(self.path, "config", "tumar")
        self.runtime = os.path.join(self.path, "run")
        os.makedirs(self.runtime, mode=0o700)
        # No blinking text cursor: two pictures of a window that did not
        # change are the same (see UserCase.settled).
        gtk = os.path.join(self.path, "config", "gtk-3.0")
        os.makedirs(gtk)
        with open(os.path.join(gtk, "settings.ini"), "w", encoding="utf-8") as f:
            f.write("[Settings]\ngtk-cursor-blink = false\n")

    def env(self, display):
        env = dict(os.environ)
        env.update(HOME=self.path, XDG_DATA_HOME=os.path.join(self.path, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.path, "config"),
                   XDG_RUNTIME_DIR=self.runtime, DISPLAY=display.name,
                   NO_AT_BRIDGE="1", GTK_A11Y="none")
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


class WindowManager:
    """openbox on a test's display, as a desktop runs it; ready once it
    announces itself on the root window."""

    def __init__(self, display, home):
        env = dict(os.environ, DISPLAY=display.name, HOME=home.path,
                   XDG_CONFIG_HOME=os.path.join(home.path, "config"))
        self.display = display
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        wait_until(lambda: "window id" in root_property(display, "_NET_SUPPORTING_WM_CHECK"), 30,
                   "openbox to start")

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait(10)


def root_property(display, name):
    env = dict(os.environ, DISPLAY=display.name)
    return subprocess.run(["xprop", "-root", name], env=env, capture_output=True, text=True,
                          timeout=20).stdout


def active_window(display):
    """The window the manager calls active (_NET_ACTIVE_WINDOW), as xdotool names it."""
    return xdotool(display, "getactivewindow", check=False)


def stacking(display):
    """The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING)."""
    text = root_property(display, "_NET_CLIENT_LIST_STACKING")
    return [str(int(w.strip(), 16)) for w in text.split("#", 1)[-1].split(",") if w.strip()]


def xdotool(display, *args, check=True, timeout=20):
    env = dict(os.environ, DISPLAY=display.name)
    r = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                       timeout=timeout)
    if check and r.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
    return r.stdout.strip()


def windows_of(display, pid):
    out = xdotool(display, "search", "--onlyvisible", "--pid", str(pid), check=False)
    return [w for w in out.split() if w]


def wait_window(display, pid, name=None, timeout=60):
    """The first visible window of the process (whose name contains `name`)."""
    end = time.time() + timeout
    while time.time() < end:
        for w in windows_of(display, pid):
            if name is None or name in xdotool(display, "getwindowname", w, check=False):
                return w
        time.sleep(0.2)
    raise TimeoutError(f"no window {name!r} of process {pid}")


def screenshot(display, name):
    """Saves a picture of the whole screen as an artefact; returns its path."""
    folder = ARTIFACTS or tempfile.gettempdir()
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    env = dict(os.environ, DISPLAY=display.name)
    subprocess.run(["import", "-window", "root", path], env=env, check=True, timeout=30)
    return path


def start(home, display, *args, env=None, unset=(), cwd=None):
    """Starts the program; `env` adds variables (TUMAR_SITE_URL), `unset`
    removes some (XDG_RUNTIME_DIR); `cwd` is the folder it starts in."""
    full = home.env(display)
    full.update(env or {})
    for name in unset:
        full.pop(name, None)
    return subprocess.Popen([TUMAR, *args], env=full, cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def stop(proc, timeout=60):
    """Asks the program to end the way a logout does; returns its exit code."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        return proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        raise


def kill(proc):
    """Ends the program at once (tearDown, and a crash as a user meets it)."""
    if proc.poll() is None:
        proc.kill()
    proc.wait(10)
    if proc.stdout:
        proc.stdout.close()


# ---- driving the program as a user does ------------------------------------------

TUMI = os.environ.get("TUMI_BIN", "")
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO_SITE = os.path.join(SOURCE_DIR, "tools", "demo-site", "demo_site.py")

# The menu bar across the frame's top (25 pixels, measured from a
# screenshot); the tool bar and the canvas start below it.
MENU_BAR_HEIGHT = 25
# The vertical tool bar at the frame's left edge: the centre of each tool,
# measured from a screenshot (32x32 icons with their padding, separators
# after 1002, 1005, 1015, 1009 and 1008).
TOOL_X = 21
TOOL_Y = {tool: MENU_BAR_HEIGHT + y for tool, y in
          {1001: 23, 1002: 63, 1003: 113, 1004: 153, 1005: 193, 1012: 242, 1013: 282, 1014: 322,
           1015: 362, 1006: 411, 1009: 451, 1007: 500, 1008: 540}.items()}
CHOOSE_ISSUE, CHOOSE_PAGE, UNDO, REDO, DELETE_SOLUTION = 1001, 1002, 1003, 1004, 1005
PRINT, FONTS, HELP, RULES = 1006, 1009, 1007, 1008
CHECK_WORD, CHECK_PAGE, REVEAL_LETTER, REVEAL_WORD = 1012, 1013, 1014, 1015
# The status line across the frame's foot (measured from a screenshot): the
# canvas ends above it.
STATUS_BAR_HEIGHT = 22


def wait_until(test, timeout, what, step=0.1):
    """Polls `test` until it returns something true; returns that."""
    end = time.time() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.time() > end:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(step)


def geometry(display, wid):
    """(x, y, width, height) of a window."""
    out = xdotool(display, "getwindowgeometry", "--shell", wid)
    g = dict(line.split("=", 1) for line in out.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def window_names(display, pid):
    return [xdotool(display, "getwindowname", w, check=False) for w in windows_of(display, pid)]


def wait_gone(display, pid, name, timeout=60):
    """Waits until no visible window of the process has `name` in its title."""
    wait_until(lambda: not any(name in n for n in window_names(display, pid)), timeout,
               f"window {name!r} to close")


def wait_title(display, wid, title, timeout=60):
    wait_until(lambda: xdotool(display, "getwindowname", wid, check=False) == title, timeout,
               f"title {title!r}")


def focus(display, wid):
    xdotool(display, "windowfocus", "--sync", wid)


def click(display, x, y, button=1):
    # No --sync: it waits for the pointer to move, forever when it is there already.
    xdotool(display, "mousemove", str(x), str(y), "click", str(button))


def key(display, *keys):
    xdotool(display, "key", "--delay", "60", *keys)


def type_text(display, text):
    """Types text: Russian letters by their key names, which the display's
    keyboard has (see Display), the rest as it is."""
    plain = ""
    for ch in text:
        if ch.lower() in CYRILLIC_KEYS:
            if plain:
                xdotool(display, "type", "--delay", "60", plain)
                plain = ""
            name = "Cyrillic_" + CYRILLIC_KEYS[ch.lower()]
            key(display, name.upper() if ch.isupper() else name)
        else:
            plain += ch
    if plain:
        xdotool(display, "type", "--delay", "60", plain)


def click_tool(display, frame, tool):
    x, y, _, h = geometry(display, frame)
    click(display, x + TOOL_X, y + TOOL_Y[tool])
    # The pointer rests below the tools, where no tool tip covers the page.
    xdotool(display, "mousemove", str(x + TOOL_X), str(y + h - 10))


def answer(display, pid, caption, yes, timeout=60):
    """Clicks "Да" or "Нет" of a question box: the program's boxes end with
    the buttons "Нет" and "Да" at the bottom right (85 pixels wide, 6 apart,
    measured from a screenshot)."""
    box = wait_window(display, pid, caption, timeout)
    x, y, w, h = geometry(display, box)
    focus(display, box)
    click(display, x + w - (64 if yes else 155), y + h - 27)
    wait_gone(display, pid, caption)


def tumi(*args):
    return subprocess.run([TUMI, *args], capture_output=True, text=True, timeout=30)


def write_options(home, **values):
    """Writes a tum.ini into a new data folder before the first start (a
    folder that exists already gets no sample issue)."""
    os.makedirs(home.data, mode=0o700, exist_ok=True)
    with open(os.path.join(home.data, "tum.ini"), "wb") as f:
        for k, v in values.items():
            f.write(f"{k} = {v}\r\n".encode("utf-8"))


def read_options(home):
    with open(os.path.join(home.data, "tum.ini"), "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    return dict(line.split(" = ", 1) for line in lines if " = " in line)


class Shot:
    """A screenshot's pixels (read through ImageMagick: no imaging module needed)."""

    def __init__(self, path):
        self.path = path
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                              check=True, timeout=30).stdout
        magic, size, maxval, self.pixels = data.split(b"\n", 3)
        assert magic == b"P6" and maxval == b"255", path
        self.width, self.height = map(int, size.split())

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, x, y, w, h):
        """Pixels of a rectangle, row by row."""
        return [self.at(i, j) for j in range(y, y + h) for i in range(x, x + w)]


def take(display, name):
    return Shot(screenshot(display, name))


def status_text(shot, frame):
    """The status line's text at the foot of a frame at (x, y, width, height),
    read back with OCR (Russian), spaces squeezed."""
    x, y, w, h = frame
    crop = f"{w}x{STATUS_BAR_HEIGHT}+{x}+{y + h - STATUS_BAR_HEIGHT}"
    image = subprocess.run(["convert", shot.path, "-crop", crop, "+repage", "-colorspace", "Gray",
                            "-resize", "300%", "png:-"], capture_output=True, check=True, timeout=30).stdout
    # One thread: tesseract's worker threads spin while they wait for each
    # other, and on a loaded machine that turns a fraction of a second into
    # minutes.
    out = subprocess.run(["tesseract", "-", "-", "-l", "rus", "--psm", "6"], input=image,
                         env=dict(os.environ, OMP_THREAD_LIMIT="1"),
                         capture_output=True, check=True, timeout=300).stdout.decode("utf-8", "replace")
    return " ".join(out.split())


def tool_enabled(shot, tool, frame_xy=(0, 0)):
    """A disabled tool's icon is drawn pale: an enabled one has dark pixels."""
    x = frame_xy[0] + TOOL_X
    y = frame_xy[1] + TOOL_Y[tool]
    darkest = sorted(min(p) for p in shot.region(x - 16, y - 16, 32, 32))
    return darkest[20] < 100


GRID_LINE = (128, 128, 128)


def _luminance(pixel):
    r, g, b = pixel
    return 0.3 * r + 0.59 * g + 0.11 * b


def _regular_run(positions):
    """The longest run of evenly spaced positions (at least 8 apart)."""
    present = set(positions)
    best = []
    for i, a in enumerate(positions):
        for b in positions[i + 1:]:
            d = b - a
            if d < 8:
                continue
            run = [a]
            while run[-1] + d in present:
                run.append(run[-1] + d)
            if len(run) > len(best):
                best = run
    return best


def _line_ends(pixels):
    """Where thin grid lines (1 to 4 pixels wide) end along a row or column:
    a cell's inside starts just after."""
    ends, run = [], 0
    for i, p in enumerate(pixels + [None]):
        if p == GRID_LINE:
            run += 1
            continue
        if 1 <= run <= 4:
            ends.append(i - 1)
        run = 0
    return ends


class Grid:
    """The puzzle grid as shown: found by its thin grid lines."""

    def __init__(self, shot, left=0, right=None):
        right = right or shot.width
        self.shot = shot
        xs = []
        for y in (shot.height * 3 // 8, shot.height // 2, shot.height * 5 // 8):
            run = _regular_run(_line_ends([shot.at(x, y) for x in range(left, right)]))
            if len(run) > len(xs):
                xs = [left + x for x in run]
        if len(xs) < 3:
            raise AssertionError(f"no grid in {shot.path}")
        self.size = xs[1] - xs[0]
        column = xs[len(xs) // 2] + self.size // 2
        ys = _regular_run(_line_ends([shot.at(column, y) for y in range(shot.height)]))
        if len(ys) < 3 or ys[1] - ys[0] != self.size:
            raise AssertionError(f"no grid rows in {shot.path}")
        self.x, self.y = xs[0] + 1, ys[0] + 1  # inside of the top left cell
        self.columns, self.rows = len(xs) - 1, len(ys) - 1

    def centre(self, col, row):
        return self.x + col * self.size + self.size // 2, self.y + row * self.size + self.size // 2

    def ink(self, col, row, shot=None):
        """The letter pixels of a cell: those clearly darker than the cell
        (clue numbers are lighter); none in a block, which is dark all over."""
        shot = shot or self.shot
        x0, y0 = self.x + col * self.size, self.y + row * self.size
        inset = 3
        if _luminance(shot.at(x0 + inset, y0 + self.size - inset - 1)) < 150:
            return frozenset()
        mask = set()
        for j in range(y0 + inset, y0 + self.size - inset):
            for i in range(x0 + inset, x0 + self.size - inset):
                if _luminance(shot.at(i, j)) < 150:
                    mask.add((i - x0, j - y0))
        return frozenset(mask)

    def letter_cells(self, shot=None):
        """Cells that hold a letter: {(col, row): ink mask}."""
        found = {}
        for c in range(self.columns):
            for r in range(self.rows):
                mask = self.ink(c, r, shot)
                if len(mask) > self.size:
                    found[(c, r)] = mask
        return found


def same_glyph(a, b):
    """Two ink masks of one letter: they overlap almost entirely (the cell's
    colour changes only the edge pixels)."""
    return len(a & b) >= 0.8 * max(len(a), len(b))


class DemoSite:
    """The demo publisher site on a free port, with its JSON-lines request log."""

    def __init__(self, folder, config, issues_dir, time_limit=240, faults=()):
        self.log = os.path.join(folder, "site-log.jsonl")
        path = os.path.join(folder, "site.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(config, f, ensure_ascii=False)
        self.proc = subprocess.Popen(
            [sys.executable, DEMO_SITE, "--config", path, "--issues-dir", issues_dir, "--port", "0",
             "--log", self.log, "--time-limit", str(time_limit),
             *[arg for fault in faults for arg in ("--fault", fault)]],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.proc.stdout.readline().split()
        if len(first) != 2 or first[0] != "PORT":
            self.close()
            raise RuntimeError("the demo site did not start")
        self.url = f"http://127.0.0.1:{first[1]}"

    def requests(self):
        """[(path, {field: text})] in the order the site saw them."""
        if not os.path.exists(self.log):
            return []
        out = []
        with open(self.log, encoding="utf-8") as f:
            for line in f:
                entry = json.loads(line)
                out.append((entry["path"], {p["name"]: p["text"] for p in entry["parts"] or []}))
        return out

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(10)
        self.proc.stdout.close()


def build_issue(folder, n1, n2, n3, name, date):
    """An issue file made from the sample's pages with other numbers and name."""
    with open(os.path.join(SOURCE_DIR, "samples", "sample.json"), encoding="utf-8") as f:
        issue = json.load(f)
    issue.update(n1=n1, n2=n2, n3=n3, name=name, date=date)
    source = os.path.join(folder, f"issue-{n1}-{n2}-{n3}.json")
    with open(source, "w", encoding="utf-8") as f:
        json.dump(issue, f, ensure_ascii=False)
    target = os.path.join(folder, f"{n1}-{n2}-{n3}.tumi")
    r = tumi("build", source, target)
    if r.returncode != 0:
        raise RuntimeError(f"tumi build: {r.stderr}")
    os.remove(source)
    return target


class UserCase(unittest.TestCase):
    """A test that drives the program on its own display and home; whatever it
    started (the program, the demo site) is ended in tearDown."""

    def setUp(self):
        self.display = Display()
        self.home = Home()
        self.procs = []
        self.sites = []

    def tearDown(self):
        for proc in self.procs:
            kill(proc)
        for site in self.sites:
            site.close()
        self.display.close()
        self.home.close()

    # -- the program --
    def launch(self, *args, env=None, unset=()):
        proc = start(self.home, self.display, *args, env=env, unset=unset)
        self.procs.append(proc)
        return proc

    def quit(self, proc):
        """Ends the program the way a logout does; it must exit cleanly."""
        code = stop(proc)
        output = proc.stdout.read()
        self.assertEqual(code, 0, output)
        return output

    def window(self, proc, name, timeout=60):
        try:
            return wait_window(self.display, proc.pid, name, timeout)
        except TimeoutError:
            shown = window_names(self.display, proc.pid)
            self.shot("timed-out")
            state = "running" if proc.poll() is None else \
                f"ended with {proc.returncode}: {proc.stdout.read()[-2000:]}"
            raise AssertionError(f"no window {name!r}; shown: {shown}; program {state}") from None

    def frame(self, proc, timeout=60):
        """The main window: titled "Тумарь VERSION", or "Тумарь | " and the page."""
        def find():
            for w in windows_of(self.display, proc.pid):
                name = xdotool(self.display, "getwindowname", w, check=False)
                if name == TITLE or name.startswith("Тумарь | "):
                    return w
            return None
        return wait_until(find, timeout, "the main window")

    def gone(self, proc, name, timeout=60):
        wait_gone(self.display, proc.pid, name, timeout)

    def title(self, wid):
        return xdotool(self.display, "getwindowname", wid)

    def shot(self, step):
        """A screenshot kept as an artefact, named after the test and the step."""
        name = "user-" + self.id().split(".", 1)[1].replace(".", "-") + "-" + step
        return take(self.display, name)

    def eventually(self, step, test, what, timeout=30):
        """Takes shots until `test(shot)` holds and returns that shot: the
        program paints and updates its tools when it is idle, which on a busy
        machine may be a while after the event."""
        last = []

        def seen():
            last[:] = [self.shot(step)]
            return last[0] if test(last[0]) else None
        try:
            return wait_until(seen, timeout, what, step=0.3)
        except TimeoutError:
            self.fail(f"{step}: never saw {what}")

    def grid(self, step, columns, rows, left=2 * TOOL_X):
        """The page's grid once it is drawn with `columns` x `rows` cells: the
        title changes before the canvas paints, and on a busy machine a shot
        taken at once may show an older page or only the entry panel."""
        found = []

        def drawn():
            try:
                found[:] = [Grid(self.shot(step), left=left)]
            except AssertionError as e:
                found[:] = [e]
                return None
            g = found[0]
            return g if (g.columns, g.rows) == (columns, rows) else None
        try:
            return wait_until(drawn, 30, f"a {columns}x{rows} grid", step=0.3)
        except TimeoutError:
            last = found[0] if found else None
            got = last if isinstance(last, AssertionError) else \
                f"{last.columns}x{last.rows}" if last else "nothing"
            self.fail(f"{step}: no {columns}x{rows} grid, found {got}")

    def settled(self, wid, before=None, timeout=60):
        """Waits until the window shows something other than `before` (a
        picture returned by an earlier call) and then stays the same for a
        moment: the toolkit has taken what was sent and finished what it does
        on its own afterwards (a file dialog completing a typed path). Returns
        the picture."""
        env = dict(os.environ, DISPLAY=self.display.name)

        def picture():
            return subprocess.run(["xwd", "-id", wid, "-silent"], env=env, capture_output=True,
                                  timeout=30).stdout
        same, last = 0, picture()
        end = time.time() + timeout
        while same < 3:
            if time.time() > end:
                self.shot("not-settled")
                self.fail("the window never settled" + (" on a new picture" if before else ""))
            time.sleep(0.25)
            now = picture()
            same = same + 1 if now == last and now != before else 0
            last = now
        return last

    def refreshed(self, proc, chooser, site, asked):
        """Waits until a refresh of the site list has run through: the site
        saw `asked` ({path: count} of all requests so far), the progress
        window is gone and the chooser settled. What the refresh shows after
        its answers (the news) is up by then."""
        def seen():
            paths = [path for path, _ in site.requests()]
            return all(paths.count(p) >= n for p, n in asked.items())
        wait_until(seen, 60, f"the site to be asked {asked}")
        self.gone(proc, "Соединение с сайтом", timeout=60)
        self.settled(chooser)

    # -- the user's hands --
    def focus(self, wid):
        focus(self.display, wid)

    def click(self, x, y, button=1):
        click(self.display, x, y, button)

    def key(self, *keys):
        key(self.display, *keys)

    def type(self, text):
        type_text(self.display, text)

    def tool(self, frame, tool):
        click_tool(self.display, frame, tool)

    def answer(self, proc, caption, yes):
        answer(self.display, proc.pid, caption, yes)

    # -- common steps --
    def open_selected_issue(self, proc, button=False):
        """In the issue chooser: opens the selected issue with Enter in the
        tree or with the button "Выбрать"; the page chooser comes up.
        Returns (frame, page chooser)."""
        chooser = self.window(proc, "Выбор номера")
        self.focus(chooser)
        if button:
            self.click_chooser_button(chooser, "Выбрать")
        else:
            self.key("Return")
        pages = self.window(proc, "Выбор страницы")
        return self.frame(proc), pages

    def choose_page(self, pages, index):
        """Clicks a page's thumbnail in the page chooser (3 per row, 250 px)."""
        x, y, _, _ = geometry(self.display, pages)
        self.focus(pages)
        self.click(x + 125 + 250 * (index % 3), y + 125 + 251 * (index // 3))

    def click_tree_row(self, chooser, row):
        """Clicks a row of the issue chooser's tree, counted from 0 below the
        column titles (rows are 26 pixels high, measured from a screenshot)."""
        x, y, w, _ = geometry(self.display, chooser)
        self.click(x + w // 2, y + 43 + 26 * row)

    def click_chooser_button(self, chooser, label):
        """Clicks a button of the issue chooser's row: five equal buttons
        8 pixels apart along the bottom edge."""
        index = ["Выбрать", "Профиль", "Добавить", "Удалить", "Закрыть"].index(label)
        x, y, w, h = geometry(self.display, chooser)
        width = (w - 4 - 4 * 8) / 5
        self.click(int(x + 4 + index * (width + 8) + width / 2), y + h - 16)

    def data_file(self, name):
        return os.path.join(self.home.data, name)
