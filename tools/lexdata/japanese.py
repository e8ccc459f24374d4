"""Japanese words: EDICT lines, kana tests and the forms the device's encodings hold.

EDICT (Debian's edict, EUC-JP) has one line per written form and reading:

    漢字 [かんじ] /(n) kanji/Chinese characters/(P)/
    あなた /(pn) you/(P)/                      (a word written in kana has no [reading])
    愛 [あい] /(n,n-suf) (1) love/affection/(n) (2) (Buddh) attachment/(P)/

A field `(P)` marks a common word. Tags in parentheses open a field: parts of speech (`(n)`,
`(v5m,vt)`), a sense number (`(2)`), usage and domain notes (`(uk)`, `(Buddh)`) and notes on the
spelling itself before the first sense (`(iK)` irregular kanji, `(ok)` outdated kana ...).
"""
import re
from dataclasses import dataclass

# Parts of speech; any tag of the forms v5x, v1-x, adj-x, n-x is one too.
_POS = {"n", "pn", "adv", "adv-to", "aux", "aux-v", "aux-adj", "conj", "cop", "ctr", "exp", "int",
        "num", "pref", "prt", "suf", "unc", "vi", "vt", "vs", "vk", "vn", "vr", "vz", "v1", "adj-i"}
_POS_FORM = re.compile(r"^(?:v[0-9][a-z-]*|v1-s|vs-[a-z]|adj-[a-z]+|n-[a-z]+|v2[a-z-]*|v4[a-z])$")
# Notes on the spelling: irregular or outdated kanji or kana, irregular okurigana, ateji,
# readings of kanji that do not normally carry them, search-only and rare forms.
SPELLING_TAGS = {"iK", "ik", "oK", "ok", "io", "ateji", "gikun", "rK", "rk", "sK", "sk"}
# Usage and domain notes that open a sense.
_NOTES = {
    "uk", "abbr", "arch", "col", "derog", "fam", "fem", "hon", "hum", "id", "joc", "male", "obs",
    "obsc", "on-mim", "poet", "pol", "proverb", "quote", "rare", "sens", "sl", "m-sl", "net-sl",
    "vulg", "yoji", "X", "chn", "dated", "litf", "form", "hist", "euph", "rude", "unc",
    "Buddh", "comp", "food", "math", "med", "ling", "sports", "music", "sumo", "baseb", "astron",
    "physics", "chem", "biol", "law", "anat", "geol", "MA", "hanaf", "finc", "bot", "mil",
    "Shinto", "archit", "shogi", "Christn", "engr", "econ", "bus", "zool", "physiol", "mahj",
    "tradem", "geom", "gramm", "mech", "met", "min", "ornith", "psych", "telec", "agric", "art",
    "aviat", "cards", "elec", "ent", "film", "fish", "golf", "go", "kabuki", "noh", "print",
    "rail", "stat", "tv", "vidg", "cloth", "cryst", "ecol", "genet", "internet", "mining",
    "paleo", "pathol", "pharm", "philos", "photo", "psy", "shinto", "ski", "surg", "embryo",
    "logic", "mythol", "phil", "psyanal", "rommie", "dent", "dei", "gardn", "horse", "joc",
}
_GROUP = re.compile(r"\(([^()]*)\)\s*")
_DIALECT = re.compile(r"^[a-z]{3}:$")


@dataclass(frozen=True)
class Sense:
    pos: tuple[str, ...]
    notes: tuple[str, ...]
    glosses: tuple[str, ...]


@dataclass(frozen=True)
class EdictEntry:
    line: int                 # 1-based line of the source
    written: str | None       # the spelling as Japanese writes it; None for a kana-only word
    reading: str              # kana
    senses: tuple[Sense, ...]
    common: bool              # (P)
    spelling: frozenset[str]  # the spelling notes (iK, ok, ateji ...)


_KINDS: dict[str, str | None] = {}


def _tag_kind(group: str) -> str | None:
    kind = _KINDS.get(group, "?")
    if kind == "?":
        kind = _KINDS[group] = _classify(group)
    return kind


def _classify(group: str) -> str | None:
    parts = [p.strip() for p in group.split(",")]
    if group.isdigit():
        return "number"
    if all(p in _POS or _POS_FORM.match(p) for p in parts):
        return "pos"
    if all(p in SPELLING_TAGS for p in parts):
        return "spelling"
    if all(p in _NOTES or p in SPELLING_TAGS or _DIALECT.match(p) for p in parts):
        return "note"
    return None


