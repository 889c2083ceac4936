#!/usr/bin/env python3
"""Runs the demo-data generator twice into fresh folders and compares every
file byte for byte; any difference, missing or extra file fails."""
import filecmp
import os
import subprocess
import sys
import tempfile


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def main():
    generator = sys.argv[1]
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        for out in (first, second):
            subprocess.run([sys.executable, generator, "--out", out], check=True)
        a, b = files_under(first), files_under(second)
        if a != b:
            print("different file sets:", sorted(a ^ b)[:20])
            return 1
        if not a:
            print("the generator wrote nothing")
            return 1
        differing = [p for p in sorted(a) if not filecmp.cmp(os.path.join(first, p), os.path.join(second, p),
                                                             shallow=False)]
        if differing:
            print("files differ between runs:", differing[:20])
            return 1
        print("%d files, identical on both runs" % len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main())
