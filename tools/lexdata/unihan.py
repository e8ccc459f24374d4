"""How often each Chinese character is read each way, from the Unicode Character Database.

Unihan_Readings.txt (Debian package unicode-data, bzip2-compressed) gives, in its field
kHanyuPinlu, the readings of about 3,800 common characters with how often each was met in a
corpus of modern Chinese: `U+7684<TAB>kHanyuPinlu<TAB>de(75596) dì(157) dí(84)`. The readings
are written with tone marks; they are returned as the numbered syllables CC-CEDICT's keys use
(`de5`, `di4`, `di2`, ü as v).
"""
import bz2
import re
import unicodedata
from pathlib import Path

_ENTRY = re.compile(r"([a-zü\u0300-\u036f]+)\((\d+)\)")
_TONES = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}


def numbered(marked: str) -> str | None:
    """`lǜ` -> `lv4`, `le` -> `le5`; None when the syllable carries two tone marks."""
    letters, tones = [], []
    for ch in unicodedata.normalize("NFD", marked.lower()):
        if ch in _TONES:
            tones.append(_TONES[ch])
        elif ch == "\u0308":  # the diaeresis of ü
            if not letters or letters[-1] != "u":
                return None
            letters[-1] = "v"
        elif "a" <= ch <= "z":
            letters.append(ch)
        else:
            return None
    if len(tones) > 1 or not letters:
        return None
    return "".join(letters) + (tones[0] if tones else "5")


def load_pinlu(path: str | Path) -> dict[str, dict[str, int]]:
    """character -> numbered syllable -> times met; empty when the file is missing."""
    p = Path(path)
    if not p.is_file():
        return {}
    opener = bz2.open if p.suffix == ".bz2" else open
    counts: dict[str, dict[str, int]] = {}
    with opener(p, "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkHanyuPinlu\t" not in line:
                continue
            code, _, value = line.rstrip("\n").split("\t", 2)
            readings: dict[str, int] = {}
            for marked, times in _ENTRY.findall(unicodedata.normalize("NFD", value)):
                syllable = numbered(marked)
                if syllable is not None:
                    readings[syllable] = readings.get(syllable, 0) + int(times)
            if readings:
                counts[chr(int(code[2:], 16))] = readings
    return counts
