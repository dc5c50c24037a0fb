"""How much of a page's clue text an OCR engine reads back from its picture.

For every page of every sample issue (samples/*.json, built into n1-n2-n3.tumi
beside the program), the page is drawn by `tumar --png` at each window size,
tesseract (Russian) reads the picture, and the share of the clue words of four
letters and more that it reads back is printed: a table page x size, then the
pages under the goal (90 %).

Which clue texts a page shows is decided from the sample's JSON, page kind by
page kind, for the page as it opens the first time (no solution file): the first tab of its entry panel (across on the crosswords, the
shortest length on the fill-ins, the first card zone on the card scanword),
every entry where the panel has a single list, every clue cell on the
scanwords. Kinds whose pieces are letters, and the kinds that open on their
first word (the phrase or the clue words of that word only), get no figure.

A word counts as read when the OCR text holds it (letters only, lower case,
"ё" as "е"), each word of the OCR text standing for one word of the clues.

This is a benchmark to watch, not a test: it fails only when it cannot run
(exit code 1; 3 when tesseract, Xvfb or, for the dark theme, ImageMagick's
convert is missing), never because a share is low (--fail-under makes it
so). A dark page is read from its negative (see ocr).

    legibility.py --build BUILD [--samples DIR] [--sizes 1280x1024,1920x1080]
                  [--only 1-1-1:1] [--theme light|dark|system] [--keep DIR]
                  [--missed] [--json FILE]
"""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

GOAL = 0.90
MISSING_TOOL = 3  # the exit code when tesseract or Xvfb is not installed
THEMES = {"system": 0, "light": 1, "dark": 2}  # values of the option Theme
MIN_LETTERS = 4
WORD = re.compile(r"[a-zа-я]+")


def words_of(text):
    """The words of a text: runs of letters, lower case, "ё" as "е"."""
    return WORD.findall(text.lower().replace("ё", "е"))


def clue_words(texts):
    out = []
    for t in texts:
        out.extend(w for w in words_of(t) if len(w) >= MIN_LETTERS)
    return out


# ---- which clue texts a freshly opened page shows ---------------------------

def _across(page):
    # The crossword panels open on "По горизонтали": the entries across.
    return [e["text"] for e in page["entries"] if e.get("dir") == 1]


def _every_entry(page):
    return [e["text"] for e in page["entries"]]


def _first_length(page, length_of):
    # One tab per length, the shortest first; a tab lists the words still to
    # place (given words are in the grid already).
    free = [e for e in page["entries"] if not e.get("fixed")]
    lengths = [length_of(page, e) for e in free]
    if not lengths:
        return []
    first = min(lengths)
    return [e["text"] for e, n in zip(free, lengths) if n == first]


def _fill_in(page):
    return _first_length(page, lambda _p, e: len(e["answer"]))


def _by_length(page):
    return _first_length(page, lambda _p, e: len(e["text"]))


def _halves(page):
    # A pair of words makes the word of the picks table; its length is the tab.
    picks = page.get("picks", {})
    return _first_length(page, lambda p, e: len(picks.get(e["text"], e["text"])))


def _clue_cells(page):
    # The scanwords: every clue is drawn in its cell of the grid.
    return [e["text"] for e in page["entries"] if e["text"]]


def _first_card_zone(page):
    # The card scanword's panel opens on the zone of cards with one straight
    # arrow to the right; a card's x and y are its arrow codes until placed.
    shown = []
    for e in page["entries"]:
        if e.get("fixed"):
            continue
        codes = (e.get("x", -1), e.get("y", -1))
        for code, other in (codes, codes[::-1]):
            if code != -1 and other == -1 and code in (2, 6, 18):
                shown.append(e["text"])
                break
    return shown


