#!/usr/bin/env python3
"""The Russian pair's main and reverse sources, from the curated lists of this folder.

    build.py --out DIR [--cedict FILE --cedict-choice FILE] [--grammar grammar.txt]
             [--print-disagreements]

Reads words.tsv (one entry a line, in order of frequency) and reverse-first.tsv (the words a
Chinese headword lists first), checks them and writes DIR/main.tsv and DIR/reverse.tsv for
lexivant-dict. Each check is fatal unless a reviewed list of this folder accepts the item:
  - every grammar code is in the grammar table; a verb of one aspect names its partner, which
    names it back; no two entries share a stored headword; every text is GB2312;
  - every Chinese item of a translation is a CC-CEDICT word (chinese-accepted.txt);
  - every headword is spelled as hunspell's ru_RU knows it (spelling-accepted.txt);
  - the stress agrees with espeak-ng's reading (stress-reviewed.tsv holds the reviewed answers);
  - every reference names a headword whose entry number can be stored.
Prints what it took and rejected, the coverage of the common-word lists, and exits 1 naming
every fault. --print-disagreements also prints the unreviewed stress disagreements as lines for
stress-reviewed.tsv, to be checked by hand before they are added.
"""
import argparse
import sys
from pathlib import Path

from lexdata import quality, russian, russian_gate as gate_checks

HERE = Path(__file__).resolve().parent


def text(name: str) -> str:
    path = HERE / name
    return path.read_text(encoding="utf-8") if path.is_file() else ""


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--cedict")
    parser.add_argument("--cedict-choice")
    parser.add_argument("--grammar", default=str(HERE.parent.parent / "russian" / "grammar.txt"))
    parser.add_argument("--print-disagreements", action="store_true")
    args = parser.parse_args()

    try:
        entries = russian.read_source(HERE / "words.tsv")
        curated = russian.read_curated_reverse(HERE / "reverse-first.tsv")
    except russian.SourceError as e:
        print(f"russian: {e}", file=sys.stderr)
        return 1
    gate = gate_checks.Gate()
    gate_checks.check_entries(entries, gate_checks.grammar_codes(Path(args.grammar).read_text(encoding="utf-8")), gate)

    # The choice file's first line says "cedict" or "sample"; the next ones name the source.
    choice_path = Path(args.cedict_choice) if args.cedict_choice else None
    choice = choice_path.read_text().split("\n", 1)[0].strip() if choice_path and choice_path.is_file() else ""
    words = quality.cedict_words(args.cedict) if args.cedict and choice == "cedict" else set()
    gate_checks.check_chinese(entries, words, quality.read_list(HERE / "chinese-accepted.txt"), gate)

    headwords = [e.word for e in entries]
    gate_checks.check_spelling(entries, quality.misspelled(headwords, "ru_RU"),
                               quality.read_list(HERE / "spelling-accepted.txt"), gate)

    stressed = [e.word for e in entries if e.stress is not None]
    pending = gate_checks.check_stress(entries, russian.espeak_readings(stressed),
                                       gate_checks.read_reviews(text("stress-reviewed.tsv")), gate)
    entries = gate_checks.keep_references_storable(entries, curated, gate)
    lists = gate_checks.build_reverse(entries, curated, gate)

    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    lines = []
    for e in entries:
        head, body = russian.main_record(e)
        lines.append(f"{head}\t{body}\n")
        gate.main.take()
    (out / "main.tsv").write_text("".join(lines), encoding="utf-8")
    (out / "reverse.tsv").write_text("".join(f"{k}\t{'|'.join(v)}\n" for k, v in lists.items()),
                                     encoding="utf-8")

    gate.main.print()
    gate.reverse.print()
    common_ru = sorted(quality.read_list(HERE / "common-russian.txt"))
    common_zh = sorted(quality.read_list(HERE / "common-chinese.txt"))
    print(f"  common-russian.txt as headwords: {gate_checks.coverage(common_ru, set(headwords))}")
    print(f"  common-chinese.txt as reverse headwords: {gate_checks.coverage(common_zh, set(lists))}")
    for note in gate.notes:
        print(f"  {note}")
    if args.print_disagreements and pending:
        print("unreviewed stress disagreements:\n" + "\n".join(pending))
    if gate.faults:
        print(f"russian: {len(gate.faults)} faults; the build stops:", file=sys.stderr)
        for fault in gate.faults:
            print(f"  {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
