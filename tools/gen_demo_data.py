#!/usr/bin/env python3
"""Writes the demo data folder and the application library.

The real art, levels and sounds of the game are not available, so the build
makes stand-ins that carry every name the code relies on. Output is fully
deterministic: the same sources always give byte-identical files.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demodata import registry  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the application folder")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(os.path.join(out, "data", "m1a"), exist_ok=True)
    for name, step in registry.steps():
        step(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
