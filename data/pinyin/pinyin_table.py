#!/usr/bin/env python3
"""The pinyin input-method table of one device, from its reverse dictionary and CC-CEDICT.

    pinyin_table.py readings --cedict cedict_ts.u8 --frequency word-frequency.tsv
                             --syllables syllables.txt -o readings.tsv
    pinyin_table.py table --readings readings.tsv --syllables syllables.txt --tool lexivant-dict
                          --reverse CnLexivant.dic --name english --work DIR -o pinyin.ime
                          [--unihan Unihan_Readings.txt.bz2]
    pinyin_table.py check --syllables syllables.txt --tool lexivant-dict --reverse CnLexivant.dic
                          --fallbacks DIR/english-fallbacks.tsv pinyin.ime

`readings` runs once for all devices: every simplified word of CC-CEDICT with its readings as
keys spell them, its weight in the word frequencies and its place in CC-CEDICT (the cache in the
build tree that every device's table is made from). `table` takes every headword of the reverse
dictionary, gives it the keys of each of its readings, orders the words of each key by weight
(a character's by the share of its readings that spell the key; words without a weight after, in
CC-CEDICT order), keeps MAX_CANDIDATES of them, makes sure every
syllable is a key of its own, writes the TSV source and builds it with lexivant-dict, then runs
`check` on the result before it is kept. Each prints what it took and rejected.
"""
import argparse
import functools
import re
import subprocess
import sys
import time
from collections import defaultdict
from pathlib import Path

from lexdata import cedict, frequency, pinyin, unihan
from lexdata.quality import Report

SIGNATURE = "Lexivant pinyin input method 1.0"
NO_WEIGHT = -1


# --- the readings cache -------------------------------------------------------------------------

def derive_readings(args) -> int:
    syllables = pinyin.load_syllables(args.syllables)
    weights = frequency.load(args.frequency)
    if not Path(args.cedict).is_file():
        print(f"warning: {args.cedict} missing: no readings, the pinyin tables stay empty",
              file=sys.stderr)
        Path(args.out).parent.mkdir(parents=True, exist_ok=True)
        Path(args.out).write_text("")
        return 0
    order: dict[str, int] = {}
    readings: dict[str, list[str]] = defaultdict(list)
    problems: dict[str, str] = {}
    report = Report("pinyin readings")
    for index, entry in enumerate(cedict.read(args.cedict)):
        word = entry.simplified
        order.setdefault(word, index)
        reading, problem = pinyin.parse_reading(word, entry.pinyin, syllables)
        if reading is None:
            problems.setdefault(word, problem)
            continue
        spelled = " ".join(reading)
        if spelled not in readings[word]:
            readings[word].append(spelled)
    out = Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_suffix(".part")
    with tmp.open("w", encoding="utf-8") as f:
        for word, index in sorted(order.items(), key=lambda item: item[1]):
            spelled = readings.get(word, [])
            if spelled:
                report.take()
            else:
                report.reject(problems[word], word)
            keys = dict.fromkeys(k for r in spelled for k in pinyin.keys(tuple(r.split(" "))))
            f.write(f"{word}\t{weights.get(word, NO_WEIGHT)}\t{index}\t{'|'.join(spelled)}\t"
                    f"{' '.join(keys)}\t{'' if spelled else problems[word]}\n")
    tmp.replace(out)
    report.print()
    print(f"  {sum(1 for w in order if w in weights)} of {len(order)} words have a weight")
    return 0


class Word:
    __slots__ = ("text", "weight", "order", "spelled", "keys", "problem", "_readings")

    def __init__(self, text, weight, order, spelled, keys, problem):
        self.text, self.weight, self.order = text, weight, order
        self.spelled, self.keys, self.problem = spelled, keys, problem
        self._readings = None

    @property
    def readings(self) -> list[pinyin.Reading]:
        """Each reading as (syllable, tone) pairs, parsed when first asked for."""
        if self._readings is None:
            self._readings = [tuple(r.split(" ")) for r in self.spelled.split("|")] if self.spelled else []
        return self._readings


