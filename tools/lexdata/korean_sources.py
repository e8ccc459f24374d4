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
    return set(read_hunspell_flags(path))


def read_hunspell_flags(path: str | Path) -> dict[str, set[str]]:
    """The hangul words of a hunspell dictionary with the flags of each of their lines."""
    words: dict[str, set[str]] = {}
    p = Path(path)
    if not p.is_file():
        return words
    with p.open(encoding="utf-8") as f:
        next(f, None)
        for line in f:
            word, _, flags = line.rstrip("\n").partition("/")
            word = unicodedata.normalize("NFC", word.strip())
            if HANGUL_WORD.match(word):
                words.setdefault(word, set()).add(flags.strip())
    return words


def _ending(word: str) -> str:
    """How a word ends, as the inflected forms of verbs and adjectives do: 다 (the dictionary
    form), a final ㄴ or ㄹ (the forms before a noun: 엄한, 통할), or a last syllable of ㅏ ㅓ ㅕ ㅐ
    and the like without a final (the connective form: 담아, 비어, 임해); else ''."""
    if word.endswith("다"):
        return "da"
    code = ord(word[-1]) - 0xAC00
    final, medial = code % 28, (code // 28) % 21
    if final == 4:
        return "n"
    if final == 8:
        return "l"
    if final == 0 and medial in (0, 1, 3, 4, 5, 6, 7, 9, 10, 14):
        return "a"
    return ""


def inflected_only(flags: dict[str, set[str]], share: float = 0.98, least: int = 50) -> set[str]:
    """The words a hunspell dictionary lists only as inflected forms of a verb or adjective.
    ko.dic gives each inflected form its own line, flagged by its kind; a flag is taken for an
    inflection when at least `share` of its (at least `least`) words end the same inflected way,
    which holds for the forms and for no kind of noun or adverb."""
    members: dict[str, list[str]] = {}
    for word, fs in flags.items():
        for flag in fs:
            members.setdefault(flag, []).append(word)
    inflections = set()
    for flag, ws in members.items():
        if len(ws) < least:
            continue
        endings: dict[str, int] = {}
        for w in ws:
            e = _ending(w)
            endings[e] = endings.get(e, 0) + 1
        shape, count = max(endings.items(), key=lambda kv: kv[1])
        if shape and count >= share * len(ws):
            inflections.add(flag)
    return {w for w, fs in flags.items() if fs and fs <= inflections}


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
