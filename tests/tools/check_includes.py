#!/usr/bin/env python3
"""Fails when SDL, Cairo or Pango leak above the renderer: no header of the
runtime layer outside src/platform/render/, and no file of the engine or the
game, may include them, so nothing above the runtime layer ever sees them."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SRC = ROOT / "src"
FORBIDDEN = re.compile(r'^\s*#\s*include\s*[<"](SDL2?/|SDL[_.]|cairo|pango|fontconfig/|ft2build)', re.M)


def offenders():
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".hpp", ".h", ".inc", ".cpp"):
            continue
        rel = path.relative_to(SRC)
        top = rel.parts[0]
        if top == "platform":
            if path.suffix == ".cpp" or rel.parts[1] == "render":
                continue
        for match in FORBIDDEN.finditer(path.read_text(encoding="utf-8", errors="replace")):
            yield f"{rel}: {match.group(0).strip()}"


def main() -> int:
    found = list(offenders())
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) of SDL, Cairo or Pango outside the renderer's headers "
              "and the runtime layer's sources")
        return 1
    print("no SDL, Cairo or Pango include outside src/platform/render/ headers and src/platform/ sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
