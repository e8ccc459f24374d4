#!/usr/bin/env python3
"""Holds every #include "..." of the repository to the layers of the build.

    tools/checks/check-layers.py [REPOSITORY]

Each folder belongs to a layer, and a layer may include only itself and the layers it lists
below. Within platform/ and text/ the same holds for their two halves: the files, code pages and
UTF-8 of the platform need none of its windows, and the text encodings none of the painter, so
the tools can link them alone. Tests, benchmarks and fuzz targets sit on top and may include
anything. Prints every include against the table and exits 1 if there is one.
"""
import re
import sys
from pathlib import Path

# Layer -> the layers its files may include (itself always allowed).
PANES = ["input", "wordlist", "entryview", "keyboard"]
ALLOWED = {
    "platform-base": [],
    "platform": ["platform-base"],
    "settings": [],
    "dict": ["platform-base"],
    "text": ["platform-base"],
    "painter": ["text", "settings", "platform", "platform-base"],
    "russian": ["dict", "text", "platform-base"],
    "res": ["platform", "platform-base"],
    "panes": ["res", "russian", "painter", "text", "dict", "settings", "platform", "platform-base"],
    "app": ["panes", "res", "russian", "painter", "text", "dict", "settings", "platform",
            "platform-base"],
    "host": ["app", "panes", "res", "russian", "painter", "text", "dict", "settings", "platform",
             "platform-base"],
    "tools": ["russian", "dict", "text", "settings", "platform-base"],
}
TOP = {"tests", "bench", "fuzz"}

# The halves of platform/ and text/ that stand alone.
PLATFORM_BASE = {"CodePages", "CodePageTables", "FileApi", "FilePages", "HandleTable", "MessageSink", "ProgramDirectory", "Types",
                 "Utf8", "WideText"}
TEXT_PAINTER_PREFIX = "TextPainter"
TEXT_PAINTER_EXTRA = {"TextGrid"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path: str) -> str | None:
    parts = path.split("/")
    top = parts[0]
    name = Path(parts[-1]).stem
    if top == "platform":
        return "platform-base" if name in PLATFORM_BASE else "platform"
    if top == "text":
        painter = name.startswith(TEXT_PAINTER_PREFIX) or name in TEXT_PAINTER_EXTRA
        return "painter" if painter else "text"
    if top in PANES:
        return "panes"
    if top in ALLOWED:
        return top
    return None


def main() -> int:
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    faults = []
    checked = 0
    for source in sorted(repo.rglob("*")):
        if source.suffix not in (".h", ".cpp") or "build" in source.relative_to(repo).parts[:1]:
            continue
        relative = source.relative_to(repo).as_posix()
        top = relative.split("/")[0]
        if top in TOP:
            continue
        own = layer_of(relative)
        if own is None:
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if "/" not in target:
                continue  # a header beside the file, in its own folder
            checked += 1
            theirs = layer_of(target)
            if theirs is None or theirs == own or theirs in ALLOWED[own]:
                if theirs is None and target.split("/")[0] in TOP:
                    faults.append(f"{relative}:{number}: includes test scaffolding {target}")
                continue
            faults.append(f"{relative}:{number}: {own} includes {target} ({theirs})")
    for fault in faults:
        print(fault)
    print(f"layers: {checked} includes checked, {len(faults)} against the layering")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
