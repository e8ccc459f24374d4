"""The checks of the Russian pair's curated lists, each a function of what it checks, so the build
runs them on the real lists and the tests on small ones. A fault is recorded with the entry it
concerns; the build prints them with the take/reject report and stops."""
from __future__ import annotations

import re

from lexdata import quality, russian
from lexdata.russian import Entry

_CJK_RUN = re.compile(r"[\u3400-\u9fff]+")


class Gate:
    def __init__(self):
        self.main = quality.Report("russian main")
        self.reverse = quality.Report("russian reverse")
        self.faults: list[str] = []
        self.notes: list[str] = []

    def fault(self, reason: str, item: str, report: quality.Report | None = None) -> None:
        (report or self.main).reject(f"FAULT {reason}", item)
        self.faults.append(f"{reason}: {item}")


def grammar_codes(text: str) -> set[str]:
    """The codes of grammar.txt: the first token of every line, comments dropped."""
    codes = set()
    for line in text.splitlines():
        tokens = line.split("#", 1)[0].split()
        if tokens:
            codes.add(tokens[0])
    return codes


def read_reviews(text: str) -> dict[str, str]:
    """stress-reviewed.tsv: word (as the dictionary marks it) -> that marked form."""
    out = {}
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if line:
            marked = line.split("\t", 1)[0].strip()
            out[marked.replace(russian.MARK, "")] = marked
    return out


def check_entries(entries: list[Entry], codes: set[str], gate: Gate) -> None:
    """Grammar codes, aspect partners, forms, duplicates and encodability."""
    by_word = {e.word: e for e in entries}
    for name in quality.duplicates(russian.device_headword(e.word) for e in entries):
        gate.fault("duplicate stored headword", name)
    for e in entries:
        for code in e.codes:
            if code not in codes:
                gate.fault("grammar code not in the table", f"{e.word} ({code})")
        if not e.codes:
            gate.fault("no grammar code", e.word)
        # Without a stress field, a grammar field of 2 bytes or less is read as the stress field.
        if russian.stress_field(e.word, e.stress) is None and 0 < len(",".join(e.codes)) < 3:
            gate.fault("grammar field shorter than 3 bytes on an unstressed headword", e.word)
        if not e.translations:
            gate.fault("no translation", e.word)
        aspect = e.aspect
        if aspect in ("pf", "impf"):
            if not e.partners:
                gate.fault("verb without its aspect partner (~word, or ~- for none)", e.word)
            for p in e.partners:
                if p == "-":
                    continue
                other = by_word.get(p)
                if other is None:
                    gate.fault("aspect partner is not a headword", f"{e.word} ~{p}")
                elif other.aspect != russian.ASPECTS[aspect]:
                    gate.fault("aspect partner is not of the other aspect", f"{e.word} ~{p}")
                elif e.word not in other.partners:
                    gate.fault("aspect partner does not name the verb back", f"{e.word} ~{p}")
        elif e.partners:
            gate.fault("aspect partner on a word that is not pf or impf", e.word)
        if e.form_of and e.form_of not in by_word:
            gate.fault("form of a word that is not a headword", f"{e.word} >{e.form_of}")
        for text in [e.word, *russian.body_lines(e)]:
            if quality.not_encodable([text], russian.ENCODING):
                gate.fault("not GB2312", f"{e.word}: {text}")


def line_words(line: str) -> list[str]:
    """The Chinese of a further line, notes left out: `потому что 因为` -> [因为]."""
    return _CJK_RUN.findall(quality._NOTE.sub("", line))


def check_chinese(entries: list[Entry], words: set[str], accepted: set[str], gate: Gate) -> None:
    """Every translation item and every Chinese run of a further line is a CC-CEDICT word or a
    reviewed exception."""
    if not words:
        gate.notes.append("Chinese words not checked: CC-CEDICT is not at hand (sample build)")
        return
    owners: dict[str, list[str]] = {}
    for e in entries:
        for item in quality.chinese_items(e.translations) + [w for l in e.lines for w in line_words(l)]:
            owners.setdefault(item, []).append(e.word)
    for item in quality.unknown_chinese(list(owners), words, accepted):
        gate.fault("Chinese item not in CC-CEDICT", f"{item} ({', '.join(owners[item][:3])})")
    gate.notes.append(f"Chinese: {len(owners)} distinct items, {len(set(owners) & accepted)} taken "
                      f"from the reviewed exceptions (chinese-accepted.txt)")
    stale = sorted(accepted - set(owners))
    if stale:
        gate.notes.append(f"chinese-accepted.txt entries no longer used: {', '.join(stale)}")


def check_spelling(entries: list[Entry], flagged: list[str] | None, accepted: set[str], gate: Gate) -> None:
    """`flagged`: the words hunspell did not know (None when hunspell is missing)."""
    if flagged is None:
        gate.notes.append("spelling not checked: hunspell is missing")
        return
    for word in flagged:
        if word not in accepted:
            owners = [e.word for e in entries if word in re.split(r"[-\s]", e.word)]
            gate.fault("not in hunspell ru_RU", f"{word} ({', '.join(owners[:3]) or word})")
    gate.notes.append(f"spelling: {len(set(flagged) & accepted)} words taken from the reviewed "
                      f"list (spelling-accepted.txt)")
    stale = sorted(accepted - set(flagged))
    if stale:
        gate.notes.append(f"spelling-accepted.txt entries hunspell now knows: {', '.join(stale)}")


