"""Russian words of the curated Russian–Chinese pair.

Stress is written in the curated source as an apostrophe before the stressed vowel (вод'а), as the
entry view shows it; ё carries the stress by itself and words of one syllable take no mark. The
device's stress field counts the headword's two-byte letters from 1, so a mark is only
representable when every character before the stressed letter is a two-byte letter (not after
the ASCII hyphen of из-за) and within the 15 letters a headword keeps.

espeak-ng gives an independent reading: `espeak-ng -v ru -q -x --sep=' '` prints one line of
phonemes per input line, the stressed vowel preceded by '. Its vowels are mapped one to one onto
the word's vowel letters; the inserted vowel of consonant clusters (@-) has no letter.
"""
from __future__ import annotations

import re
import shutil
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

VOWELS = frozenset("аеёиоуыэюяАЕЁИОУЫЭЮЯ")
MARK = "'"
HEADWORD_BYTES = 30          # a headword keeps 15 two-byte letters (readers see 31 bytes)
HEADWORD_LETTERS = HEADWORD_BYTES // 2
ENCODING = "gb2312"          # Cyrillic letters are GB2312 row 0xA7, two bytes a letter


class SourceError(ValueError):
    pass


def syllables(word: str) -> int:
    return sum(1 for c in word if c in VOWELS)


def parse_marked(marked: str) -> tuple[str, int | None]:
    """("вод'а") -> ("вода", 4): the word and the 1-based position of its stressed letter, None
    for a word of fewer than two syllables. Raises SourceError for a missing, misplaced or
    contradictory mark."""
    if marked.count(MARK) > 1:
        raise SourceError(f"{marked}: more than one stress mark")
    word = marked.replace(MARK, "")
    yo = [i for i, c in enumerate(word) if c in "ёЁ"]
    if len(yo) > 1:
        raise SourceError(f"{marked}: more than one ё")
    if syllables(word) < 2:
        if MARK in marked:
            raise SourceError(f"{marked}: a word of one syllable takes no mark")
        return word, None
    if MARK in marked:
        at = marked.index(MARK)
        if at >= len(word) or word[at] not in VOWELS:
            raise SourceError(f"{marked}: the mark must stand before a vowel")
        if yo and yo[0] != at:
            raise SourceError(f"{marked}: ё is stressed, the mark stands elsewhere")
        return word, at + 1
    if yo:
        return word, yo[0] + 1
    raise SourceError(f"{marked}: no stress mark")


def mark(word: str, stress: int | None) -> str:
    """The inverse of parse_marked: the word with an apostrophe before letter `stress` (none
    before ё, which is stressed by itself)."""
    if stress is None or word[stress - 1] in "ёЁ":
        return word
    return word[:stress - 1] + MARK + word[stress - 1:]


def vowel_index(word: str, stress: int) -> int:
    """0-based index of the stressed letter among the word's vowels."""
    return sum(1 for c in word[:stress - 1] if c in VOWELS)


# --- the device's headwords -------------------------------------------------------------------

def headword_bytes(word: str) -> bytes:
    return word.encode(ENCODING)


def device_headword(word: str) -> str:
    """The headword as stored: a word longer than 15 letters keeps its first 15."""
    out, size = "", 0
    for c in word:
        width = len(c.encode(ENCODING))
        if size + width > HEADWORD_BYTES:
            break
        out += c
        size += width
    return out


def stress_field(word: str, stress: int | None) -> int | None:
    """The stress field for the stored headword, or None when it cannot show the stress: the
    entry view puts the mark at byte 2e - 2, so every character before letter e must be a
    two-byte letter, and e must lie within the stored headword."""
    if stress is None:
        return None
    head = device_headword(word)
    if stress > len(head):
        return None
    if any(len(c.encode(ENCODING)) != 2 for c in head[:stress]):
        return None
    return stress


def folded_key(stored: bytes) -> tuple[int, ...]:
    """The folded Cyrillic order of the program's headwords (dict/HeadwordOrder.cpp), as ranks:
    signs and spaces, then Latin letters, Cyrillic letters with capitals and ё folded, other
    two-byte characters, digits."""
    ranks: list[int] = []
    i = 0
    while i < len(stored):
        b = stored[i]
        i += 1
        if b < 0x80:
            if 0x61 <= b <= 0x7A or 0x41 <= b <= 0x5A:
                ranks.append(0x200 + (b | 0x20) - 0x61)
            elif 0x30 <= b <= 0x39:
                ranks.append(0x500 + b - 0x30)
            else:
                ranks.append(0x100 + b)
            continue
        if i >= len(stored):
            ranks.append(0x400 + b)
            break
        t = stored[i]
        i += 1
        if b == 0xA7 and (0xA1 <= t <= 0xC1 or 0xD1 <= t <= 0xF1):
            small = t + 0x30 if t <= 0xC1 else t
            ranks.append(0x300 + (0xD6 if small == 0xD7 else small))
        else:
            ranks.extend((0x400 + b, 0x400 + t))
    return tuple(ranks)