def load_readings(path: str | Path) -> dict[str, Word]:
    words = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            text, weight, order, spelled, keys, problem = line.rstrip("\n").split("\t")
            words[text] = Word(text, int(weight), int(order), spelled, keys, problem)
    return words


# --- reading the dictionary files ---------------------------------------------------------------

_ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]{2}|[1-5nt\\])")
_ESCAPED = {"n": "\n", "t": "\t", "\\": "\\"}


def unescape(text: str) -> str:
    def one(m):
        e = m.group(1)
        if e[0] == "x":
            return chr(int(e[1:], 16))
        return _ESCAPED.get(e, chr(int(e)) if e.isdigit() else e)
    return _ESCAPE.sub(one, text)


def dump(tool: str, path: str | Path) -> list[tuple[str, str]]:
    """(headword, body) of every entry, both unescaped, as `lexivant-dict dump --tsv` gives them."""
    entries = []
    for line in _dump_lines(tool, path):
        head, _, body = line.decode("utf-8").partition("\t")
        entries.append((unescape(head) if "\\" in head else head,
                        unescape(body) if "\\" in body else body))
    return entries


def dump_headwords(tool: str, path: str | Path) -> list[str]:
    """Every headword, unescaped; the bodies are not decoded."""
    heads = []
    for line in _dump_lines(tool, path):
        head = line.partition(b"\t")[0].decode("utf-8")
        heads.append(unescape(head) if "\\" in head else head)
    return heads


def _dump_lines(tool: str, path: str | Path) -> list[bytes]:
    result = subprocess.run([tool, "dump", "--tsv", "--encoding", "gbk", str(path)],
                            capture_output=True, check=True)
    return [line for line in result.stdout.split(b"\n") if line]


def encodes(text: str, encoding: str) -> bool:
    try:
        text.encode(encoding)
        return True
    except UnicodeEncodeError:
        return False


# --- the table ----------------------------------------------------------------------------------

# --- how often a character is read each way ----------------------------------------------------
#
# The word frequencies weigh a character as a whole: 说 is heavy because of shuō, yet its rare
# reading shuì would put it before 水 under `shui`. A character's weight under one key is its
# weight times the share of its readings that the key spells. The shares come from Unihan's
# kHanyuPinlu, how often each reading was met in a corpus (的: de 75596, dì 157, dí 84); for a
# character it does not count, from the weighted CC-CEDICT words the character is part of (说话,
# 小说 … against 游说). Every reading keeps a small share, so one never met still ranks; a
# character neither source counts keeps its whole weight under every key.
SHARE_FLOOR = 0.02


def reading_shares(words: dict[str, Word],
                   pinlu: dict[str, dict[str, int]]) -> tuple[dict[str, dict[str, float]], int]:
    """character -> toned syllable -> share of its readings, for characters of two readings or
    more; and how many of them the corpus counts gave."""
    several = {w.text for w in words.values() if len(w.text) == 1 and len(w.readings) > 1}
    counts: dict[str, dict[str, float]] = defaultdict(lambda: defaultdict(float))
    for char in several & pinlu.keys():
        counts[char].update(pinlu[char])
    from_corpus = len(counts)
    for word in words.values():
        if len(word.text) < 2 or word.weight <= 0 or not several.intersection(word.text):
            continue
        readings = [r for r in word.readings if len(r) == len(word.text)]
        for reading in readings:
            for char, syllable in zip(word.text, reading):
                if char in several and char not in pinlu:
                    counts[char][syllable] += word.weight / len(readings)
    shares: dict[str, dict[str, float]] = {}
    for char, seen in counts.items():
        own = [r[0] for r in words[char].readings]
        # A corpus count is one reading met once; a word's weight says less about the character
        # alone, so a reading no weighted word shows keeps a small part of the evidence.
        floor = 1 if char in pinlu else SHARE_FLOOR * sum(seen.values()) / len(own) + 1
        total = sum(seen.get(r, 0.0) + floor for r in own)
        shares[char] = {r: (seen.get(r, 0.0) + floor) / total for r in own}
    return shares, from_corpus


