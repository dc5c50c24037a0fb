"""A private Xvfb display, and a command run on one.

The X input focus and the pointer belong to one window of one program at a
time: tests that share a display take them from each other, and whether they
do depends on how the machine schedules them. So every test that shows
windows gets a display of its own:

    own_display.py COMMAND [ARGS...]

runs COMMAND with DISPLAY naming a new server and returns its exit code.
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # A test runner that kills this script on a time-out leaves no server behind.
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


class Display:
    """The server picks a free display number itself and says which once it
    accepts clients (-displayfd), so that tests and other users of Xvfb on the
    machine never race for a number. It never resets: by default the server
    starts over when its last client goes (a program killed between two
    starts), and a program connecting meanwhile is turned away."""

    def __init__(self, size="1280x1024x24", timeout=60):
        self.proc = None
        read_end, write_end = os.pipe()
        try:
            proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
                                     "-nolisten", "tcp", "-noreset"],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True,
                                    pass_fds=(write_end,), preexec_fn=_die_with_parent)
        finally:
            os.close(write_end)
        number = b""
        end = time.time() + timeout
        try:
            while not number.endswith(b"\n"):
                left = end - time.time()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    break
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(read_end)
        if not number.strip().isdigit():
            proc.kill()
            proc.wait()
            raise RuntimeError("Xvfb did not start")
        self.proc, self.name = proc, ":" + number.strip().decode()

    def close(self):
        if self.proc:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None


def main(argv):
    if not argv:
        print("usage: own_display.py COMMAND [ARGS...]", file=sys.stderr)
        return 2
    display = Display(os.environ.get("TUMAR_TEST_SCREEN", "1280x1024x24"))
    try:
        env = dict(os.environ, DISPLAY=display.name)
        env.pop("WAYLAND_DISPLAY", None)
        child = subprocess.Popen(argv, env=env)
        # A time-out of the test runner ends the test, not only this script.
        for sig in (signal.SIGTERM, signal.SIGINT):
            signal.signal(sig, lambda s, _f: child.send_signal(s))
        code = child.wait()
        return code if code >= 0 else 128 - code
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
