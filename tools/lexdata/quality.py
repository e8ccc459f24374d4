"""The quality gate of the curated pairs: what a build checks before it writes a dictionary.

Each check returns the faults it found; a build prints them with `Report` and fails on the ones it
does not accept. Chinese translations are ；-separated items (a parenthesised note and a final 的
do not count); each item must be a word that CC-CEDICT holds, or one of a reviewed list of
exceptions, and every text must be encodable in the device's encodings.
"""
import re
import shutil
import subprocess
import sys
from collections import Counter
from pathlib import Path
from typing import Iterable

from lexdata import cedict

_NOTE = re.compile(r"[（(][^）)]*[）)]")
_CJK = re.compile(r"[\u3400-\u9fff]")


def chinese_items(text: str) -> list[str]:
    """The Chinese words of a translation: split at ；, notes dropped, a final 的 removed."""
    items = []
    for item in re.split(r"[；;]", _NOTE.sub("", text)):
        item = item.strip()
        if item.endswith("的") and len(item) > 1:
            item = item[:-1]
        if item and _CJK.search(item):
            items.append(item)
    return items


def cedict_words(path: str | Path) -> set[str]:
    """Every simplified and traditional headword of CC-CEDICT; empty when the file is missing."""
    words: set[str] = set()
    if not Path(path).is_file():
        return words
    for entry in cedict.read(path):
        words.add(entry.simplified)
        words.add(entry.traditional)
    return words


def read_list(path: str | Path) -> set[str]:
    """A committed list: one item a line, `#` comments and blank lines skipped."""
    p = Path(path)
    if not p.is_file():
        return set()
    out = set()
    for line in p.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            out.add(line)
    return out


def unknown_chinese(texts: Iterable[str], words: set[str], exceptions: set[str]) -> list[str]:
    """Items of the texts that are neither CC-CEDICT words nor reviewed exceptions."""
    if not words:
        return []
    seen = []
    for text in texts:
        for item in chinese_items(text):
            if item not in words and item not in exceptions and item not in seen:
                seen.append(item)
    return seen


def not_encodable(texts: Iterable[str], encoding: str) -> list[str]:
    """Texts that the encoding (gb2312, gbk, cp1252, shift_jis, euc_kr) cannot hold."""
    bad = []
    for text in texts:
        try:
            text.encode(encoding)
        except UnicodeEncodeError:
            bad.append(text)
    return bad


def duplicates(headwords: Iterable[str]) -> list[str]:
    return [w for w, n in Counter(headwords).items() if n > 1]


def misspelled(words: Iterable[str], dictionary: str, accepted: set[str] = frozenset()) -> list[str] | None:
    """Words hunspell's dictionary (fr_FR, ru_RU) does not know; None when hunspell is missing."""
    hunspell = shutil.which("hunspell")
    if hunspell is None:
        return None
    unique = sorted({w for w in words if w and w not in accepted})
    result = subprocess.run([hunspell, "-d", dictionary, "-l", "-i", "utf-8"],
                            input="\n".join(unique).encode("utf-8"), capture_output=True, check=False)
    return sorted(set(result.stdout.decode("utf-8").split()))


class Report:
    """Counts what a build took and rejected, with reasons, and prints one summary."""

    def __init__(self, name: str):
        self.name = name
        self.taken = 0
        self.rejected: dict[str, list[str]] = {}
        self.accepted: dict[str, list[str]] = {}  # taken after review, or taken with a change

    def take(self, n: int = 1) -> None:
        self.taken += n

    def reject(self, reason: str, item: str) -> None:
        self.rejected.setdefault(reason, []).append(item)

    def accept(self, reason: str, item: str) -> None:
        """An item taken although a check questioned it (a reviewed exception, a changed text)."""
        self.accepted.setdefault(reason, []).append(item)

    def print(self, out=sys.stdout, examples: int = 5) -> None:
        total = sum(len(v) for v in self.rejected.values())
        print(f"{self.name}: {self.taken} taken, {total} rejected", file=out)
        for reason, items in sorted(self.rejected.items()):
            shown = ", ".join(items[:examples]) + (" …" if len(items) > examples else "")
            print(f"  {len(items)} {reason}: {shown}", file=out)
        for reason, items in sorted(self.accepted.items()):
            shown = ", ".join(items[:examples]) + (" …" if len(items) > examples else "")
            print(f"  accepted: {len(items)} {reason}: {shown}", file=out)
