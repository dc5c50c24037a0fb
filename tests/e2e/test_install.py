"""The program as a reader installs it: `cmake --install` into a temporary
DESTDIR, the installed files checked by their validators, the installed
programs run with a fresh home and without the build folder; then the Debian
package built, inspected and (as root) installed, run and removed."""
import filecmp
import glob
import gzip
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

import tumar_e2e as e2e

BUILD = os.environ.get("TUMAR_BUILD_DIR", "")
CMAKE = os.environ.get("TUMAR_CMAKE", "cmake")
CPACK = os.environ.get("TUMAR_CPACK", "cpack")
PREFIX = os.environ.get("TUMAR_INSTALL_PREFIX", "/usr/local")
MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
VERSION = os.environ.get("TUMAR_VERSION", "")


def run(*args, env=None, timeout=120, check=True):
    r = subprocess.run(list(args), capture_output=True, text=True, env=env, timeout=timeout,
                       stdin=subprocess.DEVNULL)
    if check and r.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed ({r.returncode}):\n{r.stdout}\n{r.stderr}")
    return r


class Installed(e2e.UserCase):
    def setUp(self):
        super().setUp()
        self.dest = tempfile.mkdtemp(prefix="tumar-destdir-")
        run(CMAKE, "--install", BUILD, env=dict(os.environ, DESTDIR=self.dest))
        self.root = self.dest + PREFIX
        self.share = os.path.join(self.root, "share")

    def tearDown(self):
        super().tearDown()
        shutil.rmtree(self.dest, ignore_errors=True)

    def test_the_installed_files_pass_their_validators(self):
        desktop = os.path.join(self.share, "applications", "tumar.desktop")
        run("desktop-file-validate", desktop)
        with open(desktop, encoding="utf-8") as f:
            entry = f.read()
        self.assertIn("Exec=tumar %f\n", entry)
        self.assertIn("MimeType=application/x-tumar-issue;\n", entry)

        metainfo = glob.glob(os.path.join(self.share, "metainfo", "*.metainfo.xml"))
        self.assertEqual(len(metainfo), 1)
        run("appstreamcli", "validate", "--no-net", metainfo[0])
        # One version everywhere: the project's.
        releases = [r.get("version") for r in ET.parse(metainfo[0]).getroot().iter("release")]
        self.assertEqual(releases, [VERSION])

        mime = ET.parse(os.path.join(self.share, "mime", "packages", "tumar-mime.xml"))
        types = {t.get("type"): [g.get("pattern") for g in t.iter(MIME_NS + "glob")]
                 for t in mime.getroot().iter(MIME_NS + "mime-type")}
        self.assertEqual(types, {"application/x-tumar-issue": ["*.tumi"]})

        for size in (16, 32, 48, 64, 128, 256):
            icon = os.path.join(self.share, "icons", "hicolor", f"{size}x{size}", "apps", "tumar.png")
            out = run("identify", "-format", "%w %h", icon).stdout
            self.assertEqual(out, f"{size} {size}")

        for page, heading in (("tumar", "ИМЯ"), ("tumi", "NAME")):
            path = os.path.join(self.share, "man", "man1", page + ".1.gz")
            text = run("man", "-l", path, env=dict(os.environ, MANPAGER="cat", PAGER="cat",
                                                   MANWIDTH="80", LANG="ru_RU.UTF-8")).stdout
            self.assertIn(heading, text)
            self.assertIn(page + " -", text.replace("\u2010", "-"))
            with gzip.open(path, "rt", encoding="utf-8") as f:
                first = f.readline()
            self.assertTrue(first.startswith(".TH " + page.upper() + " 1"))
            self.assertIn(VERSION + '"', first)

    def test_the_installed_programs_run_from_their_prefix(self):
        tumar = os.path.join(self.root, "bin", "tumar")
        tumi = os.path.join(self.root, "bin", "tumi")
        samples = sorted(glob.glob(os.path.join(self.share, "tumar", "*.tumi")))
        self.assertTrue(samples)
        for sample in samples:
            run(tumi, "check", sample)
        usage = run(tumi, check=False)
        self.assertEqual(usage.returncode, 2)
        self.assertIn("usage: tumi build", usage.stderr)
        self.assertIn("tumar --pdf", run(tumar, "--help").stdout)
        self.assertEqual(run(tumar, "--version").stdout, f"Тумарь {VERSION}\n")

        # Started from elsewhere, as the menu does: the samples, the help book
        # and the rules come from the prefix.
        env = self.home.env(self.display)
        proc = subprocess.Popen([tumar], env=env, cwd=self.home.path, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.procs.append(proc)
        chooser = self.window(proc, "Выбор номера")
        for sample in samples:
            self.assertTrue(filecmp.cmp(self.data_file(os.path.basename(sample)), sample, shallow=False))
        self.shot("1-chooser")
        self.focus(chooser)
        frame, pages = self.open_selected_issue(proc)
        self.focus(pages)
        self.key("Escape")
        self.gone(proc, "Выбор страницы")

        self.focus(frame)
        self.key("F1")
        rules = self.window(proc, "Помощь по головоломке")
        self.shot("2-rules")
        self.focus(rules)
        self.key("Escape")
        self.gone(proc, "Помощь по головоломке")
        self.tool(frame, e2e.HELP)
        book = self.window(proc, "Тумарь:")
        self.shot("3-help-book")
        self.assertTrue(self.title(book).startswith("Тумарь: "))
        self.assertNotIn("Ошибка", e2e.window_names(self.display, proc.pid))
        self.quit(proc)


class Package(unittest.TestCase):
    def setUp(self):
        if os.environ.get("TUMAR_SANITIZE"):
            self.skipTest("a sanitizer build is not packaged")
        self.work = tempfile.mkdtemp(prefix="tumar-package-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def test_the_package_depends_on_what_it_links_and_installs(self):
        run(CPACK, "-G", "DEB", "-B", self.work, "--config", os.path.join(BUILD, "CPackConfig.cmake"),
            timeout=600)
        debs = glob.glob(os.path.join(self.work, "*.deb"))
        self.assertEqual(len(debs), 1, os.listdir(self.work))
        deb = debs[0]
        info = run("dpkg-deb", "-I", deb).stdout
        self.assertIn(f" Version: {VERSION}\n", info)
        depends = next((l for l in info.splitlines() if l.strip().startswith("Depends:")), "")
        # Found from the linked libraries; libcurl4, loaded when the site is
        # first used, is named in the package settings.
        for library in ("libwxgtk3.2-1", "libwxbase3.2-1", "libcurl4", "libsodium23", "libc6"):
            self.assertIn(library, depends)
        files = run("dpkg-deb", "-c", deb).stdout
        for path in ("./usr/bin/tumar", "./usr/bin/tumi", "./usr/share/tumar/TUM.htb",
                     "./usr/share/tumar/ContextHelp.xml", "./usr/share/applications/tumar.desktop",
                     "./usr/share/man/man1/tumar.1.gz"):
            self.assertIn(path, files)

        if os.geteuid() != 0:
            self.skipTest("installing the package needs root; built and inspected only")
        if run("dpkg-query", "-W", "-f=${Status}", "tumar", check=False).stdout.startswith("install ok"):
            self.skipTest("a tumar package is installed on this machine already; left alone")
        try:
            # Through apt, which waits for the package database while another
            # program (an upgrade, another build's install) holds it.
            run("apt-get", "install", "-y", "--no-install-recommends", "-o", "DPkg::Lock::Timeout=600",
                os.path.abspath(deb), timeout=900)
            help_text = run("/usr/bin/tumar", "--help").stdout
            self.assertIn("tumar --pdf", help_text)
            self.assertEqual(run("/usr/bin/tumi", check=False).returncode, 2)
            self.assertTrue(os.path.exists("/usr/share/tumar/1-1-1.tumi"))
        finally:
            run("apt-get", "remove", "-y", "-o", "DPkg::Lock::Timeout=600", "tumar", timeout=900, check=False)
        self.assertFalse(os.path.exists("/usr/bin/tumar"))


if __name__ == "__main__":
    unittest.main()