def entry_numbers(headwords: list[str]) -> dict[str, int]:
    """Entry number of each stored headword in the written file, in the writer's order for the
    folded Russian main dictionary: the first 31 bytes by their folded form, then by the bytes,
    equal ones in source order."""
    def key(i: int):
        stored = headword_bytes(headwords[i])[:31]
        return (folded_key(stored), stored, i)
    keyed = sorted(range(len(headwords)), key=key)
    numbers: dict[str, int] = {}
    for n, i in enumerate(keyed):
        numbers.setdefault(headwords[i], n)
    return numbers


def entry_number_runs(headwords: list[str]) -> dict[str, list[int]]:
    """Every entry number of each stored headword (a word may stand twice, side by side)."""
    first = entry_numbers(headwords)
    counts: dict[str, int] = {}
    for w in headwords:
        counts[w] = counts.get(w, 0) + 1
    return {w: list(range(n, n + counts[w])) for w, n in first.items()}


def storable(numbers: list[int]) -> list[bool]:
    """Which numbers of a reference list the writer keeps: a number whose 4 little-endian bytes,
    after the ones already kept, would hold two consecutive 0x02 bytes or end in 0x02 is
    dropped (the record would end there)."""
    body = b""
    kept = []
    for n in numbers:
        b = n.to_bytes(4, "little")
        ok = b"\x02\x02" not in body + b and b[-1] != 2
        if ok:
            body += b
        kept.append(ok)
    return kept


# --- espeak-ng --------------------------------------------------------------------------------

_ESPEAK_VOWEL = re.compile(r"[aeiouyAEIOUVY@8]")


def espeak_stress(word: str, phonemes: str) -> int | None:
    """Position (1-based letter) of the primary stress espeak-ng gives, from its spaced phoneme
    line; None when its vowels cannot be matched to the word's vowel letters. With several
    primary marks (compounds, hyphenated words) the last one counts."""
    vowels = []
    for token in phonemes.split():
        stressed = token.startswith("'")
        bare = token.lstrip("',")
        # @- is the vowel espeak-ng puts into a consonant cluster, ^ marks a non-syllabic sound
        if bare == "@-" or bare.endswith("^") or not _ESPEAK_VOWEL.search(bare):
            continue
        vowels.append(stressed)
    letters = [i for i, c in enumerate(word) if c in VOWELS]
    if len(vowels) != len(letters) or not any(vowels):
        return None
    last = max(i for i, s in enumerate(vowels) if s)
    return letters[last] + 1


def espeak_readings(words: list[str], espeak: str | None = None) -> dict[str, str] | None:
    """Phoneme lines of every word from one espeak-ng process; None when espeak-ng is missing."""
    espeak = espeak or shutil.which("espeak-ng")
    if espeak is None:
        return None
    text = "\n".join(w.lower() for w in words) + "\n"
    result = subprocess.run([espeak, "-v", "ru", "-q", "-x", "--sep= "], input=text.encode("utf-8"),
                            capture_output=True, check=True)
    lines = result.stdout.decode("utf-8").splitlines()
    if len(lines) != len(words):
        raise RuntimeError(f"espeak-ng gave {len(lines)} lines for {len(words)} words")
    return {w: line.strip() for w, line in zip(words, lines)}


# --- the curated source -----------------------------------------------------------------------

ASPECTS = {"pf": "impf", "impf": "pf"}


@dataclass
class Entry:
    line: int                      # line in the source file
    rank: int                      # order of the source: 0 is the most frequent
    word: str                      # without the stress mark
    stress: int | None
    codes: list[str]
    translations: str              # ；-separated Chinese, in order of use
    partners: list[str] = field(default_factory=list)   # the other aspect; ["-"] for none
    form_of: str | None = None     # a form pointing at its dictionary word
    lines: list[str] = field(default_factory=list)      # further body lines

    @property
    def aspect(self) -> str | None:
        for code in self.codes:
            if code in ("pf", "impf", "biasp"):
                return code
        return None


def read_source(path: str | Path) -> list[Entry]:
    """Lines `word<TAB>codes<TAB>translations[<TAB>extra...]`, `#` comments. Extras: `~a|b` the
    verb's aspect partners (`~-` none), `>word` the dictionary word of a form, `=text` a further
    body line."""
    entries: list[Entry] = []
    errors: list[str] = []
    for n, raw in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        text = raw.split("#", 1)[0].rstrip()
        if not text.strip():
            continue
        fields = text.split("\t")
        where = f"{path}:{n}"
        if len(fields) < 3:
            errors.append(f"{where}: expected word, codes and translations")
            continue
        try:
            word, stress = parse_marked(fields[0].strip())
        except SourceError as e:
            errors.append(f"{where}: {e}")
            continue
        entry = Entry(n, len(entries), word, stress, [c for c in fields[1].split(",") if c],
                      fields[2].strip())
        for extra in fields[3:]:
            extra = extra.strip()
            if extra.startswith("~"):
                entry.partners = [p for p in extra[1:].split("|") if p]
            elif extra.startswith(">"):
                entry.form_of = extra[1:]
            elif extra.startswith("="):
                entry.lines.append(extra[1:])
            elif extra:
                errors.append(f"{where}: unknown field {extra!r}")
        entries.append(entry)
    if errors:
        raise SourceError("\n".join(errors))
    return entries