def check_stress(entries: list[Entry], readings: dict[str, str] | None, reviews: dict[str, str],
                 gate: Gate) -> list[str]:
    """Each stressed word against espeak-ng's phonemes (`readings`, None when espeak-ng is
    missing). A disagreement passes only when `reviews` holds the word marked as the source marks
    it. Returns the unreviewed disagreements as lines for stress-reviewed.tsv."""
    stressed = {e.word: e for e in entries if e.stress is not None}
    if readings is None:
        gate.notes.append("stress not cross-checked: espeak-ng is missing")
        return []
    disagree, accepted, agreeing, pending = 0, 0, [], []
    for word, e in stressed.items():
        said = russian.espeak_stress(word, readings.get(word, ""))
        if said == e.stress:
            if word in reviews:
                agreeing.append(word)
            continue
        disagree += 1
        marked = russian.mark(word, e.stress)
        if reviews.get(word) == marked:
            accepted += 1
            continue
        reading = russian.mark(word, said) if said else f"[{readings.get(word, '')}]"
        if word in reviews:
            gate.fault("stress differs from its review", f"{marked} (reviewed {reviews[word]})")
        else:
            gate.fault("stress disagrees with espeak-ng, not reviewed", f"{marked} (espeak-ng {reading})")
        pending.append(f"{marked}\t{reading}")
    for word in sorted(set(reviews) - set(stressed)):
        gate.fault("reviewed stress of a word that is not a stressed headword", reviews[word])
    gate.notes.append(f"stress: {len(stressed)} words checked with espeak-ng, "
                      f"{len(stressed) - disagree} agree, {accepted} disagreements reviewed "
                      f"(stress-reviewed.tsv)")
    if agreeing:
        gate.notes.append(f"stress-reviewed.tsv entries espeak-ng now agrees with: {', '.join(agreeing)}")
    return pending


def keep_references_storable(entries: list[Entry], curated: dict[str, list[str]],
                             gate: Gate) -> list[Entry]:
    """The entries, with a second copy of each referenced word that would stand at an entry
    number the writer cannot store (entry 514 is 02 02 00 00): the two copies stand side by
    side, and the reference lists name the copy whose number can be stored (lexivant-dict's
    refs source picks it among equal headwords)."""
    lists, _ = russian.derive_reverse(entries, curated)
    referenced = {w for words in lists.values() for w in words}
    kept = list(entries)
    for _ in range(8):
        stored = [russian.device_headword(e.word) for e in kept]
        numbers = russian.entry_numbers(stored)
        blocked = [w for w, n in numbers.items() if w in referenced and not russian.storable([n])[0]
                   and stored.count(w) == 1]
        if not blocked:
            break
        for word in blocked:
            at = stored.index(word)
            kept.insert(at, kept[at])
            gate.notes.append(f"{word} stands twice, so that a reference to it can be stored "
                              f"(entry {numbers[word]} cannot)")
    return kept


def build_reverse(entries: list[Entry], curated: dict[str, list[str]], gate: Gate) -> dict[str, list[str]]:
    """The reverse lists, with every reference a stored headword whose entry number the writer
    can store, and every first translation a reverse headword."""
    stored = [russian.device_headword(e.word) for e in entries]
    for key, words in curated.items():
        for w in words:
            if w not in stored:
                gate.fault("curated reference is not a headword", f"{key} {w}", gate.reverse)
    lists, skipped = russian.derive_reverse(entries, curated)
    for item in skipped:
        gate.reverse.reject("item not a plain Chinese word, not reversed", item)
    runs = russian.entry_number_runs(stored)
    for key, words in lists.items():
        if quality.not_encodable([key], russian.ENCODING):
            gate.fault("reverse headword not GB2312", key, gate.reverse)
        known = [w for w in words if w in runs]
        refs = []
        for w in known:
            # Among copies of a word, the first whose number can follow the list so far.
            choice = next((n for n in runs[w] if russian.storable(refs + [n])[-1]), runs[w][0])
            refs.append(choice)
        for w, n, ok in zip(known, refs, russian.storable(refs)):
            if not ok:
                # Entry 514 (bytes 02 02 00 00) is the one such number below 65,536; a word
                # standing there is given a second copy by keep_references_storable.
                gate.fault("entry number cannot be stored (its bytes would close the record)",
                           f"{key} → {w} (entry {n})", gate.reverse)
        gate.reverse.take()
    # Each word is found under its first translation: a list cut at its length would lose it.
    firsts, lost = set(), []
    for e in entries:
        items = russian.translation_items(e.translations)
        key = russian.reverse_key(items[0]) if items and not e.form_of else None
        if key:
            firsts.add(key)
            if russian.device_headword(e.word) not in lists.get(key, []):
                lost.append(f"{key} → {e.word}")
    for item in lost:
        gate.fault("word missing from the list of its first translation", item, gate.reverse)
    gate.notes.append(f"reverse: {len(lists)} Chinese headwords, among them the {len(firsts)} first "
                      f"translations, each listing its word")
    return lists


def coverage(words: list[str], have: set[str]) -> str:
    missing = [w for w in words if w not in have]
    text = f"{len(words) - len(missing)}/{len(words)}"
    return text + (f" (missing: {', '.join(missing)})" if missing else "")
