#!/usr/bin/env python3
"""Checks that the source rooms include only what the layering allows.

Each room (a top-level folder) names the rooms whose headers it may include
with #include "room/...". Rooms that must build without the GUI toolkit may
include only the toolkit's base headers. No two units (a header and its .cpp)
use each other, directly or around a longer cycle. The rooms under the
engine keep no callable given to them from above (a hook would be a call
back up the layers that no include shows): in their headers a std::function
is only ever a parameter passed by const reference for the call. Exits 1 and lists every
offending line or cycle otherwise.
"""
import pathlib
import re
import sys

# room -> rooms it may include (itself always allowed).
MAY_INCLUDE = {
    "platform": set(),
    "options": {"platform"},
    "issue": {"platform"},
    "engine": {"platform", "options", "issue"},
    "widgets": {"platform"},
    "site": {"platform", "options", "issue", "engine", "widgets"},
    "puzzles": {"platform", "options", "issue", "engine"},
    "app": {"platform", "options", "issue", "engine", "widgets", "site", "puzzles"},
    "tools": {"platform", "issue", "engine"},
}

# Rooms that may include only one folder of a room they may include: the
# issue checker judges pages by the rules library, never by the engine's
# drawing.
ONLY_FOLDER = {("tools", "engine"): "engine/rules"}

# Rooms (or single folders below a room) that must not need a display.
NO_GUI = ["platform", "options", "issue", "engine/rules"]

# Folders below a room that may include nothing else of their own room but
# themselves: the rules library is linked without the engine's drawing.
SEALED = ["engine/rules"]

# Rooms that may not keep a callable installed by a room above them.
HOOKLESS = ["issue", "options"]
PER_CALL_FUNCTION = re.compile(r"const\s+std::function<.*>\s*&")

# wx headers that belong to the base library (no GUI).
WX_BASE = {
    "wx/string.h", "wx/filename.h", "wx/filefn.h", "wx/xml/xml.h", "wx/utils.h",
    "wx/stdpaths.h", "wx/snglinst.h", "wx/dir.h", "wx/debug.h", "wx/datetime.h",
    "wx/app.h", "wx/log.h", "wx/mstream.h", "wx/zstream.h", "wx/tokenzr.h",
    "wx/arrstr.h", "wx/buffer.h", "wx/file.h", "wx/ffile.h", "wx/wfstream.h",
    "wx/stream.h", "wx/textfile.h", "wx/txtstrm.h", "wx/strconv.h", "wx/regex.h",
    "wx/hashmap.h", "wx/intl.h", "wx/uri.h", "wx/init.h", "wx/defs.h",
    "wx/weakref.h", "wx/event.h", "wx/timer.h", "wx/thread.h", "wx/crt.h",
    "wx/wxcrt.h", "wx/chartype.h", "wx/translation.h", "wx/stopwatch.h",
}

QUOTED = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]*)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<(wx/[^>]+)>')


def main(root):
    root = pathlib.Path(root)
    faults = []
    uses = {}  # unit ("issue/tumDo") -> units it includes
    for room, allowed in MAY_INCLUDE.items():
        for path in sorted((root / room).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root).as_posix()
            no_gui = any(rel.startswith(r + "/") for r in NO_GUI)
            unit = rel.rsplit(".", 1)[0]
            used = uses.setdefault(unit, set())
            sealed = [r for r in SEALED if rel.startswith(r + "/")]
            hookless = room in HOOKLESS and path.suffix == ".h"
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = QUOTED.match(line)
                if m and (root / (m.group(1) + "/" + m.group(2))).exists():
                    target = (m.group(1) + "/" + m.group(2)).rsplit(".", 1)[0]
                    if target != unit:
                        used.add(target)
                if m and m.group(1) in MAY_INCLUDE and m.group(1) != room \
                        and m.group(1) not in allowed:
                    faults.append(f"{rel}:{number}: {room}/ may not include {m.group(1)}/: {line.strip()}")
                only = ONLY_FOLDER.get((room, m.group(1))) if m else None
                if only and not (m.group(1) + "/" + m.group(2)).startswith(only + "/"):
                    faults.append(f"{rel}:{number}: {room}/ may include only {only}/ of {m.group(1)}/: "
                                  f"{line.strip()}")
                if m and sealed and m.group(1) == room \
                        and not (m.group(1) + "/" + m.group(2)).startswith(sealed[0] + "/"):
                    faults.append(f"{rel}:{number}: {sealed[0]}/ may not include the rest of {room}/: "
                                  f"{line.strip()}")
                if hookless and "std::function" in line and not PER_CALL_FUNCTION.search(line):
                    faults.append(f"{rel}:{number}: {room}/ keeps no callable from above (a hook): {line.strip()}")
                m = ANGLED.match(line)
                if m and no_gui and m.group(1) not in WX_BASE:
                    faults.append(f"{rel}:{number}: a GUI header in a room without the GUI: {line.strip()}")
    faults += [f"include cycle: {' -> '.join(c)}" for c in cycles(uses)]
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layering faults")
    return 1 if faults else 0


def cycles(uses):
    """One cycle for each strongly connected group of units that use each other."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(u):
        index[u] = low[u] = len(index)
        stack.append(u)
        on_stack.add(u)
        for v in sorted(uses.get(u, ())):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on_stack:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            group = []
            while True:
                v = stack.pop()
                on_stack.discard(v)
                group.append(v)
                if v == u:
                    break
            if len(group) > 1:
                found.append(sorted(group) + [sorted(group)[0]])

    for u in sorted(uses):
        if u not in index:
            visit(u)
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]))
