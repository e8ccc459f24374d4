"""Readers of the Korean sources of the data build.

- hanja.txt of Debian's libhangul-data: `hangul:hanja:note`, one spelling a line. Its lines for
  one hangul word come in the order the input method offers them, the usual spelling first
  (사고: 事故, 思考, 史庫 ...), so a spelling's place in that order is kept as its rank.
- ko.dic of Debian's hunspell-ko: the words of the Korean spelling dictionary, `word/flags`, in
  decomposed jamo; read back as composed syllables. It tells which hangul words modern Korean
  uses: hanja.txt also lists words of classical Chinese that Korean does not (這個 저개).
"""
import re
import shutil
import subprocess
import unicodedata
from dataclasses import dataclass
from pathlib import Path
from typing import Iterator

HANGUL_WORD = re.compile(r"^[\uac00-\ud7a3]+$")
HANJA_WORD = re.compile(r"^[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]+$")


@dataclass(frozen=True)
class HanjaSpelling:
    hangul: str
    hanja: str
    rank: int   # 1 for the first spelling hanja.txt gives for this hangul word
    line: int   # line number in hanja.txt, for the trace


def read_hanja(path: str | Path, rejected: dict[str, int]) -> Iterator[HanjaSpelling]:
    """Every spelling of a word of two or more syllables written in hanja alone, with as many
    characters as syllables. The rest is counted in `rejected` by reason: single syllables
    (hanja.txt lists each character with its gloss, not words), spellings that mix hangul or
    other signs into the hanja, and lines of another shape."""
    ranks: dict[str, int] = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split(":")
            if len(fields) < 2 or not HANGUL_WORD.match(fields[0]):
                rejected["not a hangul word"] = rejected.get("not a hangul word", 0) + 1
                continue
            hangul, hanja = fields[0], fields[1]
            if len(hangul) < 2:
                rejected["a single syllable"] = rejected.get("a single syllable", 0) + 1
                continue
            if not HANJA_WORD.match(hanja) or len(hanja) != len(hangul):
                rejected["not written in hanja alone"] = rejected.get("not written in hanja alone", 0) + 1
                continue
            ranks[hangul] = ranks.get(hangul, 0) + 1
            yield HanjaSpelling(hangul, hanja, ranks[hangul], number)


def read_hunspell_words(path: str | Path) -> set[str]:
    """The hangul words of a hunspell dictionary (first line: the count; then `word/flags`)."""
    words: set[str] = set()
    p = Path(path)
    if not p.is_file():
        return words
    with p.open(encoding="utf-8") as f:
        next(f, None)
        for line in f:
            word = unicodedata.normalize("NFC", line.split("/", 1)[0].strip())
            if HANGUL_WORD.match(word):
                words.add(word)
    return words


def opencc_convert(texts: list[str], config: str) -> list[str] | None:
    """The texts converted by OpenCC's command (config e.g. t2s.json), one for one; None when
    OpenCC is not installed."""
    opencc = shutil.which("opencc")
    if opencc is None:
        return None
    result = subprocess.run([opencc, "-c", config], input="\n".join(texts) + "\n",
                            capture_output=True, text=True, check=True)
    out = result.stdout.split("\n")
    if out and out[-1] == "":
        out.pop()
    if len(out) != len(texts):
        raise RuntimeError(f"OpenCC gave {len(out)} lines for {len(texts)}")
    return out
