"""Pictures of one sample page of every page kind, for a reviewer's eye.

For each of the 24 kinds the first page of that kind in samples/*.json (kind
16 is the crossword page of kind 4 under type 16, which no sample carries)
is drawn by `tumar --png` at each window size, empty and half solved
(`tumar-half-solve`: half of the right letters, words or pieces revealed;
letters typed where the solution is unknown), in the light and the dark
theme, and printed by `tumar --pdf`, each sheet made a picture by pdftoppm.
Every picture is drawn on an Xvfb display and in a home of its own, so that
no run sees another's options, issues or windows. The pictures and an index
(index.html, a contact sheet, and index.txt, a list) go into OUT.

    page_shots.py --build BUILD OUT [--sizes 1280x1024,1920x1080]
                  [--kinds 0,4,22] [--jobs N] [--dpi 100]

Exit code 1 when a picture cannot be made, 3 when Xvfb or pdftoppm is missing.
"""
import argparse
import concurrent.futures
import html
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

KINDS = 24
THEMES = {"light": 1, "dark": 2}  # values of the option Theme
STATES = ("empty", "half")
MISSING_TOOL = 3
DERIVED = {16: 4}  # a kind without a sample page: drawn from this kind's page


def issue_stem(issue):
    return "%d-%d-%d" % (issue["n1"], issue["n2"], issue["n3"])


def pick_pages(samples):
    """{kind: (sample json, page number from 1)} of the first page of each kind."""
    found = {}
    for path in sorted(os.listdir(samples)):
        if not path.endswith(".json"):
            continue
        with open(os.path.join(samples, path), encoding="utf-8") as f:
            issue = json.load(f)
        for i, page in enumerate(issue.get("pages", []), start=1):
            found.setdefault(page.get("type"), (issue, i))
    return found


def one_page_issue(issue, number, kind, stem):
    """A description of an issue that holds only page `number`, as `kind`."""
    page = dict(issue["pages"][number - 1], type=kind)
    n1, n2, n3 = (int(v) for v in stem.split("-"))
    return dict(issue, n1=n1, n2=n2, n3=n3, pages=[page])


def run(cmd, env=None, timeout=300):
    r = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if r.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(cmd), r.stderr.decode(errors="replace").strip()[-2000:]))
    return r


def prepare_issues(build, samples, kinds, work):
    """{kind: {state: path of its issue file}}: one issue of one page per
    kind, without a solution (empty) and with one half solved beside it."""
    pages = pick_pages(samples)
    tumi = os.path.join(build, "tumi")
    out = {}
    for kind in kinds:
        source_kind = kind if kind in pages else DERIVED.get(kind)
        if source_kind not in pages:
            raise RuntimeError("no sample page of kind %d" % kind)
        issue, number = pages[source_kind]
        stem = "90-%d-1" % kind
        description = os.path.join(work, stem + ".json")
        with open(description, "w", encoding="utf-8") as f:
            json.dump(one_page_issue(issue, number, kind, stem), f, ensure_ascii=False)
        out[kind] = {"from": "%s:%d" % (issue_stem(issue), number), "name": issue["pages"][number - 1].get("name", "")}
        for state in STATES:
            folder = os.path.join(work, "issues", state)
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, stem + ".tumi")
            run([tumi, "build", description, path])
            out[kind][state] = path
    return out


class Home:
    """A display and a home of their own for one run of the program."""

    def __init__(self, work, theme):
        from own_display import Display
        self.dir = tempfile.mkdtemp(prefix="home-", dir=work)
        data = os.path.join(self.dir, "data", "tumar")
        os.makedirs(data, mode=0o700)
        with open(os.path.join(data, "tum.ini"), "w", encoding="utf-8", newline="") as f:
            f.write("Theme = %d\r\n" % THEMES[theme])
        self.display = Display("1920x1080x24")
        self.env = dict(os.environ, DISPLAY=self.display.name, HOME=self.dir,
                        XDG_DATA_HOME=os.path.join(self.dir, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.dir, "config"), LANG="ru_RU.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)

    def close(self):
        self.display.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def half_solve(build, path, work):
    home = Home(work, "light")
    try:
        run([os.path.join(build, "tumar-half-solve"), path], env=home.env)
    finally:
        home.close()
    if not os.path.exists(path[:-5] + ".tums"):
        raise RuntimeError("%s: no solution file written" % path)


def screen_shot(build, issue, size, theme, target, work):
    home = Home(work, theme)
    try:
        run([os.path.join(build, "tumar"), "--png", issue, "--page", "1", "--size", size, "-o", target], env=home.env)
    finally:
        home.close()
    return [target]


def print_shot(build, issue, target, dpi, work):
    """The sheets of the printed page: target-1.png, target-2.png, ..."""
    folder, base = os.path.split(target)
    for old in os.listdir(folder):  # the sheets of an earlier run
        if old.startswith(base + "-") and old.endswith(".png"):
            os.remove(os.path.join(folder, old))
    home = Home(work, "light")
    try:
        pdf = os.path.join(home.dir, "page.pdf")
        run([os.path.join(build, "tumar"), "--pdf", issue, "--page", "1", "-o", pdf], env=home.env)
        run(["pdftoppm", "-r", str(dpi), "-png", pdf, target])
    finally:
        home.close()
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.startswith(base + "-") and f.endswith(".png"))


