"""Printing and export of pages: every page of every sample issue printed to
PDF by `tumar --pdf` (texts found by pdftotext, pictures kept as artefacts),
`tumar --png` against what the canvas shows, the command line's errors, and
the print tool's dialog cancelled in the running program."""
import glob
import json
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

import tumar_e2e as e2e

BUILD_DIR = os.path.dirname(os.path.abspath(e2e.TUMAR)) if e2e.TUMAR else ""
TOOL_BAR_WIDTH = 42  # the canvas starts right of the vertical tool bar


def samples():
    """(source description, built issue file) of every sample issue."""
    out = []
    for source in sorted(glob.glob(os.path.join(e2e.SOURCE_DIR, "samples", "*.json"))):
        with open(source, encoding="utf-8") as f:
            issue = json.load(f)
        built = os.path.join(BUILD_DIR, f"{issue['n1']}-{issue['n2']}-{issue['n3']}.tumi")
        out.append((issue, built))
    return out


def solution_cells(page):
    """{(x, y): letter} of a page's answers: its "solution" rows, else the
    answers of its entries (dir 1 across)."""
    cells = {}
    if "solution" in page:
        for y, row in enumerate(page["solution"]):
            for x, ch in enumerate(row):
                if "а" <= ch <= "я":
                    cells[(x, y)] = ch
        return cells
    for e in page["entries"]:
        for i, ch in enumerate(e["answer"]):
            across = e.get("dir", 1) == 1
            cells[(e["x"] + (i if across else 0), e["y"] + (0 if across else i))] = ch
    return cells


# Pages whose words go into the grid whole, placed from the panel: their
# saved letters are placements (fill-ins 9 and 5, half-letter pairs 20).
# A tetromino page (7) prints its grid with the given word only.
PLACING_TYPES = (5, 9, 20)
# Pages whose letters are never typed one by one into the grid (words
# placed along lines or by crossings, anagram words, pieces and snakes,
# tetrominoes): letter moves saved for them print nothing new.
WHOLE_WORD_TYPES = (0, 1, 7, 8, 13, 17, 19, 21)


def placement_moves(page, share):
    """Every `share`-th word of a placing page placed at its own slot: the
    entry made current, its letters typed (9) or picked (20), then placed."""
    def letter_byte(ch):
        return ch.encode("cp1251")[0]
    moves = b""
    current = (0x00, 0xFF)
    for i, e in enumerate(page["entries"]):
        if e.get("fixed", 0) == 1 or i % share:
            continue
        moves += bytes([0, 0, 0, 0, 0]) + bytes([2, current[0], current[1], 0, i])
        current = (0, i)
        if page["type"] == 9:
            across = e.get("dir", 1) == 1
            for k in range(len(e["answer"])):
                x, y = e["x"] + (k if across else 0), e["y"] + (0 if across else k)
                moves += bytes([3, k, ord("+"), letter_byte(page["solution"][y][x]), 0])
        elif page["type"] == 20:
            word = page["picks"][e["text"]]
            first, second = e["text"].split(" ")
            half = len(word) // 2
            picks, start = [], 0
            for ch in word[:half]:
                start = first.index(ch, start) + 1
                picks.append(start - 1)
            start = 0
            for ch in word[half + 1:]:
                start = second.index(ch, start) + 1
                picks.append(len(first) + start)
            for k in picks:
                ch = e["text"][k]
                moves += bytes([3, k, letter_byte(ch), letter_byte(ch.upper()), 0])
        moves += bytes([4, e["x"] & 0xFF, e["y"] & 0xFF, e["x"] & 0xFF, e["y"] & 0xFF])
    return moves
def to_fill(page, x, y, letter):
    """Whether the player types this letter: an empty cell of the page's grid;
    on the pages whose grid holds the whole solution, a consonant (vowels
    given, type 2) or any letter outside the given words (neighbour letters,
    type 6)."""
    if page["type"] == 2:
        return letter not in "аеиоуыэюя"
    if page["type"] == 6:
        for e in page.get("entries", []):
            across = e.get("dir", 1) == 1
            for i in range(len(e["answer"])):
                if (e["x"] + (i if across else 0), e["y"] + (0 if across else i)) == (x, y):
                    return False
        return True
    return page["grid"][y][x] == "+"


