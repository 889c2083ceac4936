#!/usr/bin/env python3
"""Runs a bench several times and keeps the median of each figure.

Times on a shared machine swing by a third or more from run to run; the goals
are held against the median of five runs. Each run saves its figures
(`--save`), and the medians are written in the same `key value` form, so they
can be given back to a bench as `--before FILE`:

    bench/median_of_runs.py --runs 5 --save /tmp/frame-median.txt -- \
        build-rel/bench/frame_bench --scene level18
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile


def read_figures(path):
    figures = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) != 2:
                continue
            try:
                figures[fields[0]] = float(fields[1])
            except ValueError:
                continue
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--save", help="where the medians go (key value lines)")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- then the bench and its options")
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command or args.runs < 1:
        parser.error("give a bench to run after --, and at least one run")

    runs = []
    with tempfile.TemporaryDirectory() as folder:
        for i in range(args.runs):
            saved = os.path.join(folder, f"run{i}.txt")
            done = subprocess.run(command + ["--save", saved], stdout=subprocess.DEVNULL)
            if done.returncode != 0 or not os.path.exists(saved):
                print(f"run {i + 1} failed (exit {done.returncode})", file=sys.stderr)
                return 1
            runs.append(read_figures(saved))

    keys = sorted(set().union(*runs))
    medians = {k: statistics.median(r[k] for r in runs if k in r) for k in keys}
    for k in keys:
        values = " ".join(f"{r[k]:9.3f}" if k in r else f"{'-':>9}" for r in runs)
        print(f"{k:40s} {medians[k]:10.3f}   ({values})")
    if args.save:
        with open(args.save, "w", encoding="utf-8") as out:
            for k in keys:
                out.write(f"{k} {medians[k]}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
