"""Matching Japanese words of EDICT to Chinese words of CC-CEDICT through their kanji.

A Japanese written form such as 漢字 or 飲む gives its kanji (漢字, 飲), which OpenCC turns into
traditional (jp2t: 来週 → 來週) and then simplified characters (t2s: 來週 → 来周). Every CC-CEDICT
word written with those characters, traditional or simplified, is a candidate. Sharing characters
is not sharing a meaning (手紙 is a letter in Japanese, toilet paper in Chinese), so a candidate is
taken only when its English glosses agree with the Japanese word's: a gloss of EDICT's first sense
must say what one of the candidate's leading glosses says. The agreeing glosses are kept, so every
match can be explained.
"""
import re
import shutil
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

from lexdata import cedict

_PARENS = re.compile(r"\([^()]*\)|\[[^\]]*\]")
_FILLER = re.compile(r"\b(?:sth|sb|something|someone|somebody|one's|oneself|etc|e\.g\.|i\.e\.)\b\.?")
_LEADING = re.compile(r"^(?:to be |to |a |an |the )+")
_SPACE = re.compile(r"\s+")
# Glosses that say nothing about the meaning of a CC-CEDICT word.
_NO_MEANING = re.compile(r"^(?:(?:old |archaic |ancient |euphemistic |japanese |korean |same as |also )*"
                         r"variant of|surname |see |see also |abbr\. |abbreviation |cl:|used in |"
                         r"classifier for |japanese:|korean:|vietnamese:|pr\.|also pr\.|also written|"
                         r"(?:old |archaic )?name of|(?:japanese )?kokuji)")
# A CC-CEDICT word agrees through one of its first glosses: its later ones are rarer senses.
LEADING_CEDICT_GLOSSES = 4


_NORMALIZED: dict[str, str] = {}
_WORDS: dict[str, frozenset[str]] = {}


def normalize(gloss: str) -> str:
    k = _NORMALIZED.get(gloss)
    if k is None:
        k = _NORMALIZED[gloss] = _normalize(gloss)
    return k


def _normalize(gloss: str) -> str:
    """A gloss reduced for comparison: lower case, notes, fillers, to and articles dropped, the
    last word singular ("to drink", "Drink" and "drinks" all give "drink")."""
    g = _PARENS.sub(" ", gloss.lower())
    g = _FILLER.sub(" ", g)
    g = _SPACE.sub(" ", g).strip(" .,;:!?\"'")
    g = _LEADING.sub("", g)
    words = g.split(" ")
    last = words[-1]
    if len(last) > 3 and last.endswith("s") and not last.endswith(("ss", "us", "is")):
        words[-1] = last[:-1]
    return " ".join(w for w in words if w)


# Meanings of the mainland's standard language only: not a Taiwan, dialect or old usage.
_NOT_STANDARD = re.compile(r"\((?:Tw|Taiwan|old|archaic|dialect|Cantonese|HK|Hong Kong|literary|"
                           r"classical|obsolete)[^)]*\)", re.IGNORECASE)


def meaning_glosses(entry: cedict.CedictEntry) -> list[str]:
    """The glosses of a CC-CEDICT entry that give a meaning in the standard language, split at
    semicolons."""
    out = []
    for gloss in entry.glosses:
        for part in gloss.split(";"):
            part = part.strip()
            if part and not _NO_MEANING.match(part.lower()) and not _NOT_STANDARD.search(part):
                out.append(part)
    return out


_STOP = {"a", "an", "the", "to", "be", "of", "and", "or", "in", "on", "at", "for", "with", "by",
         "from", "as", "is", "it", "its", "that", "this", "become", "get", "up", "out", "off",
         "through", "one", "very", "some", "any", "being", "having"}
# Words too general to carry an agreement on their own.
_GENERIC = {"person", "people", "thing", "time", "place", "way", "state", "matter", "kind", "type",
            "part", "side", "form", "act", "man", "use", "make", "do", "have", "go", "come", "take",
            "give", "put", "set", "good", "bad", "great", "small", "big", "other", "new", "old"}


def _stem(word: str) -> str:
    for suffix, least in (("ing", 6), ("ed", 5), ("es", 5), ("s", 4), ("ly", 5)):
        if len(word) >= least and word.endswith(suffix) and not word.endswith(("ss", "us", "is")):
            return word[: -len(suffix)]
    return word


def content_words(gloss: str) -> frozenset[str]:
    """The stemmed words of a normalized gloss that carry its meaning."""
    w = _WORDS.get(gloss)
    if w is None:
        w = _WORDS[gloss] = _content_words(gloss)
    return w


