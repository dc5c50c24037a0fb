"""Helpers for end-to-end tests that drive the real program under Xvfb.

Each test gets its own home folder (HOME and the XDG folders point into it) and
its own X display, so tests can run side by side.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

TUMAR = os.environ.get("TUMAR_BIN", "")
ARTIFACTS = os.environ.get("TUMAR_ARTIFACTS", "")


class Display:
    """A private Xvfb display."""

    def __init__(self, size="1280x1024x24"):
        self.proc = None
        for n in range(90, 190):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", size, "-nolisten", "tcp"],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    break
                if proc.poll() is not None:
                    break
                time.sleep(0.05)
            if proc.poll() is None:
                self.proc, self.name = proc, f":{n}"
                return
        raise RuntimeError("no free X display")

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(10)


class Home:
    """A temporary home folder with the XDG folders inside it."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="tumar-e2e-")
        self.data = os.path.join(self.path, "data", "tumar")
        self.config = os.path.join(self.path, "config", "tumar")
        self.runtime = os.path.join(self.path, "run")
        os.makedirs(self.runtime, mode=0o700)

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


def wait_window(display, pid, name=None, timeout=30):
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


def start(home, display, *args):
    return subprocess.Popen([TUMAR, *args], env=home.env(display), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def stop(proc, timeout=20):
    """Asks the program to end the way a logout does; returns its exit code."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        return proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        raise
