#!/usr/bin/env python3
"""Two or more builds of the program measured turn about in one run, from
outside the window as bench_outside.py does: start-up to the frame and to the
issue chooser beside sgt-net, RSS at start, and the page chooser's click to
the painted page. On a busy machine the figures of separate runs drift by
more than a change gains; taken turn about they compare.

Run on a virtual display with the driver of a build folder, e.g.:
  xvfb-run -a -s '-screen 0 1920x1080x24 -noreset' \\
    python3 bench/outside/compare_builds.py build-bench /tmp/tumar-before build-bench/tumar
Usage: compare_builds.py BUILD_DIR PROGRAM... [--starts N] [--clicks N] [--pages N]
"""
import argparse
import collections
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_outside as bo  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", help="the build folder with tumar-outside-driver and tumi")
    ap.add_argument("programs", nargs="+")
    ap.add_argument("--starts", type=int, default=10, help="starts of each program")
    ap.add_argument("--clicks", type=int, default=6, help="page chooser clicks of each program (0: none)")
    ap.add_argument("--pages", type=int, default=100, help="pages of the issue clicked in")
    args = ap.parse_args()
    run = bo.Run(args.build, argparse.Namespace(rounds=1, starts=args.starts, pages=1, verbose=False, only=[]))
    got = collections.defaultdict(list)
    try:
        for program in args.programs:  # each first start writes its files
            pid, _ = run.spawn(2, program)
            run.stop(pid)
        for _ in range(args.starts):
            for k, program in enumerate(args.programs):
                pid, maps = run.spawn(2, program)
                got[k, "frame"].append(maps[0])
                got[k, "chooser"].append(maps[1])
                run.settle(int(run.d("await", pid, "номера", 20000)[0]), 300)
                got[k, "rss"].append(int(run.d("stat", pid)[0]) / 1024)
                run.stop(pid)
            pid, maps = run.spawn(1, os.path.join(bo.PEERS, "sgt-net"))
            got["net"].append(maps[0])
            run.settle(run.d.windows(pid)[0][0], 300)
            run.stop(pid)
        if args.clicks:
            path = run.issue_file(f"chooser{args.pages}", args.pages)
            for _ in range(args.clicks):
                for k, program in enumerate(args.programs):
                    run.tumar = program
                    pid, frame, chooser = run.open_issue(path)
                    got[k, "click"].append(run.choose(pid, frame, chooser, 0))
                    run.stop(pid)
    except bo.BenchError as e:
        print(f"compare_builds: FAILED: {e}", file=sys.stderr)
        run.close()
        return 2
    run.close()
    net = statistics.median(got["net"])
    print(f"sgt-net to its window: {net:.1f} ms (median of {len(got['net'])})")
    for k, program in enumerate(args.programs):
        frame, chooser, rss = (statistics.median(got[k, what]) for what in ("frame", "chooser", "rss"))
        line = (f"{program}: frame {frame:.1f} ms ({frame / net:.2f}x), chooser {chooser:.1f} ms "
                f"({chooser / net:.2f}x), RSS {rss:.1f} MB")
        if got[k, "click"]:
            clicks = got[k, "click"]
            line += f", click -> painted ({args.pages} pages) {statistics.median(clicks):.1f} ms (p90 {bo.p90(clicks):.1f})"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