def _content_words(gloss: str) -> frozenset[str]:
    return frozenset(_stem(w) for w in re.findall(r"[a-z0-9'-]+", gloss) if w not in _STOP)


@dataclass(frozen=True)
class Agreement:
    japanese: str   # the EDICT gloss
    chinese: str    # the CC-CEDICT gloss it agrees with
    sense: int      # EDICT sense, from 0
    position: int   # the CC-CEDICT gloss's position among its meaning glosses, from 0
    exact: bool     # the same words (to buy, buying); otherwise one gloss's words are all in the
                    # other's (quartet, instrumental quartet)


def _agree(a: frozenset[str], b: frozenset[str]) -> bool:
    """One set of content words holds the other, and the smaller says at least half as much as
    the larger and is not a general word alone ("instrumental quartet" and "quartet" agree,
    "hurt feelings and pride" and "feeling" do not)."""
    small, large = (a, b) if len(a) <= len(b) else (b, a)
    if not small or not small <= large or 2 * len(small) < len(large):
        return False
    return not small <= _GENERIC


def agreements(senses: list[list[str]], chinese: list[str]) -> list[Agreement]:
    """Pairs of glosses that say the same, EDICT senses against the CC-CEDICT meaning glosses."""
    keys: dict[str, int] = {}
    words: list[tuple[frozenset[str], int]] = []
    for i, g in enumerate(chinese):
        k = normalize(g)
        if k and k not in keys:
            keys[k] = i
            words.append((content_words(k), i))
    found = []
    for s, glosses in enumerate(senses):
        for g in glosses:
            k = normalize(g)
            if k in keys:
                found.append(Agreement(g, chinese[keys[k]], s, keys[k], True))
                continue
            mine = content_words(k)
            for theirs, i in words:
                if mine == theirs and mine:
                    found.append(Agreement(g, chinese[i], s, i, True))
                    break
                if _agree(mine, theirs):
                    found.append(Agreement(g, chinese[i], s, i, False))
                    break
    return found


def _literal(gloss: str) -> str:
    """An EDICT gloss as a CC-CEDICT gloss must read to say it word for word: a verb's "to" kept,
    EDICT's notes dropped. "to read" is not "(of a computer etc) to read (data)", and "to drink"
    is not "drink"."""
    return _SPACE.sub(" ", _PARENS.sub(" ", gloss.lower())).strip()


class Cedict:
    """CC-CEDICT indexed by traditional and simplified headword."""

    def __init__(self, path):
        self.by_traditional: dict[str, list[cedict.CedictEntry]] = {}
        self.by_simplified: dict[str, list[cedict.CedictEntry]] = {}
        self.two_by_first: dict[str, list[cedict.CedictEntry]] = {}
        for e in cedict.read(path):
            self.by_traditional.setdefault(e.traditional, []).append(e)
            self.by_simplified.setdefault(e.simplified, []).append(e)
            if len(e.simplified) == 2:
                self.two_by_first.setdefault(e.simplified[0], []).append(e)

    def compounds(self, simplified: str) -> list[cedict.CedictEntry]:
        """Two-character words that begin with this character (感 感觉, 感动 ...)."""
        return self.two_by_first.get(simplified, [])

    def candidates(self, traditional: str, simplified: str) -> list[cedict.CedictEntry]:
        """Entries written with these characters, traditional matches first, each once."""
        seen: list[cedict.CedictEntry] = []
        for e in self.by_traditional.get(traditional, []) + self.by_simplified.get(simplified, []):
            if e not in seen:
                seen.append(e)
        return seen


def opencc_convert(texts: list[str], config: str) -> list[str]:
    """Each text converted by one OpenCC run (jp2t.json, t2s.json); the texts must hold no line
    break. Raises FileNotFoundError when the opencc command is missing."""
    opencc = shutil.which("opencc")
    if opencc is None:
        raise FileNotFoundError("opencc")
    if not texts:
        return []
    # Files: opencc reads a file several times faster than a pipe.
    with tempfile.TemporaryDirectory() as tmp:
        source, target = Path(tmp) / "in.txt", Path(tmp) / "out.txt"
        source.write_text("\n".join(texts) + "\n", encoding="utf-8")
        subprocess.run([opencc, "-c", config, "-i", str(source), "-o", str(target)], check=True)
        lines = target.read_text(encoding="utf-8").split("\n")[: len(texts)]
    if len(lines) != len(texts):
        raise RuntimeError(f"opencc {config} returned {len(lines)} lines for {len(texts)}")
    return lines


# --- The derivation -------------------------------------------------------------------------

