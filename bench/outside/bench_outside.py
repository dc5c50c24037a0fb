#!/usr/bin/env python3
"""What the user waits for, measured from outside the program.

Runs on a virtual display (scripts/bench-outside starts it) with the driver
bench/outside/outside_driver.c, which injects keys and clicks through XTest
and times the damage the X server reports on the windows. The small puzzle
programs of sgt-puzzles are the peers, measured in the same run, turn about
with the program in blocks. Prints medians, p90 and the ratio to the peer
beside each goal; exits 1 when a goal is missed or a case failed.

Usage: bench_outside.py BUILD_DIR [--rounds N] [--starts N] [--only CASE...]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path[:0] = [os.path.join(SOURCE, "tests", "e2e"), os.path.join(SOURCE, "tests", "support")]
import tumar_e2e as e2e  # noqa: E402  (screen shots and the grid finder)

PEERS = "/usr/games"
CHOOSER, FRAME = "страницы", "Тумарь"  # no spaces: the driver splits at them
# An empty 9x9 grid: every cell takes a digit.
SOLO_GAME = "3x3:zzzc"
LETTERS = ["Cyrillic_o", "Cyrillic_a"]
# The kinds of page whose pieces are dragged (page type codes): a drag step
# is timed there (see drag_ends).
DRAG_KINDS = {8, 17, 18, 19, 21, 23}
SAMPLES = ["sample.json", "sample2.json", "sample3.json", "sample4.json", "lines.json", "sample6.json",
           "sample-7.json"]


class BenchError(Exception):
    pass


class Driver:
    def __init__(self, binary, env):
        self.proc = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     env=env)
        self.read("the driver to start")

    def read(self, what):
        line = self.proc.stdout.readline()
        if not line:
            raise BenchError(f"the driver ended while waiting for {what}")
        words = line.split()
        if words[0] != "ok":
            raise BenchError(f"{what}: {line.strip()}")
        return words[1:]

    def __call__(self, *words):
        self.proc.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.proc.stdin.flush()
        return self.read(" ".join(str(w) for w in words[:4]))

    def windows(self, pid):
        line = " ".join(self("windows", pid))
        out = []
        for part in line.split(" | ") if line else []:
            wid, x, y, w, h, *name = part.split()
            out.append((int(wid), int(x), int(y), int(w), int(h), " ".join(name)))
        return out

    def geometry(self, pid, wid):
        for w in self.windows(pid):
            if w[0] == wid:
                return w[1:5]
        raise BenchError(f"window {wid} of {pid} is not shown")

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(10)


class Results:
    def __init__(self):
        self.times = {}
        self.notes = []

    def add(self, case, ms):
        self.times.setdefault(case, []).append(float(ms))

    def get(self, case):
        return self.times.get(case, [])


def p90(values):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(0.9 * (len(values) - 1))))]


def median(values):
    return statistics.median(values) if values else float("nan")


# ---- the pieces of a run --------------------------------------------------------------

class Run:
    def __init__(self, build, args):
        self.build = build
        self.args = args
        self.results = Results()
        self.home = tempfile.mkdtemp(prefix="tumar-outside-")
        os.makedirs(os.path.join(self.home, "run"), mode=0o700)
        gtk = os.path.join(self.home, "config", "gtk-3.0")
        os.makedirs(gtk)
        with open(os.path.join(gtk, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-cursor-blink = false\n")
        env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "run"), NO_AT_BRIDGE="1", GTK_A11Y="none",
                   OUTSIDE_CHILD_LOG=os.path.join(self.home, "programs.log"))
        env.pop("WAYLAND_DISPLAY", None)
        self.env = env
        self.d = Driver(os.path.join(build, "tumar-outside-driver"), env)
        self.tumar = os.path.join(build, "tumar")
        self.running = []

    def close(self):
        for pid in self.running:
            try:
                self.d("stop", pid, 5000)
            except BenchError:
                pass
        self.d.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def spawn(self, windows, *command):
        pid, *maps = self.d("spawn", 30000, windows, "--", *command)
        self.running.append(pid)
        return pid, [float(m) for m in maps]

    def stop(self, pid):
        self.d("stop", pid, 10000)
        self.running.remove(pid)

    def settle(self, wid, quiet=150):
        self.d("settle", wid, quiet, 20000)

    def timed(self, what, wid, *args, quiet=30, timeout=5000):
        """A timed action once the window has been still for 300 ms (the
        hand's pace; an action sent at once after the last paint may wait
        for the toolkit's next frame): (first, last) damage in ms."""
        self.settle(wid, 300)
        first, last, _ = self.d(what, wid, *args, quiet, timeout)
        return float(first), float(last)

    def front(self, wid):
        self.d("raise", wid)
        self.d("focus", wid)
        self.settle(wid, 100)

    def shot(self, name):
        path = os.path.join(self.home, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60)
        return e2e.Shot(path)

    # -- issue files --
    def issue_file(self, name, pages):
        """An issue of `pages` pages: the pages of every sample issue in turn,
        again from the first when there are more."""
        base = json.load(open(os.path.join(SOURCE, "samples", "sample.json"), encoding="utf-8"))
        every = []
        for s in SAMPLES:
            every += json.load(open(os.path.join(SOURCE, "samples", s), encoding="utf-8"))["pages"]
        base["pages"] = [every[i % len(every)] for i in range(pages)]
        base["n2"], base["n3"] = 9, pages  # the file is named by the numbers
        source = os.path.join(self.home, name + ".json")
        target = os.path.join(self.home, f"{base['n1']}-9-{pages}.tumi")
        with open(source, "w", encoding="utf-8") as f:
            json.dump(base, f, ensure_ascii=False)
        r = subprocess.run([os.path.join(self.build, "tumi"), "build", source, target], capture_output=True,
                           text=True, timeout=120)
        if r.returncode:
            raise BenchError(f"tumi build {name}: {r.stderr.strip()}")
        self.kinds = [p["type"] for p in base["pages"]]
        self.names = [p["name"] for p in base["pages"]]
        return target

    def quiet_clock(self):
        """The page's clock off in the status line (option ShowTimer), so
        that its second does not damage the window while a key or a drag
        step is timed; the other options as the program left them."""
        folder = os.path.join(self.env["XDG_DATA_HOME"], "tumar")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        path = os.path.join(folder, "tum.ini")
        lines = []
        if os.path.exists(path):
            with open(path, "rb") as f:
                lines = [line for line in f.read().decode("utf-8").split("\r\n")
                         if line and not line.startswith("ShowTimer ")]
        with open(path, "wb") as f:
            f.write("".join(line + "\r\n" for line in lines + ["ShowTimer = 0"]).encode("utf-8"))

    # -- the program with an issue --
    def open_issue(self, path):
        """Starts the program on an issue; returns (pid, frame, chooser)."""
        pid, _ = self.spawn(2, self.tumar, path)
        try:
            chooser = int(self.d("await", pid, CHOOSER, 20000)[0])
            frame = int(self.d("await", pid, FRAME, 20000)[0])
        except BenchError as e:
            shown = [w[5] for w in self.d.windows(pid)]
            raise BenchError(f"{e}; shown: {shown}") from None
        self.settle(frame, 300)
        self.settle(chooser, 300)
        return pid, frame, chooser

    def choose(self, pid, frame, chooser, index):
        """Clicks a page's thumbnail (3 a row, 250 px): ms to the page painted."""
        x, y, _, _ = self.d.geometry(pid, chooser)
        self.d("focus", chooser)
        _, last = self.timed("click", frame, x + 125 + 250 * (index % 3), y + 125 + 251 * (index // 3),
                             quiet=150, timeout=10000)
        self.d("gone", chooser, 5000)
        return float(last)

    def page_title(self, pid, frame):
        for w in self.d.windows(pid):
            if w[0] == frame:
                return w[5].split("Тумарь", 1)[-1].strip(" |") or "?"
        return "?"

    def letter_cells(self, name, most=8, empty=True):
        """Empty letter cells of the page shown: squares of the grid's size
        between grid lines, light and without ink; the grid's own rows only
        (not a keyword row above it). Centres, spread over the page."""
        shot = self.shot(name)
        # The columns as the tests' grid finder finds them: the longest run
        # of evenly spaced thin lines across the page (its rows are found
        # here, where clue cells and a keyword row do not matter).
        xs, left = [], 2 * e2e.TOOL_X
        for y in (shot.height * 3 // 8, shot.height // 2, shot.height * 5 // 8):
            run = e2e._regular_run(e2e._line_ends([shot.at(x, y) for x in range(left, shot.width)]))
            if len(run) > len(xs):
                xs = [left + x for x in run]
        if len(xs) < 3:
            return []
        size = xs[1] - xs[0]
        columns = [x + 1 for x in xs[:-1]]
        lines = {}
        for x0 in columns:
            x = x0 + size // 2
            lines[x0] = [y for y in range(1, shot.height) if shot.at(x, y) == e2e.GRID_LINE and
                         shot.at(x, y - 1) != e2e.GRID_LINE]
        # The grid's top: the first line that nearly every column has.
        tops = sorted({y for ys in lines.values() for y in ys})
        top = next((y for y in tops if sum(1 for ys in lines.values() if y in ys) >= 0.9 * len(columns)), 0)
        cells = []
        for x0, ys in lines.items():
            for a, b in zip(ys, ys[1:]):
                if a < top or b - a != size:
                    continue
                inner = shot.region(x0 + 3, a + 3, size - 6, size - 6)
                if not empty or all(e2e._luminance(p) >= 150 for p in inner[::3]):
                    cells.append((x0 + size // 2, a + (size + 1) // 2))
        cells.sort(key=lambda c: (c[1], c[0]))
        step = max(1, len(cells) // most)
        self.cell_size = size
        return cells[::step][:most]


def bench_startup(run):
    """Start-up to the frame and the issue chooser against sgt-net, RSS and
    libraries at start."""
    r = run.results
    pid, _ = run.spawn(2, run.tumar)  # the first start writes its files
    run.stop(pid)
    net = os.path.join(PEERS, "sgt-net")
    for i in range(run.args.starts):
        pid, maps = run.spawn(2, run.tumar)
        r.add("start frame", maps[0])
        r.add("start chooser", maps[1])
        chooser = int(run.d("await", pid, "номера", 20000)[0])
        run.settle(chooser, 300)
        rss, libs, _ = run.d("stat", pid)
        r.add("rss", int(rss) / 1024)
        r.add("libraries", int(libs))
        run.stop(pid)
        pid, maps = run.spawn(1, net)
        r.add("peer start", maps[0])
        wid = run.d.windows(pid)[0][0]
        run.settle(wid, 300)
        rss, libs, _ = run.d("stat", pid)
        r.add("peer rss", int(rss) / 1024)
        r.add("peer libraries", int(libs))
        run.stop(pid)


def idle(run, pid, seconds=3.0):
    """Wake-ups a second: context switches of all the process's threads."""
    before = int(run.d("stat", pid)[2])
    time.sleep(seconds)
    return (int(run.d("stat", pid)[2]) - before) / seconds


class Solo:
    """The peer for keys and new puzzles: an empty sgt-solo grid with the
    keyboard cursor in it."""

    def __init__(self, run):
        self.run = run
        self.pid, _ = run.spawn(1, os.path.join(PEERS, "sgt-solo"), SOLO_GAME)
        self.wid = run.d.windows(self.pid)[0][0]
        self.front()
        # A click on the grid's centre cell highlights it; the arrow key then
        # gives it the keyboard cursor, which stays on it while digits go in.
        _, _, w, h = run.d.geometry(self.pid, self.wid)
        x, y = run.d.geometry(self.pid, self.wid)[:2]
        run.timed("click", self.wid, x + w // 2, y + h // 2)
        run.timed("key", self.wid, "Right")
        self.digit = 0

    def front(self):
        self.run.front(self.wid)

    def keys(self, count):
        self.front()
        for _ in range(count):
            self.digit = self.digit % 2 + 1
            self.run.results.add("peer key", self.run.timed("key", self.wid, self.digit)[0])

    def new_puzzles(self, count):
        self.front()
        for _ in range(count):
            self.run.results.add("peer new", self.run.timed("key", self.wid, "n", quiet=150, timeout=10000)[1])


def first_row(shot, cells, left):
    """(x, y, size) of the first cell of the topmost row of at least `cells`
    cells side by side, found by the thin lines between them."""
    for y in range(0, shot.height, 2):
        xs = e2e._regular_run(e2e._line_ends([shot.at(x, y) for x in range(left, shot.width)]))
        if len(xs) >= cells + 1:
            size, x = xs[1] - xs[0], left + xs[0] + 1
            top = y
            while top > 0 and shot.at(x + size // 2, top - 1) != e2e.GRID_LINE:
                top -= 1
            return x, top, size
    return None


def drag_ends(run, pid, frame, kind, name):
    """Where a drag runs on a page of a drag kind, found on the screen as the
    user tests find it: (press point, the point to go to, step in px). The
    carried pieces go in 10 px steps, as the peer's point does; the paths
    (snakes, letter paths) follow cells, so they go a cell a step."""
    shot = run.shot(name)
    if os.environ.get("TUMAR_BENCH_SHOTS"):
        shutil.copy(shot.path, os.environ["TUMAR_BENCH_SHOTS"])
    left = 2 * e2e.TOOL_X
    if kind == 23:
        # The letter square at the grid's bottom right, right of the bottom
        # row's last letter cell, in cells of its own: its first two cells
        # of the bottom row.
        cells = run.letter_cells(name, most=10 ** 6, empty=False)
        if not cells:
            return None
        (x, y), s = cells[-1], run.cell_size
        ends = e2e._regular_run(e2e._line_ends([shot.at(i, y) for i in range(x, shot.width)]))
        if len(ends) < 3:
            return None
        w, bottom = ends[1] - ends[0], y + s // 2
        a = (x + ends[0] + w // 2, bottom - w // 2)
        return a, (a[0] + w, a[1]), w
    found = first_row(shot, {8: 9, 18: 9, 17: 4, 19: 4, 21: 5}[kind], left)
    if not found:
        return None
    x, y, s = found
    centre = lambda col, row: (x + col * s + s // 2, y + row * s + s // 2)
    if kind == 8:  # the strip above the grid (its first row of cells): letter 0 onto 1
        return centre(0, 0), centre(1, 0), 10
    if kind == 18:  # the first word's second and third letters
        return centre(2, 0), centre(3, 0), 10
    if kind in (17, 19):  # the tray right of the grid, 9 cells on: piece 0 onto piece 1
        tile = s * 3 // 2 - 1 if kind == 17 else s
        tx, ty = x + 9 * s, y + s * 5 // 2
        return (tx + tile // 2, ty + s // 2), (tx + tile + tile // 2, ty + s // 2), 10
    # The snakes: the first across slot and its first middle chosen; the
    # snake traced from cell 4 of its square (11 cells on) onto cell 5.
    run.timed("click", frame, *centre(1, 0), timeout=1000)
    fx, fy, fw, _ = run.d.geometry(pid, frame)
    run.timed("click", frame, fx + fw - 100, fy + e2e.MENU_BAR_HEIGHT + 20 + s, timeout=1000)
    square = lambda k: (x + 11 * s + (k % 4) * s + s // 2, y + s * 5 // 2 + (k // 4) * s + s // 2)
    return square(4), square(5), s


def drag(run, pid, frame, page, untangle):
    """Drag steps on a page of a drag kind: the button pressed on a piece,
    the pointer moved step by step onto another piece and back, each step
    timed to its first damage; turn about with the peer's point dragged
    10 px on and back, as many steps."""
    r = run.results
    kind = run.kinds[page]
    try:
        ends = drag_ends(run, pid, frame, kind, f"drag{page}")
    except BenchError:
        ends = None
    if not ends:
        r.notes.append(f"page {page} ({run.names[page]}): no piece found to drag")
        return
    (x0, y0), (x1, y1), step = ends
    n = max(1, round(max(abs(x1 - x0), abs(y1 - y0)) / step))
    there = [(x0 + (x1 - x0) * i // n, y0 + (y1 - y0) * i // n) for i in range(1, n + 1)]
    path = there + there[-2::-1] + [(x0, y0)]  # on and back
    steps = 0
    run.front(frame)
    run.d("press", x0, y0)
    try:
        for k in range(max(run.args.rounds * 10, len(path))):
            first, _ = run.timed("motion", frame, *path[k % len(path)], timeout=1000)
            r.add(f"drag {kind:2d} {run.names[page]}", first)
            steps += 1
    except BenchError as e:
        r.notes.append(f"page {page} ({run.names[page]}): step {steps + 1} of the drag drew nothing ({e})")
    finally:
        run.d("release")
    if steps:
        untangle.steps(steps)
    # What the drag did is taken back, so the next visit starts alike.
    run.front(frame)
    try:
        run.timed("key", frame, "ctrl+z", quiet=150, timeout=1000)
    except BenchError:
        pass  # nothing was recorded


class Untangle:
    """The peer for drag steps: a point of sgt-untangle moved 10 px on and back."""

    def __init__(self, run):
        self.run = run
        self.pid, _ = run.spawn(1, os.path.join(PEERS, "sgt-untangle"))
        self.wid = run.d.windows(self.pid)[0][0]

    def steps(self, count):
        run = self.run
        run.front(self.wid)
        x, y, _ = (int(v) for v in run.d("find", self.wid, 0, 0, 255, 0))
        y += 3  # the first blue pixel is the top of the point's disc
        run.d("press", x, y)
        try:
            for k in range(count):
                run.results.add("peer drag", run.timed("motion", self.wid, x + (10 if k % 2 == 0 else 0), y)[0])
        finally:
            run.d("release")


def bench_pages(run, solo, untangle):
    """On a 30-page issue of every kind: the chooser click, then on each page
    letters typed into its cells (turn about with the peer's digits), then
    the pages walked with Ctrl+PgDn and back with Ctrl+PgUp."""
    r = run.results
    run.quiet_clock()
    pid, frame, chooser = run.open_issue(run.issue_file("issue30", 30))
    pages = min(26, run.args.pages)  # every sample page once
    r.add("chooser 30", run.choose(pid, frame, chooser, 0))
    idle_done = False
    for page in range(pages):
        title = run.page_title(pid, frame)
        cells = run.letter_cells(f"page{page}")
        print(f"bench-outside: page {page + 1} of {pages}, {run.names[page]} (window: {title}), {len(cells)} cells"
              + (f" {cells}" if run.args.verbose else ""), file=sys.stderr)
        run.front(frame)
        kind = run.kinds[page]
        if not idle_done and kind == 22:
            r.add("idle", idle(run, pid))
            r.add("peer idle", idle(run, solo.pid))
            idle_done = True
        # The drag first, on the page as it opens (the keys may fill what a
        # drag needs empty); what it did is taken back.
        if kind in DRAG_KINDS and "drags" in run.args.cases:
            drag(run, pid, frame, page, untangle)
        typed, working = 0, []
        for k in range(run.args.rounds if cells and "keys" in run.args.cases else 0):
            run.front(frame)
            for x, y in cells:
                try:
                    # A click that changes nothing draws nothing; the key
                    # after it is timed all the same.
                    run.timed("click", frame, x, y, timeout=1000)
                except BenchError:
                    pass
                try:
                    first, _ = run.timed("key", frame, LETTERS[k % 2], timeout=1500)
                except BenchError as e:
                    if run.args.verbose:
                        print(f"  {x},{y}: {e}", file=sys.stderr)
                    continue
                r.add(f"key {page:02d} {run.kinds[page]:2d} {run.names[page]}", first)
                typed += 1
                if k == 0:
                    working.append((x, y))
            if not typed:
                break
            cells = working  # a cell that took no letter is not tried again
            solo.keys(len(cells))
        if not typed and kind not in DRAG_KINDS and "keys" in run.args.cases:
            r.notes.append(f"page {page} ({run.names[page]}): no letter typed into a found cell, no key case")
        if page + 1 < pages:
            run.front(frame)
            _, last = run.timed("key", frame, "ctrl+Next", quiet=150, timeout=10000)
            r.add(f"next {run.names[page + 1]}", last)
    # The walk back and forth, turn about with the peer's new puzzles.
    for k in range(run.args.rounds if "walk" in run.args.cases else 0):
        run.front(frame)
        for _ in range(pages - 1):
            r.add("prior", run.timed("key", frame, "ctrl+Prior", quiet=150, timeout=10000)[1])
        solo.new_puzzles(3)
        run.front(frame)
        for page in range(1, pages):
            _, last = run.timed("key", frame, "ctrl+Next", quiet=150, timeout=10000)
            r.add(f"next {run.names[page]}", last)
        solo.new_puzzles(3)
    run.stop(pid)


def bench_chooser(run):
    for pages in (3, 30, 100):
        path = run.issue_file(f"chooser{pages}", pages)
        for _ in range(max(3, run.args.rounds)):
            pid, frame, chooser = run.open_issue(path)
            run.results.add(f"chooser {pages}", run.choose(pid, frame, chooser, 0))
            run.stop(pid)


# ---- the report -------------------------------------------------------------------------

def report(run):
    r = run.results
    failed = False
    lines = []

    def row(what, values, peer=None, goal=""):
        nonlocal failed
        if not values:
            lines.append(f"{what:<44} not measured")
            return
        m = median(values)
        text = f"{what:<44} median {m:7.2f}  p90 {p90(values):7.2f}  n={len(values):<3}"
        if run.args.verbose:
            text = "values " + " ".join(f"{v:.2f}" for v in values) + "\n" + text
        if peer:
            text += f"  peer {median(peer):6.2f}  ratio {m / median(peer):5.2f}x"
        lines.append(text + ("  " + goal if goal else ""))

    def verdict(ok, goal):
        nonlocal failed
        failed = failed or not ok
        return ("meets " if ok else "MISSES ") + goal

    peer_key = r.get("peer key")
    lines.append("key -> pixels (first damage after the key, ms); peer: sgt-solo digit")
    for case in sorted(c for c in r.times if c.startswith("key ")):
        v = r.get(case)
        ok = median(v) <= 1.3 * median(peer_key) and p90(v) <= 2 * median(v)
        row(case[4:], v, peer_key, verdict(ok, "<= 1.3x peer, p90 <= 2x median"))
    row("peer sgt-solo digit", peer_key)
    lines.append("")
    lines.append("drag step -> pixels (first damage after the pointer moved, ms); peer: sgt-untangle point")
    peer_drag = r.get("peer drag")
    for case in sorted(c for c in r.times if c.startswith("drag ")):
        v = r.get(case)
        row(case[5:], v, peer_drag, verdict(median(v) <= 1.3 * median(peer_drag), "<= 1.3x peer"))
    row("peer sgt-untangle point", peer_drag)
    lines.append("")
    lines.append("Ctrl+PgDn into each kind, 30 pages (to the last damage before 150 ms quiet, ms); peer: sgt-solo new")
    peer_new = r.get("peer new")
    for case in sorted(c for c in r.times if c.startswith("next ")):
        v = r.get(case)
        ok = median(v) <= 10 and median(v) <= 4 * median(peer_new)
        row(case[5:], v, peer_new, verdict(ok, "<= 10 ms and <= 4x peer"))
    row("Ctrl+PgUp, any kind", r.get("prior"), peer_new)
    row("peer sgt-solo new puzzle", peer_new)
    lines.append("")
    lines.append("page chooser click -> page painted (last damage before 150 ms quiet, ms)")
    for pages in (3, 30, 100):
        v = r.get(f"chooser {pages}")
        row(f"{pages} pages", v, goal=verdict(median(v) <= 15, "<= 15 ms") if pages == 100 and v else "")
    lines.append("")
    lines.append("start-up (ms from the start to the window mapped); peer: sgt-net")
    peer_start = r.get("peer start")
    for case, goal in (("start frame", 1.15), ("start chooser", 1.4)):
        v = r.get(case)
        if v and peer_start:
            row(case[6:], v, peer_start, verdict(median(v) <= goal * median(peer_start), f"<= {goal}x peer"))
    row("peer sgt-net", peer_start)
    rss, peer_rss = r.get("rss"), r.get("peer rss")
    if rss:
        row("RSS at start, MB", rss, peer_rss, verdict(median(rss) <= 50, "<= 50 MB"))
        row("shared libraries mapped at start", r.get("libraries"), r.get("peer libraries"))
    idle_v = r.get("idle")
    if idle_v:
        row("idle wake-ups a second, scanword shown", idle_v, goal=verdict(median(idle_v) == 0, "0 a second"))
        row("peer idle wake-ups a second (sgt-solo)", r.get("peer idle"))
    for n in r.notes:
        lines.append("note: " + n)
    print("\n".join(lines))
    return failed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=3, help="rounds of each key and page case")
    ap.add_argument("--starts", type=int, default=10, help="starts of each program")
    ap.add_argument("--pages", type=int, default=26, help="pages of the 30-page issue visited")
    ap.add_argument("--verbose", action="store_true", help="say what is found on each page")
    ap.add_argument("--only", nargs="*", default=["startup", "pages", "chooser"])
    ap.add_argument("--cases", nargs="*", default=["keys", "drags", "walk"],
                    help="what is timed on the pages: keys typed, drags, the walk with Ctrl+PgDn/PgUp")
    args = ap.parse_args()
    run = Run(args.build, args)
    try:
        if "startup" in args.only:
            bench_startup(run)
        if "pages" in args.only:
            solo, untangle = Solo(run), Untangle(run)
            bench_pages(run, solo, untangle)
            run.stop(solo.pid)
            run.stop(untangle.pid)
        if "chooser" in args.only:
            bench_chooser(run)
    except BenchError as e:
        print(f"bench-outside: FAILED: {e}", file=sys.stderr)
        report(run)
        run.close()
        return 2
    failed = report(run)
    run.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