def key_weight(word: Word, key: str, shares: dict[str, dict[str, float]]) -> float:
    """The word's weight under one of its keys: a single character's by the share of the readings
    that spell the key."""
    share = shares.get(word.text) if len(word.text) == 1 else None
    if share is None or word.weight == NO_WEIGHT:
        return word.weight
    return word.weight * sum(part for toned, part in share.items()
                             if key in pinyin.keys((toned,)))


def key_rank(word: Word, key: str, shares: dict[str, dict[str, float]]) -> tuple:
    """Sort key of a candidate under one key: weighted first, heaviest first, then CC-CEDICT
    order."""
    return (word.weight == NO_WEIGHT, -key_weight(word, key, shares), word.order)


def syllable_fallbacks(words: dict[str, Word],
                       shares: dict[str, dict[str, float]]) -> dict[str, Word]:
    """For each syllable key (toneless `shi`, toned `shi4`), the most frequent single character of
    CC-CEDICT with that reading that GBK holds, one that GB2312 holds (and so the glyph font
    draws) before any other."""
    best: dict[str, tuple[tuple, Word]] = {}
    for word in words.values():
        if len(word.text) != 1 or not word.readings or not encodes(word.text, "gbk"):
            continue
        for reading in word.readings:
            toned, = reading
            for key in (toned[:-1], toned):
                rank = (not encodes(word.text, "gb2312"),) + key_rank(word, key, shares)
                if key not in best or rank < best[key][0]:
                    best[key] = (rank, word)
    return {key: word for key, (_, word) in best.items()}


# A word CC-CEDICT lacks is read through the CC-CEDICT words it is made of (安静的 as 安静 + 的),
# the fewest of them; of such combinations of their readings at most this many are kept.
MAX_PART_READINGS = 4
LONGEST_PART = 8


def readings_by_parts(text: str, words: dict[str, Word]) -> list[pinyin.Reading]:
    best: list[list[Word] | None] = [[]] + [None] * len(text)
    for end in range(1, len(text) + 1):
        for start in range(max(0, end - LONGEST_PART), end):
            part = words.get(text[start:end])
            before = best[start]
            if before is not None and part is not None and part.readings:
                if best[end] is None or len(before) + 1 < len(best[end]):
                    best[end] = before + [part]
    parts = best[len(text)]
    if not parts or len(parts) < 2:
        return []
    readings = [()]
    for part in parts:
        readings = [r + p for r in readings for p in part.readings][:MAX_PART_READINGS]
    return readings