# Spellings EDICT marks as irregular or outdated are not shown and not matched.
_IRREGULAR = {"iK", "ik", "oK", "ok", "io", "rK", "rk", "sK", "sk"}
# Kana without the obsolete ゐ ゑ ヰ ヱ and their voiced forms.
_MODERN_KANA = re.compile(r"[\u3041-\u308f\u3092-\u3096\u309d\u309e\u30a1-\u30ef\u30f2-\u30f6\u30fc-\u30fe]+")
# A Shift_JIS headword is read to its 31st byte: fifteen kana.
MAX_READING = 15
# Chinese words kept for one Japanese word, best first.
MAX_CHINESE = 2
MIN_SECOND_WEIGHT = 50
# A word of two characters standing in for one kanji must be a common word (反する is not 反嘴).
MIN_COMPOUND_WEIGHT = 1000


@dataclass
class Match:
    """One Japanese word (an EDICT entry) and the Chinese words that translate it."""
    reading: str
    written: str            # EDICT's preferred spelling of the entry
    common: bool
    line: int               # the EDICT line of that spelling
    chinese: list[str]      # simplified, best first
    weight: int             # the first Chinese word's frequency
    why: str                # the CC-CEDICT words and the glosses that agreed
    spellings: list[str]    # every written form of the entry, the shown one first

    def row(self) -> str:
        return "\t".join([self.reading, self.written, "P" if self.common else "-", str(self.line),
                          "；".join(self.chinese), str(self.weight), self.why, " ".join(self.spellings)])

    @staticmethod
    def parse(row: str) -> "Match":
        r = row.rstrip("\n").split("\t")
        return Match(r[0], r[1], r[2] == "P", int(r[3]), r[4].split("；"), int(r[5]), r[6], r[7].split(" "))


@dataclass
class Rejection:
    reading: str
    written: str
    line: int
    reason: str
    detail: str

    def row(self) -> str:
        return "\t".join([self.reading, self.written, str(self.line), self.reason, self.detail])

    @staticmethod
    def parse(row: str) -> "Rejection":
        r = row.rstrip("\n").split("\t")
        return Rejection(r[0], r[1], int(r[2]), r[3], r[4])


def _head(line: str) -> tuple[str | None, str, str] | None:
    """(written, reading, the rest after the first slash) of an EDICT line, without parsing it."""
    cut = line.find(" /")
    if cut < 0 or line.startswith("\u3000"):
        return None
    head = line[:cut]
    bracket = head.find(" [")
    if bracket < 0:
        return None, head, line[cut + 2:]
    return head[:bracket], head[bracket + 2:-1], line[cut + 2:]


_SPELLING_PREFIX = re.compile(r"^(?:\((?:iK|ik|oK|ok|io|ateji|gikun|rK|rk|sK|sk)"
                              r"(?:,(?:iK|ik|oK|ok|io|ateji|gikun|rK|rk|sK|sk))*\) )+")


def _split_spelling(reading: str, rest: str) -> tuple[tuple[str, str], set[str]]:
    """The key shared by the lines of one JMdict entry, and the line's own spelling notes. Lines
    of one entry share the reading and the senses; only spelling notes and the common mark differ
    (潔い /(adj-i) ... and いさぎ良い /(iK) (adj-i) ...)."""
    notes: set[str] = set()
    if rest.startswith("("):
        m = _SPELLING_PREFIX.match(rest)
        if m:
            notes = set(re.findall(r"[A-Za-z]+", m.group(0)))
            rest = rest[m.end():]
    return (reading, rest.replace("/(P)/", "/")), notes


# Notes of a first sense that keep a word out: an archaic, obsolete or rare word.
_DATED = {"arch", "obs", "obsc", "rare"}
# Words of these classes that Japanese writes in kana (此の この, 居る いる) match literary
# Chinese through their kanji (此, 居); the curated list gives them.
_KANA_CLASSES = {"pn", "adv", "adv-to", "conj", "prt", "adj-pn", "int", "aux", "aux-v", "aux-adj",
                 "cop", "exp", "pref", "suf", "ctr"}
def spellings(edict_lines: list[str]) -> dict[str, list[str]]:
    """Every written form of each reading, in file order."""
    forms: dict[str, list[str]] = {}
    for line in edict_lines:
        head = _head(line)
        if head and head[0]:
            found = forms.setdefault(head[1], [])
            if head[0] not in found:
                found.append(head[0])
    return forms


_FIRST_POS = re.compile(r"^\(([a-z0-9,-]+)\)")