SHOWN = {
    4: _across, 16: _across, 11: _across, 0: _across, 1: _across,
    13: _every_entry, 10: _every_entry,
    9: _fill_in, 5: _by_length, 20: _halves,
    22: _clue_cells, 23: _clue_cells,
    14: _first_card_zone,
}
HOW = {
    _across: "tab 1 (across)", _every_entry: "the one list", _fill_in: "tab 1 (shortest)",
    _by_length: "tab 1 (shortest)", _halves: "tab 1 (shortest)", _clue_cells: "clue cells",
    _first_card_zone: "card zone 1",
}


def shown_clues(page):
    """(texts, how) of the clue texts a page shows when it opens; ([], None)
    for a kind that shows none."""
    pick = SHOWN.get(page.get("type"))
    if pick is None:
        return [], None
    return pick(page), HOW[pick]


# ---- measuring --------------------------------------------------------------

def read_back(clues, ocr_text):
    """(read, total, missed) of the clue words found in the OCR text."""
    want = clue_words(clues)
    have = collections.Counter(words_of(ocr_text))
    read, missed = 0, []
    for w in want:
        if have[w] > 0:
            have[w] -= 1
            read += 1
        else:
            missed.append(w)
    return read, len(want), missed


def render(tumar, issue, page, size, out, env):
    cmd = [tumar, "--png", issue, "--page", str(page), "--size", size, "-o", out]
    r = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if r.returncode != 0 or not os.path.exists(out):
        raise RuntimeError("%s: %s" % (" ".join(cmd), r.stderr.decode(errors="replace").strip()))