def build_table(headwords: list[str], words: dict[str, Word], weights, report: Report,
                pinlu: dict[str, dict[str, int]]):
    """key -> candidate words, best first; the fallback characters added; the figures.

    `weights` gives the word frequencies when called; only words read by their parts need it;
    `pinlu` the corpus counts of characters' readings (may be empty)."""
    by_key: dict[str, list[Word]] = defaultdict(list)
    too_long = []
    by_parts = []
    taken: list[Word] = []
    seen = set()
    for index, head in enumerate(headwords):
        if head in seen:  # a reverse dictionary may repeat a headword
            continue
        seen.add(head)
        word = words.get(head)
        if word is None or not word.spelled:
            readings = readings_by_parts(head, words)
            if not readings:
                if word is None:
                    report.reject("words without a reading in CC-CEDICT", head)
                else:
                    report.reject(f"words refused by their reading ({word.problem})", head)
                continue
            keys = dict.fromkeys(k for r in readings for k in pinyin.keys(r))
            word = Word(head, weights().get(head, NO_WEIGHT), len(words) + index,
                        "|".join(" ".join(r) for r in readings), " ".join(keys), "")
            by_parts.append(head)
        kept = 0
        for key in word.keys.split(" "):
            if len(key) > pinyin.MAX_KEY:
                too_long.append(key)
                continue
            by_key[key].append(word)
            kept += 1
        if kept:
            report.take()
            taken.append(word)
        else:
            report.reject(f"words whose every key is longer than {pinyin.MAX_KEY} bytes", head)

    shares, from_corpus = reading_shares(words, pinlu)
    table: dict[str, list[Word]] = {}
    cut_keys = cut_words = cut_long = 0
    for key, ordered in by_key.items():
        if len(ordered) > 1:
            ordered.sort(key=lambda word, key=key: key_rank(word, key, shares))
        if len(ordered) > pinyin.MAX_CANDIDATES:
            cut_keys += 1
            cut_words += len(ordered) - pinyin.MAX_CANDIDATES
            ordered = ordered[:pinyin.MAX_CANDIDATES]
        while pinyin.record_length(key, [w.text for w in ordered]) > pinyin.MAX_RECORD:
            ordered.pop()
            cut_long += 1
        table[key] = ordered

    # Every syllable composes on its own: a syllable key without a single character among its
    # candidates gets the most frequent character of CC-CEDICT with that reading.
    fallbacks: dict[str, str] = {}
    available = syllable_fallbacks(words, shares)
    for key, word in available.items():
        current = table.get(key, [])
        if any(len(w.text) == 1 for w in current):
            continue
        ordered = sorted(current + [word], key=lambda word, key=key: key_rank(word, key, shares))
        if len(ordered) > pinyin.MAX_CANDIDATES:
            ordered = ordered[:pinyin.MAX_CANDIDATES - 1] + [word]
        table[key] = ordered
        fallbacks[key] = word.text
    # Syllables that no character of CC-CEDICT has alone (an2 only in words, say): recorded as
    # gaps with no character. The neutral tone needs no key of its own (dong1xi5 is also dong1xi).
    for toned in {t for word in taken for t in word.spelled.replace("|", " ").split(" ")}:
        for key in (toned[:-1],) if toned[-1] == "5" else (toned[:-1], toned):
            if key not in table:
                fallbacks[key] = ""
    figures = {"shares": (from_corpus, len(shares) - from_corpus), "too_long": too_long, "cut_keys": cut_keys, "cut_words": cut_words, "cut_long": cut_long,
               "fallbacks": fallbacks, "by_parts": by_parts}
    return table, figures


def write_source(table: dict[str, list[Word]], path: Path) -> None:
    with path.open("w", encoding="utf-8") as f:
        for key in sorted(table):
            f.write(key + "\t" + "\\1".join(w.text.replace("\\", "\\\\") for w in table[key]) + "\n")