def _first_pos(senses: str) -> tuple[str, ...]:
    """The parts of speech of the first sense, read from the raw senses without parsing them."""
    m = _FIRST_POS.match(senses)
    return tuple(m.group(1).split(",")) if m else ()


def derive(edict_lines: list[str], cedict_index: "Cedict", weights: dict[str, int],
           convert=opencc_convert, spellings: dict[str, list[str]] | None = None
           ) -> tuple[list[Match], list[Rejection]]:
    """Every EDICT entry with kanji matched to CC-CEDICT; what was not taken, with the reason.
    spellings, when given, receives every written form of each reading."""
    from lexdata import japanese

    matches: list[Match] = []
    rejected: list[Rejection] = []
    kana_only = 0
    # First pass, over every line: the kanji each spelling would be matched by.
    lines: list[tuple[int, str, str, str, str]] = []  # number, written, reading, rest, stem
    stems: dict[str, None] = {}
    for number, line in enumerate(edict_lines, 1):
        head = _head(line)
        if head is None:
            continue
        written, reading, rest = head
        if written is None:
            kana_only += 1
            continue
        if spellings is not None:
            forms = spellings.setdefault(reading, [])
            if written not in forms:
                forms.append(written)
        if not _MODERN_KANA.fullmatch(reading):
            rejected.append(Rejection(reading, written, number, "reading not in modern kana", ""))
            continue
        if len(reading) > MAX_READING:
            rejected.append(Rejection(reading, written, number, "reading longer than a headword holds", ""))
            continue
        if rest.startswith("(") and _SPELLING_PREFIX.match(rest):
            key, notes = _split_spelling(reading, rest)
            if notes & _IRREGULAR:
                rejected.append(Rejection(reading, written, number, "irregular or outdated spelling",
                                          ",".join(sorted(notes))))
                continue
            rest = key[1] + ("/(P)/" if "/(P)/" in rest else "")
        stem = japanese.chinese_key(written, _first_pos(rest))
        if stem is None:
            rejected.append(Rejection(reading, written, number, "kana carry meaning of their own", ""))
            continue
        stems[stem] = None
        lines.append((number, written, reading, rest, stem))

    stem_list = list(stems)
    traditional = convert(stem_list, "jp2t.json")
    simplified = convert(traditional, "t2s.json")
    found_words: dict[str, list[cedict.CedictEntry]] = {}
    conversions: dict[str, str] = {}
    for stem, trad, simp in zip(stem_list, traditional, simplified):
        words = cedict_index.candidates(trad, simp)
        if words:
            found_words[stem] = words
        else:
            conversions[stem] = trad if trad == simp else f"{trad}/{simp}"

    # Second pass, over the lines that have CC-CEDICT words, grouped by JMdict entry: the lines
    # of one entry share the reading and the senses.
    groups: dict[tuple[str, str], list[tuple[int, str, bool, str]]] = {}
    # A written form read two ways with the same senses, one reading common and one not: the
    # other is a rarer reading of the same word (冷たい つめたい, not つべたい).
    common_forms = {(w, r.replace("/(P)/", "/")) for _, w, _, r, _ in lines if "/(P)/" in r}
    rarer: dict[tuple[str, str], list[tuple[int, str, bool, str]]] = {}
    for number, written, reading, rest, stem in lines:
        if stem not in found_words:
            rejected.append(Rejection(reading, written, number, "no CC-CEDICT word", conversions[stem]))
            continue
        key = (reading, rest.replace("/(P)/", "/"))
        if "/(P)/" not in rest and (written, rest) in common_forms:
            rarer.setdefault(key, []).append((number, written, False, stem))
            continue
        groups.setdefault(key, []).append((number, written, "/(P)/" in rest, stem))
    # An entry is that rarer reading only when all its spellings are (嘴 くちばし, but 嘴 and 觜
    # はし together are one entry of its own, since 觜 has no other reading of these senses).
    for key, spellings in rarer.items():
        if key in groups:
            groups[key] = sorted(groups[key] + spellings)
        else:
            for number, written, _, _ in spellings:
                rejected.append(Rejection(key[0], written, number, "a rarer reading of a common word", ""))

    meaning_cache: dict[int, list[str]] = {}
    for (reading, senses), usable in groups.items():
        # The spelling shown: the common one, else the first.
        shown = next((u for u in usable if u[2]), usable[0])
        candidates: list[cedict.CedictEntry] = []
        for _, _, _, stem in usable:
            for c in found_words[stem]:
                if all(c is not d for d in candidates):
                    candidates.append(c)
        entry = japanese.parse_line(f"{shown[1]} [{reading}] /{_first_sense(senses)}", shown[0])
        if entry is None:
            rejected.append(Rejection(reading, shown[1], shown[0], "line not understood", ""))
            continue
        sense = entry.senses[0]
        if _DATED & set(sense.notes):
            rejected.append(Rejection(reading, shown[1], shown[0], "archaic or rare word", ""))
            continue
        if "uk" in sense.notes and any(p in _KANA_CLASSES or p.startswith("v") for p in sense.pos):
            rejected.append(Rejection(reading, shown[1], shown[0],
                                      "usually written in kana (its kanji give literary Chinese)", ""))
            continue
        first_sense = [list(sense.glosses)]
        # One kanji with okurigana (心がける 心, 読みにくい 読) shares its character with many
        # words: such a match must say the same, not just something of it.
        bound = len(shown[3]) == 1 and shown[1] != shown[3]
        found: dict[str, tuple[int, int, str]] = {}  # simplified -> (exact, weight, why)
        compounds: list[cedict.CedictEntry] = []
        if bound:
            # A verb or adjective of one kanji is said in Chinese with a word of two more often
            # than with the character alone (感じる 感觉, 崩れる 崩溃): such words are candidates
            # too when they are common and one of their first two glosses says word for word what
            # the Japanese verb says.
            seen = {id(c) for c in candidates}
            for c in candidates:
                if len(c.simplified) == 1:
                    for d in cedict_index.compounds(c.simplified):
                        if id(d) not in seen and weights.get(d.simplified, 0) >= MIN_COMPOUND_WEIGHT:
                            seen.add(id(d))
                            compounds.append(d)
        # Only a verb's gloss names its compound surely ("to feel" 感觉); an adjective's is too
        # wide ("flat" is 平坦 and also 平淡, bland).
        literal = {_literal(g): g for g in first_sense[0] if _literal(g).startswith("to ")} if compounds else {}
        for c, compound in [(c, False) for c in candidates] + [(c, True) for c in compounds]:
            meanings = meaning_cache.get(id(c))
            if meanings is None:
                meanings = meaning_cache[id(c)] = meaning_glosses(c)[:LEADING_CEDICT_GLOSSES]
            if compound:
                agreed = [Agreement(literal[m.lower().strip()], m, 0, i, True)
                          for i, m in enumerate(meanings[:2]) if m.lower().strip() in literal]
            else:
                agreed = agreements(first_sense, meanings)
            if bound and not any(a.exact for a in agreed):
                continue  # a single kanji with okurigana: only the same words will do
            if not agreed:
                continue
            exact = sum(a.exact for a in agreed)
            weight = weights.get(c.simplified, 0)
            why = (f"{c.traditional} {c.simplified} [{c.pinyin}]: "
                   + "; ".join(f"{a.japanese}{'=' if a.exact else '~'}{a.chinese}" for a in agreed))
            old = found.get(c.simplified)
            if old is None or (exact, weight) > old[:2]:
                found[c.simplified] = (exact, weight, why)
        if not found:
            shown_c = ", ".join(f"{c.simplified} ({'/'.join(meaning_glosses(c)[:2])})" for c in candidates[:3])
            rejected.append(Rejection(reading, shown[1], shown[0], "glosses disagree", shown_c))
            continue
        # Words that say the same first (for one kanji with okurigana, a word of two characters
        # before the character alone), then the more frequent; a second word only when it is
        # not rare beside the first.
        ranked = sorted(found.items(), key=lambda kv: (kv[1][0] == 0, bound and len(kv[0]) == 1,
                                                       -kv[1][1], kv[0]))
        ranked = ranked[:1] + [kv for kv in ranked[1:MAX_CHINESE]
                               if kv[1][1] >= max(MIN_SECOND_WEIGHT, ranked[0][1][1] // 20)]
        spellings = [shown[1]] + [u[1] for u in usable if u[1] != shown[1]]
        matches.append(Match(reading, shown[1], any(u[2] for u in usable), shown[0],
                             [w for w, _ in ranked], ranked[0][1][1], " | ".join(v[2] for _, v in ranked),
                             spellings))
    # Words EDICT writes in kana only have no kanji to match; the curated list gives them.
    rejected.append(Rejection("", "", 0, "written in kana only", str(kana_only)))
    return matches, rejected


_SENSE_TWO = re.compile(r"/(?:\([a-z0-9,-]+\) )?\(2\) ")


def _first_sense(senses: str) -> str:
    """The raw senses cut before the second one."""
    m = _SENSE_TWO.search(senses)
    return senses[: m.start() + 1] if m else senses
