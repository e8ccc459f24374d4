"""CC-CEDICT lines: `TRAD SIMP [pin1 yin1] /gloss/gloss/`."""
import re
from dataclasses import dataclass
from pathlib import Path
from typing import Iterator

_LINE = re.compile(r"^(\S+) (\S+) \[([^\]]*)\] /(.*)/\s*$")


@dataclass(frozen=True)
class CedictEntry:
    traditional: str
    simplified: str
    pinyin: str              # numbered pinyin as the source writes it: "zhong1 guo2"
    glosses: tuple[str, ...]


def parse_line(line: str) -> CedictEntry | None:
    """One entry, or None for comments, blank and malformed lines."""
    if not line or line.startswith("#"):
        return None
    m = _LINE.match(line)
    if not m:
        return None
    glosses = tuple(g for g in m.group(4).split("/") if g)
    return CedictEntry(m.group(1), m.group(2), m.group(3), glosses)


def read(path: str | Path) -> Iterator[CedictEntry]:
    """Every entry of the file, in file order."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            entry = parse_line(line.rstrip("\n"))
            if entry is not None:
                yield entry