def make_table(args) -> int:
    started = time.monotonic()
    words = load_readings(args.readings)
    headwords = dump_headwords(args.tool, args.reverse)
    report = Report(f"pinyin table ({args.name}): reverse headwords")
    weights = functools.lru_cache(maxsize=1)(lambda: frequency.load(args.frequency))
    pinlu = unihan.load_pinlu(args.unihan) if args.unihan else {}
    if args.unihan and not pinlu:
        print(f"warning: {args.unihan} missing or without kHanyuPinlu: the shares of characters' "
              "readings come from the words they are part of", file=sys.stderr)
    table, figures = build_table(headwords, words, weights, report, pinlu)

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    source = work / f"{args.name}-pinyin.tsv"
    fallback_list = work / f"{args.name}-fallbacks.tsv"
    write_source(table, source)
    with fallback_list.open("w", encoding="utf-8") as f:
        for key in sorted(figures["fallbacks"]):
            f.write(f"{key}\t{figures['fallbacks'][key]}\n")

    out = Path(args.out)
    tmp = out.with_name(out.name + ".part")
    subprocess.run([args.tool, "build", "--source", "tsv", "--encoding", "gbk", "--body-encoding", "gbk",
                    "--signature", SIGNATURE, "-o", str(tmp), str(source)], check=True)
    report.print()
    parts = figures["by_parts"]
    if parts:
        print(f"  {len(parts)} of the words taken are read by the CC-CEDICT words they are made of: "
              + ", ".join(parts[:5]) + (" …" if len(parts) > 5 else ""))
    toned = sum(1 for k in table if not k.isalpha() and "'" not in k)
    apostrophes = sum(1 for k in table if "'" in k)
    print(f"  {len(table)} keys: {len(table) - toned - apostrophes} toneless, {apostrophes} with "
          f"apostrophes, {toned} with tone digits")
    corpus, compounds = figures["shares"]
    print(f"  characters of several readings weighed by the share of each: {corpus} by Unihan's "
          f"corpus counts, {compounds} by the words they are part of")
    too_long = figures["too_long"]
    print(f"  {len(too_long)} keys longer than {pinyin.MAX_KEY} bytes left out"
          + (f", e.g. {', '.join(too_long[:3])}" if too_long else ""))
    print(f"  {figures['cut_keys']} keys cut to {pinyin.MAX_CANDIDATES} candidates "
          f"({figures['cut_words']} candidates dropped); {figures['cut_long']} more dropped to keep "
          f"records within {pinyin.MAX_RECORD} bytes")
    fb = figures["fallbacks"]
    given = sorted((k, v) for k, v in fb.items() if v)
    gaps = sorted(k for k, v in fb.items() if not v)
    print(f"  {len(given)} syllable keys given a character that is no headword: "
          + ", ".join(f"{k} {v}" for k, v in given[:8]) + (" …" if len(given) > 8 else ""))
    print(f"  {len(gaps)} syllables no character of CC-CEDICT has alone: "
          + ", ".join(gaps[:8]) + (" …" if len(gaps) > 8 else ""))
    problems = check_table(args.tool, tmp, set(headwords), fb, pinyin.load_syllables(args.syllables))
    if problems:
        tmp.unlink()
        for problem in problems[:20]:
            print(f"{out}: {problem}", file=sys.stderr)
        return 1
    tmp.replace(out)
    print(f"  {out.name}: {out.stat().st_size} bytes, checked; {time.monotonic() - started:.1f} s")
    return 0


# --- the check ----------------------------------------------------------------------------------

_KEY_LETTERS = frozenset("abcdefghijklmnopqrstuvwxyz12345'")
_TONED_RUN = re.compile(r"([a-z]+)([1-5])")