def ocr(picture, negate=False):
    """The text tesseract reads in a picture. A dark page (light text on
    dark bands) is read from its negative: the engine's own layout analysis
    expects dark text on light paper and drops light text on dark as a
    picture, which says nothing about how the page reads to a person."""
    source = picture
    if negate:
        source = picture[:-4] + "-negative.png"
        subprocess.run(["convert", picture, "-negate", source], check=True, timeout=120)
    # One thread: tesseract's threads spin while they wait for each other,
    # which on a busy machine costs minutes.
    r = subprocess.run(["tesseract", source, "-", "-l", "rus"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=300, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    if r.returncode != 0:
        raise RuntimeError("tesseract %s: %s" % (picture, r.stderr.decode(errors="replace").strip()))
    return r.stdout.decode("utf-8", errors="replace")


def sample_pages(samples, only):
    """(stem, number, page json) of every page of every sample, in order."""
    for path in sorted(os.listdir(samples)):
        if not path.endswith(".json"):
            continue
        with open(os.path.join(samples, path), encoding="utf-8") as f:
            issue = json.load(f)
        stem = "%d-%d-%d" % (issue["n1"], issue["n2"], issue["n3"])
        for i, page in enumerate(issue.get("pages", []), start=1):
            if only and "%s:%d" % (stem, i) not in only and stem not in only:
                continue
            yield stem, i, page


def measure(args, env, work):
    rows = []
    tumar = os.path.join(args.build, "tumar")
    for stem, number, page in sample_pages(args.samples, args.only):
        source = os.path.join(args.build, stem + ".tumi")
        if not os.path.exists(source):
            raise RuntimeError("%s is not built (build the target `samples`)" % source)
        # A copy without a solution beside it: the page as it opens the first time.
        issue = os.path.join(work, stem + ".tumi")
        if not os.path.exists(issue):
            shutil.copyfile(source, issue)
        clues, how = shown_clues(page)
        row = {"page": "%s:%d" % (stem, number), "type": page.get("type"), "name": page.get("name", ""),
               "shown": how, "words": len(clue_words(clues)), "sizes": {}}
        for size in args.sizes:
            if not row["words"]:
                row["sizes"][size] = None
                continue
            picture = os.path.join(args.keep or work, "%s-%d-%s.png" % (stem, number, size))
            render(tumar, issue, number, size, picture, env)
            text = ocr(picture, negate=args.theme == "dark")
            if args.keep:
                with open(picture[:-4] + ".txt", "w", encoding="utf-8") as f:
                    f.write(text)
            read, total, missed = read_back(clues, text)
            row["sizes"][size] = {"read": read, "total": total, "share": read / total, "missed": missed}
        rows.append(row)
    return rows


def report(rows, sizes, missed):
    head = ["page", "type", "name", "shown"] + sizes
    table = []
    for r in rows:
        cells = [r["page"], str(r["type"]), r["name"][:28], r["shown"] or "no clue text"]
        for s in sizes:
            m = r["sizes"].get(s)
            cells.append("-" if m is None else "%3.0f %% (%d/%d)" % (100 * m["share"], m["read"], m["total"]))
        table.append(cells)
    widths = [max(len(x) for x in col) for col in zip(head, *table)]
    line = lambda cells: "  ".join(c.ljust(w) for c, w in zip(cells, widths)).rstrip()
    print(line(head))
    for cells in table:
        print(line(cells))
    under = []
    for r in rows:
        for s in sizes:
            m = r["sizes"].get(s)
            if m is not None and m["share"] < GOAL:
                under.append((r, s, m))
    print()
    if under:
        print("under %d %%:" % round(100 * GOAL))
        for r, s, m in under:
            print("  %s (type %s) at %s: %.0f %%" % (r["page"], r["type"], s, 100 * m["share"])
                  + (" - missed: " + " ".join(m["missed"]) if missed else ""))
    else:
        print("every page with clue texts at %d %% or more" % round(100 * GOAL))
    return under


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", required=True, help="build folder with tumar and the sample issues")
    ap.add_argument("--samples", default=os.path.join(ROOT, "samples"))
    ap.add_argument("--sizes", default="1280x1024,1920x1080")
    ap.add_argument("--only", default="", help="comma-separated issues or pages: 1-1-1 or 1-1-1:2")
    ap.add_argument("--keep", help="folder to keep the pictures and the OCR texts in")
    ap.add_argument("--missed", action="store_true", help="list the words not read back")
    ap.add_argument("--json", help="write the figures to this file")
    ap.add_argument("--fail-under", type=float, help="exit 1 when a share is below this (0..1)")
    ap.add_argument("--theme", choices=sorted(THEMES), default="light",
                    help="the pages' palette (the option Theme); light by default, whatever the desktop's")
    args = ap.parse_args(argv)
    args.sizes = [s for s in args.sizes.split(",") if s]
    args.only = set(s for s in args.only.split(",") if s)
    for tool in ("tesseract", "Xvfb") + (("convert",) if args.theme == "dark" else ()):
        if not shutil.which(tool):
            print("legibility: %s is missing (scripts/setup installs it)" % tool, file=sys.stderr)
            return MISSING_TOOL
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)

    from own_display import Display
    largest = max((tuple(int(v) for v in s.split("x")) for s in args.sizes), default=(1280, 1024))
    display = Display("%dx%dx24" % largest)
    work = tempfile.mkdtemp(prefix="tumar-legibility-")
    try:
        # A data and a config folder of its own: the user's options (fonts)
        # and issues play no part, and nothing of theirs is touched.
        env = dict(os.environ, DISPLAY=display.name, HOME=work, XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"), LANG="ru_RU.UTF-8")
        env.pop("WAYLAND_DISPLAY", None)
        data = os.path.join(work, "data", "tumar")
        os.makedirs(data, mode=0o700)
        with open(os.path.join(data, "tum.ini"), "w", encoding="utf-8", newline="") as f:
            f.write("Theme = %d\r\n" % THEMES[args.theme])
        rows = measure(args, env, work)
    except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
        print("legibility: %s" % e, file=sys.stderr)
        return 1
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    if not rows:
        print("legibility: no sample page matched", file=sys.stderr)
        return 1
    report(rows, args.sizes, args.missed)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False, indent=1)
    if args.fail_under is not None and any(
            m is not None and m["share"] < args.fail_under for r in rows for m in r["sizes"].values()):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
