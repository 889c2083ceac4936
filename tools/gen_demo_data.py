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

from demodata import art, registry  # noqa: E402


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the application folder")
    parser.add_argument("--label-names", action="store_true",
                        help="print symbol, instance and frame-label names on the art (to check the art contract)")
    parser.add_argument("--skip", action="append", default=[], metavar="STEP",
                        help="leave out a step of demodata/registry.py (repeatable), e.g. sounds")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(os.path.join(out, "data", "m1a"), exist_ok=True)
    art.set_label_names(args.label_names)
    for name, step in registry.steps():
        if name not in args.skip:
            step(out)
    art.write_text_list(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