def solution_file(issue, share=2):
    """A solution file in which every `share`-th answer letter of every page
    is typed in (grid-letter moves, one group each), or every `share`-th
    word placed on the pages that place words whole."""
    def letter_byte(ch):
        return ch.encode("cp1251")[0]
    out = struct.pack("<i", len(issue["pages"]))
    for page in issue["pages"]:
        grid = page["grid"]
        if page["type"] in PLACING_TYPES:
            moves = placement_moves(page, share)
            out += struct.pack("<i", len(moves) // 5) + moves
            continue
        moves = b""
        for n, ((x, y), ch) in enumerate(sorted(solution_cells(page).items())):
            if n % share or not to_fill(page, x, y, ch):
                continue  # given letters stay as they are
            moves += bytes([0, 0, 0, 0, 0]) + bytes([1, x, y, ord("+"), letter_byte(ch)])
        out += struct.pack("<i", len(moves) // 5) + moves
    return out + struct.pack("<i", 0)


def inked_pixels(png):
    """Pixels with ink on them: letters print grey, lines and numbers black."""
    shot = e2e.Shot(png)
    return sum(1 for i in range(0, len(shot.pixels), 3) if shot.pixels[i] < 200)


class Export(unittest.TestCase):
    def setUp(self):
        self.display = e2e.Display()
        self.home = e2e.Home()
        self.work = tempfile.mkdtemp(prefix="tumar-export-")

    def tearDown(self):
        self.display.close()
        self.home.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def tumar(self, *args):
        return subprocess.run([e2e.TUMAR, *args], env=self.home.env(self.display), capture_output=True,
                              text=True, timeout=120, stdin=subprocess.DEVNULL)

    def artefact(self, name):
        folder = os.path.join(e2e.ARTIFACTS or self.work, "print")
        os.makedirs(folder, exist_ok=True)
        return os.path.join(folder, name)

    def test_every_sample_page_to_pdf_with_its_texts_and_saved_letters(self):
        found = samples()
        self.assertTrue(found)
        for issue, built in found:
            stem = os.path.basename(built)[:-5]
            self.assertTrue(os.path.exists(built), built)
            blank = os.path.join(self.work, "blank", stem + ".tumi")
            solved = os.path.join(self.work, "solved", stem + ".tumi")
            for path in (blank, solved):
                os.makedirs(os.path.dirname(path), exist_ok=True)
                shutil.copy(built, path)
            saved = solution_file(issue)
            with open(solved[:-1] + "s", "wb") as f:
                f.write(saved)

            # All pages in one file: each page starts on a sheet of its own.
            whole = os.path.join(self.work, stem + "-all.pdf")
            r = self.tumar("--pdf", solved, "-o", whole)
            self.assertEqual(r.returncode, 0, r.stderr)
            info = subprocess.run(["pdfinfo", whole], capture_output=True, text=True).stdout
            self.assertIn("Title:           Тумарь", info)
            self.assertIn("A4", info)
            pages_in_pdf = int(next(l for l in info.splitlines() if l.startswith("Pages:")).split()[1])
            self.assertGreaterEqual(pages_in_pdf, len(issue["pages"]))

            for n, page in enumerate(issue["pages"], start=1):
                with self.subTest(issue=stem, page=n, type=page["type"]):
                    pdfs = {}
                    for kind, path in (("blank", blank), ("solved", solved)):
                        pdfs[kind] = os.path.join(self.work, f"{stem}-p{n}-{kind}.pdf")
                        r = self.tumar("--pdf", path, "--page", str(n), "-o", pdfs[kind])
                        self.assertEqual(r.returncode, 0, r.stderr)
                    text = subprocess.run(["pdftotext", "-enc", "UTF-8", "-layout", pdfs["solved"], "-"],
                                          capture_output=True, text=True).stdout
                    words = " ".join(text.split())
                    # Pages with numbered lists print their clue texts as text.
                    if page["type"] in (4, 16, 8, 12, 11, 15, 17, 19):
                        self.assertIn("ПО ГОРИЗОНТАЛИ:", words)
                    if page["type"] in (4, 16):
                        for e in page["entries"]:
                            clue = " ".join(e["text"].split(" ", 1)[1].split())
                            self.assertIn(clue, words)
                    if page["type"] == 11:  # three boxes of two words a clue
                        for e in page["entries"]:
                            for word in e["text"].split()[1:]:
                                self.assertIn(word, words.split())
                    # Pictures of every sheet, kept; the saved letters darken the grid.
                    ink = {}
                    for kind, pdf in pdfs.items():
                        prefix = self.artefact(f"{stem}-page{n}-{kind}")
                        for old in glob.glob(prefix + "-*.png"):
                            os.remove(old)
                        subprocess.run(["pdftoppm", "-r", "75", "-png", pdf, prefix], check=True, timeout=120)
                        sheets = sorted(glob.glob(prefix + "-*.png"))
                        self.assertTrue(sheets)
                        ink[kind] = inked_pixels(sheets[0])
                    if page["type"] == 2:
                        # A typed consonant leaves its row's list for the grid.
                        self.assertGreater(abs(ink["solved"] - ink["blank"]), 50, "saved letters printed")
                    elif page["type"] not in WHOLE_WORD_TYPES:
                        self.assertGreater(ink["solved"], ink["blank"] + 50, "saved letters on the printed grid")
            # The solution file is read, never written.
            with open(solved[:-1] + "s", "rb") as f:
                self.assertEqual(f.read(), saved)
            self.assertFalse(os.path.exists(os.path.join(self.home.data, os.path.basename(solved[:-1] + "s"))))

    def test_errors_are_told_and_give_a_non_zero_exit(self):
        issue, built = samples()[0]
        stem = os.path.basename(built)
        good = os.path.join(self.work, stem)
        shutil.copy(built, good)
        damaged = os.path.join(self.work, "7-7-7.tumi")
        with open(built, "rb") as f:
            data = f.read()
        with open(damaged, "wb") as f:
            f.write(data[: len(data) // 2] + bytes(64))
        wrong_kind = os.path.join(self.work, "notes.txt")
        with open(wrong_kind, "w") as f:
            f.write("просто текст")
        # A page of a type the program does not know.
        strange = dict(issue, n1=8, n2=8, n3=8)
        strange["pages"] = [dict(issue["pages"][0], type=24)]
        source = os.path.join(self.work, "strange.json")
        with open(source, "w", encoding="utf-8") as f:
            json.dump(strange, f, ensure_ascii=False)
        unknown_page = os.path.join(self.work, "8-8-8.tumi")
        self.assertEqual(e2e.tumi("build", source, unknown_page).returncode, 0)
        # An issue without a single page.
        with open(source, "w", encoding="utf-8") as f:
            json.dump(dict(issue, n1=6, n2=6, n3=6, pages=[]), f, ensure_ascii=False)
        no_pages = os.path.join(self.work, "6-6-6.tumi")
        self.assertEqual(e2e.tumi("build", source, no_pages).returncode, 0)
        out = os.path.join(self.work, "out.pdf")
        pages = len(issue["pages"])
        cases = [
            (("--pdf", os.path.join(self.work, "9-9-9.tumi"), "-o", out), 1, "Нет такого файла"),
            (("--pdf", damaged, "-o", out), 1, "повреждён"),
            (("--pdf", wrong_kind, "-o", out), 1, "Неизвестный тип файла"),
            (("--pdf", unknown_page, "-o", out), 1, "головоломка такого вида, которого эта версия программы не знает"),
            (("--png", unknown_page, "--page", "1", "-o", out), 1,
             "головоломка такого вида, которого эта версия программы не знает"),
            (("--pdf", no_pages, "-o", out), 1, "это номер такого вида, которого эта версия программы не знает"),
            (("--pdf", good, "--page", str(pages + 1), "-o", out), 1, f"страницы {pages + 1} нет"),
            (("--png", good, "--page", str(pages + 1), "-o", out), 1, f"страницы {pages + 1} нет"),
            (("--pdf", good, "--page", "0", "-o", out), 2, "номер страницы"),
            (("--png", good, "-o", out), 2, "--page"),
            (("--png", good, "--page", "1", "--size", "12x", "-o", out), 2, "размер"),
            (("--pdf", good), 2, "-o"),
            (("--pdf", good, "-o", os.path.join(self.work, "no-such-folder", "out.pdf")), 1,
             "Не могу записать файл"),
        ]
        for args, code, message in cases:
            with self.subTest(args=args):
                r = self.tumar(*args)
                self.assertEqual(r.returncode, code, r.stderr)
                self.assertIn(message, r.stderr)
                self.assertFalse(os.path.exists(out))
        r = self.tumar("--help")
        self.assertEqual(r.returncode, 0)
        for part in ("--pdf", "--png", "--page", "--size", "-o"):
            self.assertIn(part, r.stdout)
        # Nothing was imported into the data folder.
        imported = glob.glob(os.path.join(self.home.data, "*.tumi"))
        self.assertNotIn(os.path.join(self.home.data, "7-7-7.tumi"), imported)

    def files_of(self, *folders):
        """{path: bytes} of every file in the folders (links read through)."""
        out = {}
        for folder in folders:
            for name in sorted(os.listdir(folder)):
                path = os.path.join(folder, name)
                if os.path.isfile(path):
                    with open(path, "rb") as f:
                        out[path] = f.read()
        return out

    def test_an_output_over_the_users_own_files_is_refused(self):
        issue, built = samples()[0]
        stem = os.path.basename(built)[: -len(".tumi")]
        good = os.path.join(self.work, stem + ".tumi")
        shutil.copy(built, good)
        solution = os.path.join(self.work, stem + ".tums")
        with open(solution, "wb") as f:
            f.write(solution_file(issue))
        os.makedirs(self.home.data)
        data = self.home.data
        for name in ("9-9-9.tumi", "9-9-9.tums", "tum.ini", "solution.sav"):
            with open(os.path.join(data, name), "wb") as f:
                f.write(b"kept " + name.encode())
        os.symlink(solution, os.path.join(self.work, "link.pdf"))
        os.link(good, os.path.join(self.work, "hard.png"))
        os.mkdir(os.path.join(self.work, "sub"))
        fresh = os.path.join(self.work, "fresh")
        os.mkdir(fresh)
        fresh_issue = os.path.join(fresh, stem + ".tumi")
        shutil.copy(built, fresh_issue)
        before = self.files_of(self.work, data, fresh)
        cases = [
            (good, solution, "файл решения номера"),
            (good, os.path.join(self.work, "sub", "..", stem + ".tums"), "файл решения номера"),
            (good, os.path.join(self.work, "link.pdf"), "файл решения номера"),
            (good, good, "сам номер"),
            (good, os.path.join(self.work, "hard.png"), "сам номер"),
            # The solution file the issue will have, not written yet.
            (fresh_issue, os.path.join(fresh, stem + ".tums"), "файл решения номера"),
            (good, os.path.join(data, "9-9-9.tumi"), "номер газеты в папке данных"),
            (good, os.path.join(data, "9-9-9.tums"), "файл решения в папке данных"),
            (good, os.path.join(data, "1-2-3.TUMS"), "файл решения в папке данных"),
            (good, os.path.join(data, "tum.ini"), "файл настроек"),
            (good, os.path.join(data, "solution.sav"), "список решенных номеров"),
        ]
        for source, out, reason in cases:
            for kind in ("--pdf", "--png"):
                with self.subTest(kind=kind, out=out):
                    r = self.tumar(kind, source, "--page", "1", "-o", out)
                    self.assertEqual(r.returncode, 1, r.stderr)
                    self.assertIn("не перезаписан", r.stderr)
                    self.assertIn(reason, r.stderr)
                    self.assertEqual(self.files_of(self.work, data, fresh), before)
        # Beside them, an output of its own name is written.
        r = self.tumar("--pdf", good, "--page", "1", "-o", os.path.join(data, "page.pdf"))
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_what_stands_in_place_of_a_file_is_named(self):
        _, built = samples()[0]
        good = os.path.join(self.work, os.path.basename(built))
        shutil.copy(built, good)
        pipe = os.path.join(self.work, "9-9-9.tumi")
        os.mkfifo(pipe)
        folder = os.path.join(self.work, "8-8-8.tumi")
        os.mkdir(folder)
        out = os.path.join(self.work, "out.pdf")
        cases = [
            (("--pdf", pipe, "-o", out), pipe + " — именованный канал, а не файл номера"),
            (("--pdf", "/dev/zero", "-o", out), "/dev/zero — устройство, а не файл номера"),
            (("--png", "/etc", "--page", "1", "-o", out), "/etc — папка, а не файл номера"),
            (("--pdf", folder, "-o", out), folder + " — папка, а не файл номера"),
            (("--pdf", good, "--page", "1", "-o", "/dev/full"),
             "Не могу записать файл /dev/full: это устройство, а не обычный файл"),
            (("--png", good, "--page", "1", "-o", folder),
             f"Не могу записать файл {folder}: это папка, а не обычный файл"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = self.tumar(*args)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn(message, r.stderr)
                self.assertNotIn("Нет такого файла", r.stderr)
                self.assertFalse(os.path.exists(out))
        self.assertEqual(os.listdir(folder), [])


class PrintInTheProgram(e2e.UserCase):
    def open_crossword(self):
        proc = self.launch()
        self.focus(self.window(proc, "Выбор номера"))
        frame, pages = self.open_selected_issue(proc)
        self.choose_page(pages, 0)
        self.gone(proc, "Выбор страницы")
        self.grid("0-crossword", 13, 13)
        # The pointer away from the page, and the page drawn without it.
        x, y, _, h = e2e.geometry(self.display, frame)
        xdotool_move = ["mousemove", str(x + e2e.TOOL_X), str(y + h - 10)]
        e2e.xdotool(self.display, *xdotool_move)
        self.settled(frame)
        return proc, frame

    def canvas_of(self, shot):
        return shot.region(TOOL_BAR_WIDTH, e2e.MENU_BAR_HEIGHT, shot.width - TOOL_BAR_WIDTH,
                           shot.height - e2e.MENU_BAR_HEIGHT - e2e.STATUS_BAR_HEIGHT)

    def test_png_export_equals_the_canvas(self):
        proc, frame = self.open_crossword()
        shot = self.shot("1-canvas")
        width, height = shot.width - TOOL_BAR_WIDTH, shot.height - e2e.MENU_BAR_HEIGHT - e2e.STATUS_BAR_HEIGHT
        out = os.path.join(self.home.path, "page.png")
        # Beside the running copy, from the data folder's issue and solution.
        r = subprocess.run([e2e.TUMAR, "--png", self.data_file("1-1-1.tumi"), "--page", "1", "--size",
                            f"{width}x{height}", "-o", out], env=self.home.env(self.display),
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        exported = e2e.Shot(out)
        self.assertEqual((exported.width, exported.height), (width, height))
        if e2e.ARTIFACTS:
            os.makedirs(os.path.join(e2e.ARTIFACTS, "print"), exist_ok=True)
            shutil.copy(out, os.path.join(e2e.ARTIFACTS, "print", "png-export-page1.png"))
        differing = sum(1 for a, b in zip(self.canvas_of(shot), exported.region(0, 0, width, height)) if a != b)
        self.assertEqual(differing, 0)
        self.quit(proc)

    def test_print_tool_opens_the_dialog_and_cancel_prints_nothing(self):
        proc, frame = self.open_crossword()
        before = self.eventually("2-before", lambda s: e2e.tool_enabled(s, e2e.PRINT), "the print tool enabled")
        self.focus(frame)
        self.key("ctrl+p")
        dialog = self.window(proc, "Печать")
        self.shot("3-dialog")
        self.focus(dialog)
        self.key("Escape")
        self.gone(proc, "Печать")
        after = self.eventually("4-after", lambda s: self.canvas_of(s) == self.canvas_of(before),
                                "the page as it was")
        self.assertTrue(e2e.tool_enabled(after, e2e.PRINT))
        # The tool opens it again, and its Cancel button closes it.
        self.tool(frame, e2e.PRINT)
        dialog = self.window(proc, "Печать")
        x, y, w, h = e2e.geometry(self.display, dialog)
        shot = self.shot("5-dialog-again")
        self.focus(dialog)
        self.key("Escape")
        self.gone(proc, "Печать")
        # No file printed anywhere in the home, no message box.
        printed = [os.path.join(d, f) for d, _, fs in os.walk(self.home.path) for f in fs
                   if f.endswith((".pdf", ".ps", ".svg"))]
        self.assertEqual(printed, [])
        self.assertEqual([n for n in e2e.window_names(self.display, proc.pid) if n != self.title(frame)], [])
        self.quit(proc)

    def test_print_to_file_through_the_dialog(self):
        """The system dialog's "Print to File" (no printer daemon needed):
        the page reaches paper as the export prints it, and the screen
        stays as it was."""
        # The dialog offers a file in the program's working folder.
        here = os.getcwd()
        os.chdir(self.home.path)
        try:
            proc, frame = self.open_crossword()
        finally:
            os.chdir(here)
        before = self.shot("1-before")
        self.focus(frame)
        self.key("ctrl+p")
        dialog = self.window(proc, "Печать")
        x, y, _, _ = e2e.geometry(self.display, dialog)
        shown = self.settled(dialog)
        self.click(x + 100, y + 82)  # the first printer of the list: "Печатать в файл"
        self.settled(dialog, before=shown)
        self.shot("2-print-to-file")
        x, y, w, h = e2e.geometry(self.display, dialog)
        self.click(x + w - 50, y + h - 28)  # "Печать"

        def printed():
            found = [os.path.join(d, f) for d, _, fs in os.walk(self.home.path) for f in fs
                     if f.endswith(".pdf")]
            return found if found and os.path.getsize(found[0]) > 0 else None
        files = e2e.wait_until(printed, 60, "the printed file")
        self.gone(proc, "Печать")
        # The file is complete once the job ends: then it reads as a PDF.
        e2e.wait_until(lambda: subprocess.run(["pdfinfo", files[0]], capture_output=True).returncode == 0,
                       60, "the printed file to be complete")
        self.assertEqual(len(files), 1, files)
        info = subprocess.run(["pdfinfo", files[0]], capture_output=True, text=True).stdout
        self.assertEqual(info.split("Pages:", 1)[1].split()[0], "1", info)
        text = " ".join(subprocess.run(["pdftotext", "-enc", "UTF-8", files[0], "-"], capture_output=True,
                                       text=True).stdout.split())
        self.assertIn("ПО ГОРИЗОНТАЛИ:", text)
        self.assertIn("Высокая обувь с голенищем", text)
        prefix = os.path.join(e2e.ARTIFACTS or self.home.path, "print", "dialog-print-to-file")
        os.makedirs(os.path.dirname(prefix), exist_ok=True)
        subprocess.run(["pdftoppm", "-r", "75", "-png", files[0], prefix], check=True, timeout=60)
        self.eventually("3-after", lambda s: self.canvas_of(s) == self.canvas_of(before), "the page as it was")
        self.assertEqual([n for n in e2e.window_names(self.display, proc.pid) if n != self.title(frame)], [])
        self.quit(proc)


if __name__ == "__main__":
    unittest.main()