def write_index(out, kinds, issues, shots, columns):
    rel = lambda p: os.path.relpath(p, out)
    with open(os.path.join(out, "index.txt"), "w", encoding="utf-8") as f:
        for kind in kinds:
            f.write("kind %d (%s, %s)\n" % (kind, issues[kind]["from"], issues[kind]["name"]))
            for column in columns:
                for p in shots.get((kind, column), []):
                    f.write("  %-28s %s\n" % (column, rel(p)))
    rows = []
    for kind in kinds:
        cells = ["<th>%d<br><small>%s<br>%s</small></th>" % (kind, html.escape(issues[kind]["from"]),
                                                           html.escape(issues[kind]["name"]))]
        for column in columns:
            pictures = "".join('<a href="%s"><img src="%s" loading="lazy"></a>' % (html.escape(rel(p)), html.escape(rel(p)))
                               for p in shots.get((kind, column), []))
            cells.append("<td>%s</td>" % pictures)
        rows.append("<tr>%s</tr>" % "".join(cells))
    head = "".join("<th>%s</th>" % html.escape(c) for c in columns)
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Pages of every kind</title>"
                "<style>img{height:160px;margin:2px;border:1px solid #888}td,th{vertical-align:top;"
                "padding:4px}th{text-align:left}</style></head><body><table><tr><th>kind</th>%s</tr>%s"
                "</table></body></html>\n" % (head, "".join(rows)))


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", required=True, help="build folder with tumar, tumar-half-solve and tumi")
    ap.add_argument("out", help="folder for the pictures and the index")
    ap.add_argument("--samples", default=os.path.join(ROOT, "samples"))
    ap.add_argument("--sizes", default="1280x1024,1920x1080")
    ap.add_argument("--kinds", default="", help="comma-separated kinds (default: all 24)")
    ap.add_argument("--jobs", type=int, default=max(1, min(6, os.cpu_count() or 1)))
    ap.add_argument("--dpi", type=int, default=100, help="resolution of the print pictures")
    args = ap.parse_args(argv)
    for tool in ("Xvfb", "pdftoppm"):
        if not shutil.which(tool):
            print("page-shots: %s is missing (scripts/setup installs it)" % tool, file=sys.stderr)
            return MISSING_TOOL
    kinds = [int(k) for k in args.kinds.split(",") if k] or list(range(KINDS))
    sizes = [s for s in args.sizes.split(",") if s]
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tumar-page-shots-")
    shots = {}
    try:
        issues = prepare_issues(args.build, args.samples, kinds, work)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for f in [pool.submit(half_solve, args.build, issues[k]["half"], work) for k in kinds]:
                f.result()
            jobs = {}
            for kind in kinds:
                for state in STATES:
                    for theme in THEMES:
                        for size in sizes:
                            column = "%s %s %s" % (size, state, theme)
                            target = os.path.join(args.out, "kind%02d-%s-%s-%s.png" % (kind, size, state, theme))
                            jobs[(kind, column)] = pool.submit(screen_shot, args.build, issues[kind][state], size,
                                                               theme, target, work)
                    column = "print %s" % state
                    target = os.path.join(args.out, "kind%02d-print-%s" % (kind, state))
                    jobs[(kind, column)] = pool.submit(print_shot, args.build, issues[kind][state], target,
                                                       args.dpi, work)
            for key, f in jobs.items():
                shots[key] = f.result()
    except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
        print("page-shots: %s" % e, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    columns = ["%s %s %s" % (size, state, theme) for state in STATES for theme in THEMES for size in sizes]
    columns += ["print %s" % state for state in STATES]
    write_index(args.out, kinds, issues, shots, columns)
    print("page-shots: %d pictures of %d kinds in %s (index.html, index.txt)"
          % (sum(len(v) for v in shots.values()), len(kinds), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