def body_lines(entry: Entry) -> list[str]:
    """The definition's lines: the whole word when the headword is cut (marked when the title
    cannot show the stress), the translations, the aspect partner, the dictionary word of a
    form, further lines."""
    lines = []
    head = device_headword(entry.word)
    shows = stress_field(entry.word, entry.stress) is not None
    if head != entry.word or (entry.stress is not None and not shows):
        lines.append(entry.word if shows else mark(entry.word, entry.stress))
    lines.append(entry.translations)
    if entry.partners and entry.partners != ["-"]:
        other = ASPECTS.get(entry.aspect or "")
        label = "完成体" if other == "pf" else "未完成体"
        lines.append(f"{label}：{'，'.join(entry.partners)}")
    if entry.form_of:
        lines.append(f"原形：{entry.form_of}")
    lines.extend(entry.lines)
    return lines


def main_record(entry: Entry) -> tuple[str, str]:
    """The stored headword and the body of the main source (escapes of the TSV source). Lines are
    joined with 0x04 0x05 0x05 after a stress field (the pair is dropped by the entry view) and
    with 0x05 otherwise, where a 0x04 would be taken for the end of a stress field."""
    stress = stress_field(entry.word, entry.stress)
    codes = ",".join(entry.codes)
    joiner = "\\4\\5\\5" if stress is not None else "\\5"
    text = joiner.join(body_lines(entry))
    head = f"{stress}\\4" if stress is not None else ""
    return device_headword(entry.word), f"{head}{codes}\\3{text}"


# --- the reverse side -------------------------------------------------------------------------

_NOTE = re.compile(r"[（(][^）)]*[）)]")
_HAN = re.compile(r"^[\u3400-\u9fff]+$")
# Words ending in 的 that are words as they stand, not an adjective's 的 (别的 is not 别).
KEEP_DE = frozenset({"别的", "是的", "目的", "有的", "真的", "似的", "的的", "好的", "对的", "好样的"})


def reverse_key(item: str) -> str | None:
    """The reverse headword of one translation item: notes dropped, a final 的 removed from
    adjectives' translations; None when the item is not plain Chinese."""
    item = _NOTE.sub("", item).strip()
    if item.endswith("的") and len(item) > 1 and item not in KEEP_DE:
        item = item[:-1]
    return item if _HAN.match(item) else None


def translation_items(text: str) -> list[str]:
    return [i.strip() for i in re.split(r"[；;]", text) if i.strip()]


def derive_reverse(entries: list[Entry], curated: dict[str, list[str]],
                   limit: int = 12) -> tuple[dict[str, list[str]], list[str]]:
    """Chinese word -> Russian headwords: the curated lists first, then every entry whose
    translations hold the word, by the item's place in the entry (its first sense first), the
    word itself before an adjective's word + 的, and the entry's frequency rank; a character
    that needs a note for its sense (上（车）) after all of these; forms are left to their
    dictionary word. Returns the lists and
    the items that are not plain Chinese words (left out)."""
    found: dict[str, list[tuple[int, int, str]]] = {}
    skipped: list[str] = []
    for e in entries:
        if e.form_of:
            continue
        for place, item in enumerate(translation_items(e.translations)):
            key = reverse_key(item)
            if key is None:
                skipped.append(f"{e.word}: {item}")
                continue
            # An adjective's 中国的 names 中国 less exactly than a noun's 中国 at the same place;
            # a character whose note gives its sense (上（车）) comes after every plain word.
            inexact = _NOTE.sub("", item).strip() != key
            contextual = len(key) == 1 and _NOTE.search(item) is not None
            found.setdefault(key, []).append((contextual, place, inexact, e.rank, device_headword(e.word)))
    out: dict[str, list[str]] = {}
    for key in sorted(set(found) | set(curated)):
        words = list(curated.get(key, []))
        for *_, w in sorted(found.get(key, [])):
            if w not in words:
                words.append(w)
        out[key] = words[:max(limit, len(curated.get(key, [])))]
    return out, skipped


def read_curated_reverse(path: str | Path) -> dict[str, list[str]]:
    """`chinese<TAB>word1|word2`: words a Chinese headword lists first."""
    out: dict[str, list[str]] = {}
    p = Path(path)
    if not p.is_file():
        return out
    for n, raw in enumerate(p.read_text(encoding="utf-8").splitlines(), 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        key, sep, words = text.partition("\t")
        if not sep:
            raise SourceError(f"{path}:{n}: no tab")
        out[key.strip()] = [device_headword(w.strip()) for w in words.split("|") if w.strip()]
    return out