def parse_line(line: str, number: int = 0) -> EdictEntry | None:
    """One entry, or None for the header line and malformed lines."""
    head, sep, rest = line.partition(" /")
    if not sep or head.startswith("\u3000"):
        return None
    m = re.match(r"^(\S+)(?: \[([^\]]+)\])?$", head)
    if not m:
        return None
    written, reading = (m.group(1), m.group(2)) if m.group(2) else (None, m.group(1))
    common = False
    spelling: set[str] = set()
    senses: list[Sense] = []
    pos: list[str] = []
    notes: list[str] = []
    glosses: list[str] = []
    started = False

    def close() -> None:
        if glosses:
            senses.append(Sense(tuple(pos), tuple(notes), tuple(glosses)))

    for field in rest.rstrip("\n").rstrip("/").split("/"):
        field = field.strip()
        if not field:
            continue
        if field == "(P)":
            common = True
            continue
        if field.startswith("EntL"):
            continue
        while field.startswith("("):
            g = _GROUP.match(field)
            kind = _tag_kind(g.group(1)) if g else None
            if kind is None:
                break
            field = field[g.end():]
            if kind == "spelling" and not started:
                spelling.update(p.strip() for p in g.group(1).split(","))
            elif kind == "pos":
                if glosses:
                    close()
                    glosses, notes = [], []
                pos = [p.strip() for p in g.group(1).split(",")]
                started = True
            elif kind == "number":
                if glosses:
                    close()
                    glosses, notes = [], []
                started = True
            else:
                notes.extend(p.strip() for p in g.group(1).split(","))
        if field:
            glosses.append(field)
            started = True
    close()
    if not senses:
        return None
    return EdictEntry(number, written, reading, tuple(senses), common, frozenset(spelling))


# Kana: the hiragana and katakana blocks with the long-vowel mark and the iteration marks.
_KANA = re.compile(r"[\u3041-\u30fa\u30fc-\u30ff]+")
_ALL_KANJI = re.compile(r"[\u4e00-\u9fff\u3400-\u4dbf][\u4e00-\u9fff\u3400-\u4dbf々]*")


def is_kana(text: str) -> bool:
    return _KANA.fullmatch(text) is not None


def is_kanji(c: str) -> bool:
    return "\u4e00" <= c <= "\u9fff" or "\u3400" <= c <= "\u4dbf" or c in "々〆ヶ"


_INFLECTING = ("v1", "v2", "v4", "v5", "vk", "vn", "vr", "vs-s", "vs-i", "vz")
_PARTICLE_RUNS = {"の", "が", "を", "に", "へ", "と", "で", "は", "も", "や", "か"}


def chinese_key(written: str, pos: tuple[str, ...] = ()) -> str | None:
    """The kanji of a written form that a Chinese word would be written with, or None when the
    kana in the form carry meaning of their own. An honorific お or ご in front goes (お茶 茶);
    okurigana go: at the end of an inflecting verb (three kana at most: 飲む 飲, 溢れだす 溢) or
    an adjective (four: 恥ずかしい 恥), one kana other than a particle at the end of any other
    word (眠り 眠, but not 一度に), and up to two kana between kanji (食べ物 食物, 組み合わせる
    組合). A particle between kanji (目の前), an expression (金がない), a katakana or a Latin
    letter keeps the form out."""
    if _ALL_KANJI.fullmatch(written):
        return _repeat_marks(written)
    text = written
    if len(text) > 1 and text[0] in "おご" and is_kanji(text[1]):
        text = text[1:]
    if not text or not is_kanji(text[0]) or text[0] in "々〆ヶ":
        return None
    runs: list[tuple[bool, str]] = []  # (kanji?, run)
    for c in text:
        kanji = is_kanji(c) and c not in "〆ヶ"
        if not kanji and not "\u3041" <= c <= "\u3096":
            return None
        if runs and runs[-1][0] == kanji:
            runs[-1] = (kanji, runs[-1][1] + c)
        else:
            runs.append((kanji, c))
    if "exp" in pos:
        return None  # an expression: its kana are words of their own (金がない)
    # Verbs that inflect: not the nouns that take する (vs), whose kana are no okurigana.
    verb = any(p.startswith(_INFLECTING) for p in pos)
    adjective = "adj-i" in pos or "adj-ix" in pos
    stem = []
    for i, (kanji, run) in enumerate(runs):
        if kanji:
            stem.append(run)
        elif i + 1 < len(runs):
            if len(run) > 2 or run in _PARTICLE_RUNS:
                return None
        else:
            limit = 3 if verb else 4 if adjective else 1
            if len(run) > limit or not (verb or adjective) and run in _PARTICLE_RUNS:
                return None  # 一度に is not 一度
    return _repeat_marks("".join(stem))


def _repeat_marks(key: str) -> str:
    """々 repeats the kanji before it; Chinese writes it out (人々 人人)."""
    if "々" not in key:
        return key
    return "".join(key[i - 1] if c == "々" else c for i, c in enumerate(key))


# The long-vowel mark ー in a body. Bodies are GBK, whose own ー (0xA9 0x60) has a trail byte
# below 0xA1 and is drawn by the entry view as two single-byte characters; the full-width dash
# (0xA1 0xAA) is drawn as the same long stroke. Headwords keep ー: they are Shift_JIS, drawn from
# the Japanese glyph font.
BODY_LONG_VOWEL = "\u2014"


def body_text(text: str) -> str:
    """Japanese text as a body writes it."""
    return text.replace("\u30fc", BODY_LONG_VOWEL)
