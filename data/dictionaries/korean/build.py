#!/usr/bin/env python3
"""The Korean pair's dictionary sources: the curated word list and the derived Sino-Korean words.

    build.py build --words words.tsv --candidates candidates.tsv --out-dir DIR [options]
    build.py explain --trace DIR/trace.tsv WORD...
    build.py sample --trace DIR/trace.tsv --seed N [--count 100] [--exclude review/*.tsv]
    build.py tally review/*.tsv

`build` writes into DIR:
  main.tsv       hangul headword, Chinese body: the source of Lexivant.dic
  reverse.tsv    Chinese headword, one Korean word a line as `고양이 (goyangi)`: of CnLexivant.dic
  ime-words.tsv  hangul, romanization, other spellings: the words korean.ime composes whole
  trace.tsv      headword, origin, why the entry exists (read by `explain`)
and prints what it took and rejected, and why. It fails on a fault of the curated list (a
Chinese word CC-CEDICT does not hold and no reviewed exception names, text the device's code
pages cannot hold, a headword given twice, a romanization that disagrees with the rules without
a review), on a fault of the reviewed lists (a false friend's Chinese that CC-CEDICT does not
hold, a reviewed spelling that is no sense of its word) and on coverage below the targets of the
committed lists. `sample` and `tally` make and count the review sheets of review/ (README.md
there says how they are judged).

How a derived word's Chinese is chosen (candidates.tsv, from derive.py): each hanja spelling of a
hangul word that CC-CEDICT holds is a sense; hanja.txt lists a word's spellings roughly the usual
first. A word is listed by its first spelling in that order when its Chinese word is in use
(frequency at least MIN_FREQUENCY); a later spelling only when the reviewed senses list names it
(한국 韓國 comes third). A derived word gets that one sense: a second spelling that
matches a Chinese word is as often a Chinese word that Korean does not use (구유 具有, 성기 星期)
as a second Korean sense. Names (CC-CEDICT entries in capitals) count only when they name
something in Korea or are very common (韩国, 日本). The reviewed false-friends list drops or
replaces senses that Korean does not share with Chinese (애인 愛人 is a sweetheart, not a
spouse); the reviewed senses list names the spellings of a word whose usual sense is not the
one the order gives (해약 解約, not 解藥), or leaves out a word whose everyday sense is native
Korean or a loanword (신물, 사인). A word of the curated list always wins.
"""
import argparse
import sys
from collections import OrderedDict
from pathlib import Path

from lexdata import quality
from lexdata.korean_romanization import is_predicate, romanize

MIN_FREQUENCY = 400
PREDICATE_FREQUENCY = 1000
COMMON_NAME = 5000
MAX_REVERSE_LINES = 8
LINE = "\\5"