def check_table(tool: str, path: Path, headwords: set[str], fallbacks: dict[str, str],
                syllables: frozenset[str]) -> list[str]:
    """Faults of a built table, read back from the file: keys, candidates, syllable coverage."""
    if subprocess.run([tool, "check", str(path)]).returncode != 0:
        return ["lexivant-dict check failed"]
    problems = []
    table: dict[str, list[str]] = {}
    for key, body in dump(tool, path):
        candidates = body.split("\x01")
        if key in table:
            problems.append(f"key {key} twice")
        table[key] = candidates
        if not 1 <= len(candidates) <= pinyin.MAX_CANDIDATES:
            problems.append(f"key {key}: {len(candidates)} candidates")
        if pinyin.record_length(key, candidates) > pinyin.MAX_RECORD:
            problems.append(f"key {key}: the record is longer than {pinyin.MAX_RECORD} bytes")
        if len(set(candidates)) != len(candidates):
            problems.append(f"key {key}: a candidate twice")
        for word in candidates:
            if word not in headwords and fallbacks.get(key) != word:
                problems.append(f"key {key}: {word} is neither a headword nor the syllable's fallback")
    # The keys as a whole first: one look at their letters, each key only when that finds a fault.
    if not set("".join(table)) <= _KEY_LETTERS or any(len(k) > pinyin.MAX_KEY for k in table):
        problems += [f"key {k!r} is not lowercase letters, tone digits and apostrophes of at most "
                     f"{pinyin.MAX_KEY} bytes" for k in table if not pinyin.well_formed_key(k)]
    problems += [f"key {k!r} does not start with a letter" for k in table if not k[:1].isalpha()]

    # Every syllable the keys are made of has a key of its own that holds a single character:
    # toneless, and with its tone unless that is the neutral tone or CC-CEDICT has no character
    # of that reading (the fallback list names those gaps with no character). The toned keys
    # spell every syllable: a run of letters before a digit is one syllable with that tone,
    # after neutral syllables written without their 5.
    wanted = set()
    # The parts of a key with apostrophes are runs of toneless syllables.
    for part in {p for k in table if "'" in k for p in k.split("'")}:
        if part.isalpha():
            parts = split_syllables(part, syllables)
            if parts is None:
                problems.append(f"{part} in a key is not a run of syllables of the list")
            else:
                wanted.update(parts)
    for letters, tone in set(_TONED_RUN.findall("\n".join(k for k in table if not k.isalpha()))):
        parts = split_syllables(letters, syllables)
        if parts is None:
            problems.append(f"{letters}{tone} in a key is not a run of syllables of the list")
            continue
        wanted.update(parts)
        if tone != "5":
            wanted.add(parts[-1] + tone)
    for k in sorted(wanted):
        if k in fallbacks and not fallbacks[k]:
            continue
        if not any(len(w) == 1 for w in table.get(k, [])):
            problems.append(f"syllable key {k} has no single character of its own")
    return problems


def split_syllables(letters: str, syllables: frozenset[str]) -> list[str] | None:
    """The letters as the fewest known syllables; None when they are no run of syllables."""
    best: list[list[str] | None] = [[]] + [None] * len(letters)
    for end in range(1, len(letters) + 1):
        for start in range(max(0, end - 6), end):
            before = best[start]
            if before is not None and letters[start:end] in syllables:
                if best[end] is None or len(before) + 1 < len(best[end]):
                    best[end] = before + [letters[start:end]]
    return best[len(letters)]


def check(args) -> int:
    fallbacks = {}
    for line in Path(args.fallbacks).read_text(encoding="utf-8").splitlines():
        key, _, char = line.partition("\t")
        fallbacks[key] = char
    headwords = set(dump_headwords(args.tool, args.reverse))
    problems = check_table(args.tool, Path(args.ime), headwords, fallbacks,
                           pinyin.load_syllables(args.syllables))
    for problem in problems:
        print(f"{args.ime}: {problem}", file=sys.stderr)
    return 1 if problems else 0


def main() -> int:
    sys.stdout.reconfigure(line_buffering=True)  # in step with lexivant-dict's own messages
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("readings")
    r.add_argument("--cedict", required=True)
    r.add_argument("--frequency", required=True)
    r.add_argument("--syllables", required=True)
    r.add_argument("-o", dest="out", required=True)
    t = sub.add_parser("table")
    t.add_argument("--readings", required=True)
    t.add_argument("--frequency", required=True)
    t.add_argument("--unihan", help="Unihan_Readings.txt[.bz2]: how often each reading is met")
    t.add_argument("--syllables", required=True)
    t.add_argument("--tool", required=True)
    t.add_argument("--reverse", required=True)
    t.add_argument("--name", required=True)
    t.add_argument("--work", required=True)
    t.add_argument("-o", dest="out", required=True)
    c = sub.add_parser("check")
    c.add_argument("--syllables", required=True)
    c.add_argument("--tool", required=True)
    c.add_argument("--reverse", required=True)
    c.add_argument("--fallbacks", required=True)
    c.add_argument("ime")
    args = parser.parse_args()
    if args.command == "readings":
        return derive_readings(args)
    if args.command == "table":
        return make_table(args)
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