def read_tsv(path):
    """Lines of a committed TSV list: fields split at tabs, `#` comment lines and blanks skipped."""
    rows = []
    p = Path(path)
    if not p.is_file():
        return rows
    for number, line in enumerate(p.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        rows.append((number, line.split("\t")))
    return rows


def is_hangul(text):
    return bool(text) and all(0xAC00 <= ord(c) <= 0xD7A3 for c in text)


class Entry:
    def __init__(self, headword, roman, body, origin, why, others=()):
        self.headword = headword
        self.roman = roman
        self.body = body            # Chinese text, ；-separated, \5 between lines
        self.origin = origin        # "curated" or "derived"
        self.why = why
        self.others = list(others)  # other spellings the input method takes


def read_curated(args, report, cedict_words, exceptions):
    reviewed = {}
    for number, fields in read_tsv(args.reviewed):
        if len(fields) < 4:
            raise SystemExit(f"{args.reviewed}:{number}: hangul, written, rules, reason")
        reviewed[fields[0]] = (fields[1], fields[2], fields[3])
    entries = OrderedDict()
    faults = []
    disagreements = []
    used_reviews = set()
    for number, fields in read_tsv(args.words):
        where = f"{args.words}:{number}"
        if len(fields) < 3:
            faults.append(f"{where}: hangul, romanization and Chinese expected")
            continue
        headword, roman, body = fields[0], fields[1], fields[2]
        others = [o for o in fields[3].split(",") if o] if len(fields) > 3 else []
        if not is_hangul(headword):
            faults.append(f"{where}: {headword} is not hangul")
            continue
        if headword in entries:
            faults.append(f"{where}: {headword} given twice")
            continue
        if not roman.isascii() or not roman.isalpha() or not roman.islower():
            faults.append(f"{where}: {headword} romanization {roman!r} is not lower-case letters")
            continue
        rule = romanize(headword)
        if roman != rule:
            review = reviewed.get(headword)
            if review and review[0] == roman and review[1] == rule:
                used_reviews.add(headword)
                report.reject("romanizations differing from the rules, reviewed (the list's kept)", headword)
            else:
                disagreements.append(f"{headword}\t{roman}\t{rule}")
        try:
            headword.encode("euc_kr")
        except UnicodeEncodeError:
            faults.append(f"{where}: {headword} has a syllable EUC-KR lacks")
            continue
        try:
            body.replace(LINE, "").encode("gb2312")
        except UnicodeEncodeError:
            faults.append(f"{where}: {body} is not GB2312 (the entry view draws GB2312)")
            continue
        entries[headword] = Entry(headword, roman, body, "curated", f"curated list, line {number}", others)
    unknown = quality.unknown_chinese((e.body.replace(LINE, "；") for e in entries.values()),
                                      cedict_words, exceptions)
    for item in unknown:
        faults.append(f"{args.words}: {item} is no CC-CEDICT word and not in {Path(args.exceptions).name}")
    for headword in reviewed:
        if headword not in used_reviews:
            faults.append(f"{args.reviewed}: {headword} no longer differs from the rules (or the list "
                          "changed): review it again")
    if disagreements:
        faults.append("romanizations of the curated list that differ from the rules, not reviewed "
                      f"(add them to {Path(args.reviewed).name} with a reason, or correct them):\n  "
                      + "\n  ".join(disagreements))
    report.take(len(entries))
    return entries, faults


def read_false_friends(path):
    """hangul -> {hanja: replacement Chinese, or "" to drop the sense}."""
    friends = {}
    for number, fields in read_tsv(path):
        if len(fields) < 3:
            raise SystemExit(f"{path}:{number}: hangul, hanja, replacement (or -)")
        friends.setdefault(fields[0], {})[fields[1]] = "" if fields[2] == "-" else fields[2]
    return friends


def read_reviewed_senses(path):
    """headword -> the hanja of its senses in order, or [] to leave the word out."""
    reviewed = {}
    for number, fields in read_tsv(path):
        if len(fields) < 3 or not fields[2].strip():
            raise SystemExit(f"{path}:{number}: headword, hanja (comma-separated) or -, reason")
        if fields[0] in reviewed:
            raise SystemExit(f"{path}:{number}: {fields[0]} given twice")
        reviewed[fields[0]] = [] if fields[1] == "-" else fields[1].split(",")
    return reviewed


class Sense:
    def __init__(self, fields):
        (self.hangul, self.kind, rank, self.hanja, self.chinese, freq, proper, korea,
         self.pinyin, self.gloss, line, verb, hada) = fields
        self.rank, self.freq, self.line = int(rank), int(freq), int(line)
        self.verb, self.hada = verb == "1", hada == "1"
        self.proper, self.korea = proper == "1", korea == "1"
        self.headword = self.hangul + "하다" if self.kind == "하다" else self.hangul

    @property
    def score(self):
        return self.freq / self.rank

    def trace(self):
        return (f"hanja.txt line {self.line}: {self.hangul} {self.hanja} (spelling {self.rank}) -> "
                f"{self.chinese} [{self.pinyin}] {self.gloss}; frequency {self.freq}")


def choose(headword, senses, report):
    """The sense a derived word is listed by, or None (the reason reported): its first spelling
    in hanja.txt's order when that has a Chinese word in use. A word whose first spelling has no
    Chinese word is mostly known by that sense, not by its others (역시 is 亦是, not 歷時; 수교
    修交, not 手交), and a later spelling with a very common Chinese word is as often a Chinese
    word read in Korean and never used (기판 喫飯, 무료 無聊, 신고 辛苦) as the usual sense
    (한국 韓國): such words are listed only when the reviewed senses list names them. The same
    holds for an adjective or verb root that the spelling dictionary has only with 하다."""
    usable = [s for s in senses if s.freq >= MIN_FREQUENCY]
    if not usable:
        best = max(senses, key=lambda s: s.freq)
        report.reject(f"words whose Chinese words are rare (frequency below {MIN_FREQUENCY})",
                      f"{headword} {best.chinese}")
        return None
    first = min(usable, key=lambda s: s.rank)
    if first.rank == 1:
        return first
    report.reject("words whose first spelling has no Chinese word in use (a later one is listed "
                  "only on review)", f"{headword} {first.chinese}")
    return None


def verb_of(noun, senses, chosen):
    """The sense of a noun's 하다 verb (결정 -> 결정하다): its first spelling when that Chinese
    word is a verb ("to ..." in CC-CEDICT) in common use, else None: a 하다 form whose noun sense
    is no verb is mostly another word (대로하다 is 大怒, not 大路)."""
    for s in senses:
        if s.rank == 1 and s.verb and s.freq >= PREDICATE_FREQUENCY:
            return s
    return None


def reviewed_senses(headword, kept, reviewed, report, faults):
    """The senses the reviewed list names for a word, in its order; none when it leaves the word
    out. A named spelling that is no sense of the word (or was dropped) is a fault of the list."""
    if not reviewed[headword]:
        report.reject("words left out on review (a native or loan word, or a sense the sources lack)",
                      headword)
        return []
    chosen = []
    for hanja in reviewed[headword]:
        sense = next((s for s in kept if s.hanja == hanja), None)
        if sense is None:
            faults.append(f"reviewed senses: {headword} {hanja} is no sense of the word")
            continue
        chosen.append(sense)
    report.accept("words whose senses were chosen on review", headword)
    return chosen


def derive(args, curated, report, friends, reviewed, faults):
    by_headword = OrderedDict()
    for line in Path(args.candidates).read_text(encoding="utf-8").splitlines() if Path(args.candidates).is_file() else []:
        sense = Sense(line.split("\t"))
        by_headword.setdefault(sense.headword, []).append(sense)
    entries = []
    verbs = []
    for headword, senses in by_headword.items():
        if headword in curated:
            report.reject("derived words the curated list gives (the list wins)", headword)
            curated[headword].why += "; derived senses not used: " + "、".join(s.chinese for s in senses)
            continue
        kept = []
        for s in senses:
            friend = friends.get(s.hangul, {})
            if s.hanja in friend:
                if not friend[s.hanja]:
                    report.reject("senses dropped as false friends", f"{headword} {s.hanja}")
                    continue
                report.accept("senses replaced as false friends", f"{headword} {s.hanja}")
                s.chinese = friend[s.hanja]
                s.gloss = "false friend, given by hand"
            if s.proper and not s.korea and s.freq < COMMON_NAME:
                report.reject("senses that are names of something outside Korea", f"{headword} {s.chinese}")
                continue
            try:
                s.chinese.encode("gb2312")
            except UnicodeEncodeError:
                report.reject("senses whose Chinese word GB2312 lacks", f"{headword} {s.chinese}")
                continue
            if any(k.chinese == s.chinese for k in kept):
                continue
            kept.append(s)
        if not kept:
            report.reject("words left without a sense", headword)
            continue
        if headword in reviewed:
            chosen = reviewed_senses(headword, kept, reviewed, report, faults)
        else:
            best = choose(headword, kept, report)
            chosen = [best] if best is not None else []
            for s in kept:
                if best is not None and s is not best:
                    report.reject("further senses not listed (a derived word has one, unless reviewed)",
                                  f"{headword} {s.chinese}")
        if not chosen:
            continue
        best = chosen[0]
        try:
            headword.encode("euc_kr")
        except UnicodeEncodeError:
            report.reject("words with a syllable EUC-KR lacks", headword)
            continue
        roman = romanize(headword, predicate=is_predicate(headword))
        why = " | ".join(s.trace() for s in chosen)
        entries.append(Entry(headword, roman, "；".join(s.chinese for s in chosen), "derived", why))
        report.take()
        verbs.append((headword, kept, best))
    # Nouns the spelling dictionary also has with 하다 give that verb or adjective.
    taken = set(curated) | {e.headword for e in entries}
    for noun, senses, best in verbs:
        verb = noun + "하다"
        if not best.hada or verb in taken:
            continue
        if verb in reviewed:
            chosen = reviewed_senses(verb, senses, reviewed, report, faults)
        else:
            sense = verb_of(noun, senses, best)
            chosen = [sense] if sense is not None else []
            if sense is None:
                report.reject("하다 forms of nouns without a verb among their first senses", verb)
        if not chosen:
            continue
        entries.append(Entry(verb, romanize(verb), "；".join(s.chinese for s in chosen), "derived",
                             f"{noun} with 하다 (hunspell-ko has {verb}): "
                             + " | ".join(s.trace() for s in chosen)))
        taken.add(verb)
        report.take()
    # The input method prefers the commoner words where two share a key.
    entries.sort(key=lambda e: -max((s.freq for s in by_headword.get(e.headword, [])), default=0))
    return entries


def reverse_of(entries):
    reverse = OrderedDict()
    for entry in entries:
        for position, item in enumerate(quality.chinese_items(entry.body.replace(LINE, "；"))):
            if len(item.encode("gbk")) > 31:
                continue
            reverse.setdefault(item, []).append((entry.origin != "curated", position, entry))
    out = OrderedDict()
    for chinese, words in reverse.items():
        words.sort(key=lambda w: (w[0], w[1]))
        seen = []
        for _, _, entry in words:
            if entry.headword not in [e.headword for e in seen]:
                seen.append(entry)
        out[chinese] = seen[:MAX_REVERSE_LINES]
    return out


def coverage(path, present):
    words = []
    for _, fields in read_tsv(path):
        words.append(fields[0].strip())
    missing = [w for w in words if w not in present]
    return len(words), missing


def build(args):
    report = quality.Report("korean")
    cedict_words = quality.cedict_words(args.cedict) if args.cedict else set()
    exceptions = quality.read_list(args.exceptions)
    curated, faults = read_curated(args, report, cedict_words, exceptions)
    friends = read_false_friends(args.false_friends)
    given = (chinese for senses in friends.values() for chinese in senses.values() if chinese)
    for item in quality.unknown_chinese(given, cedict_words, exceptions):
        faults.append(f"{args.false_friends}: {item} is no CC-CEDICT word and not in "
                      f"{Path(args.exceptions).name}")
    reviewed = read_reviewed_senses(args.senses)
    derived = derive(args, curated, report, friends, reviewed, faults)
    entries = list(curated.values()) + derived
    reverse = reverse_of(entries)

    if args.korean_list:
        total, missing = coverage(args.korean_list, {e.headword for e in entries})
        share = (total - len(missing)) / total if total else 1
        print(f"korean: {total - len(missing)} of {total} common Korean words are headwords "
              f"({share:.0%}); missing: {' '.join(missing) or 'none'}")
        if share < 0.97:
            faults.append(f"{args.korean_list}: coverage {share:.0%} is below 97%")
    if args.chinese_list:
        total, missing = coverage(args.chinese_list, set(reverse))
        share = (total - len(missing)) / total if total else 1
        print(f"korean: {total - len(missing)} of {total} common Chinese words are reverse headwords "
              f"({share:.0%}); missing: {' '.join(missing) or 'none'}")
        if share < 0.90:
            faults.append(f"{args.chinese_list}: coverage {share:.0%} is below 90%")

    if faults:
        for fault in faults:
            print(f"error: {fault}", file=sys.stderr)
        return 1

    out = Path(args.out_dir)
    out.mkdir(parents=True, exist_ok=True)
    write(out / "main.tsv", (f"{e.headword}\t{e.body}" for e in entries))
    write(out / "reverse.tsv", (f"{c}\t" + LINE.join(f"{e.headword} ({e.roman})" for e in words)
                                for c, words in reverse.items()))
    write(out / "ime-words.tsv", ("\t".join([e.headword, e.roman] + e.others) for e in entries))
    write(out / "trace.tsv", (f"{e.headword}\t{e.origin}\t{e.why}" for e in entries))
    print(f"korean: {len(entries)} headwords ({len(curated)} curated, {len(derived)} derived), "
          f"{len(reverse)} reverse headwords")
    report.print()
    return 0


def write(path, lines):
    tmp = path.with_suffix(path.suffix + ".part")
    tmp.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
    tmp.replace(path)


def explain(args):
    wanted = set(args.words)
    found = set()
    for line in Path(args.trace).read_text(encoding="utf-8").splitlines():
        headword, origin, why = line.split("\t", 2)
        if headword in wanted:
            found.add(headword)
            print(f"{headword} ({origin}): {why}")
    for word in args.words:
        if word not in found:
            print(f"{word}: no entry")
    return 0 if found == wanted else 1


REVIEW_HEADER = "headword\tChinese\tverdict\tnote\tsenses"
VERDICTS = {"ok": "right", "dubious": "dubious", "wrong": "wrong"}


def derived_traces(path):
    """headword -> why, for the derived entries of a trace."""
    out = {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        headword, origin, why = line.split("\t", 2)
        if origin == "derived":
            out[headword] = why
    return out


def sample(args):
    """A seeded random sample of the derived entries, as a review sheet: the same trace and seed
    give the same sample. Words judged in earlier sheets (--exclude) are left out, so that a new
    sheet judges words nobody has looked at since the rules changed."""
    import random
    judged = set()
    for sheet in args.exclude:
        judged.update(fields[0] for _, fields in read_tsv(sheet) if fields[0] != "headword")
    traces = derived_traces(args.trace)
    main = {}
    for line in (Path(args.trace).parent / "main.tsv").read_text(encoding="utf-8").splitlines():
        headword, body = line.split("\t", 1)
        main[headword] = body
    pool = sorted(h for h in traces if h not in judged)
    chosen = random.Random(args.seed).sample(pool, min(args.count, len(pool)))
    print(f"# Derived entries, build.py sample --seed {args.seed} --count {args.count}: "
          f"{len(chosen)} of {len(pool)} not judged before.")
    print(REVIEW_HEADER)
    for headword in chosen:
        senses = traces[headword].replace("\t", " ")
        print(f"{headword}\t{main[headword]}\t\t\t{senses}")
    return 0


def tally(args):
    """The verdicts of review sheets: ok, dubious (a sense a reader would not give first) or
    wrong; a sheet with an empty or unknown verdict is an error."""
    status = 0
    for sheet in args.sheets:
        counts = dict.fromkeys(VERDICTS, 0)
        for number, fields in read_tsv(sheet):
            if fields[0] == "headword":
                continue
            verdict = fields[2] if len(fields) > 2 else ""
            if verdict not in counts:
                print(f"{sheet}:{number}: verdict {verdict!r} is none of {', '.join(VERDICTS)}",
                      file=sys.stderr)
                status = 1
                continue
            counts[verdict] += 1
        total = sum(counts.values())
        print(f"{sheet}: {total} judged, " + ", ".join(
            f"{counts[v]} {VERDICTS[v]} ({counts[v] / total:.0%})" if total else f"0 {VERDICTS[v]}"
            for v in VERDICTS))
    return status


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("--words", required=True)
    b.add_argument("--reviewed", required=True, help="romanizations reviewed against the rules")
    b.add_argument("--false-friends", required=True)
    b.add_argument("--senses", required=True, help="the reviewed senses of derived words")
    b.add_argument("--exceptions", required=True, help="Chinese words accepted without CC-CEDICT")
    b.add_argument("--candidates", required=True)
    b.add_argument("--cedict")
    b.add_argument("--korean-list")
    b.add_argument("--chinese-list")
    b.add_argument("--out-dir", required=True)
    e = sub.add_parser("explain")
    e.add_argument("--trace", required=True)
    e.add_argument("words", nargs="+")
    s = sub.add_parser("sample")
    s.add_argument("--trace", required=True)
    s.add_argument("--seed", type=int, required=True)
    s.add_argument("--count", type=int, default=100)
    s.add_argument("--exclude", nargs="*", default=[], help="review sheets whose words are left out")
    t = sub.add_parser("tally")
    t.add_argument("sheets", nargs="+")
    args = parser.parse_args()
    return {"build": build, "explain": explain, "sample": sample, "tally": tally}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
