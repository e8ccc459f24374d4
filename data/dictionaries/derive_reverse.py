#!/usr/bin/env python3
"""Derive a pair's reverse source (Chinese headword to foreign words) from its main source.

    derive_reverse.py LANG_DIR [--refs] [--english]

Reads LANG_DIR/main.tsv and writes LANG_DIR/reverse.tsv. Every Chinese term of a definition
becomes a reverse headword listing the foreign headwords that carry it, in main-source order.
--refs writes the reference-list form (`chinese<TAB>headword1|headword2`) used by the Russian
pair; --english writes `pinyin\\5english` bodies from the English sample's `汉字 pīn yīn` lines.
Run it again whenever a main.tsv changes; both files are committed.
"""
import re
import sys
from pathlib import Path

POS = re.compile(r"^(?:\([^)]*\)\s*|[A-Za-z.'éè~]+\.\s*)+")
NOTE = re.compile(r"（[^）]*）")
LINE = "\\5"  # the line mark escape of the TSV sources
READING = re.compile(r"^【[^】]*】\s*")


def unescape_fields(body):
    """Drop the stress and grammar fields; return the definition's lines."""
    if "\\4" in body:
        body = body.split("\\4", 1)[1]
    if "\\3" in body:
        body = body.split("\\3", 1)[1]
    body = body.replace("\\4\\5", "")
    return body.split("\\5")


def terms_of(line):
    pos_match = POS.match(line)
    pos = pos_match.group(0).strip() if pos_match else ""
    line = READING.sub("", line[len(pos_match.group(0)) if pos_match else 0:])
    for term in line.split("；"):
        term = NOTE.sub("", term).strip()
        if not term or "……" in term or re.search(r"[A-Za-z0-9 ]", term):
            continue
        if len(term.encode("gbk")) > 31:
            continue
        yield term, pos


def main():
    lang_dir = Path(sys.argv[1])
    refs = "--refs" in sys.argv
    english = "--english" in sys.argv
    entries = {}
    order = []
    for raw in (lang_dir / "main.tsv").read_text(encoding="utf-8").splitlines():
        headword, _, body = raw.partition("\t")
        for line in unescape_fields(body):
            if english:
                chinese, _, pinyin = line.partition(" ")
                if chinese and pinyin:
                    key = chinese
                    if key not in entries:
                        entries[key] = (pinyin, [])
                        order.append(key)
                    if headword not in entries[key][1]:
                        entries[key][1].append(headword)
                continue
            for term, pos in terms_of(line):
                if term not in entries:
                    entries[term] = []
                    order.append(term)
                shown = headword if refs or not pos else f"{headword} {pos}"
                if shown not in entries[term]:
                    entries[term].append(shown)
    out = []
    for term in sorted(order, key=lambda t: t.encode("gbk")):
        if english:
            pinyin, words = entries[term]
            out.append(f"{term}\t{pinyin}\\5{'; '.join(words)}")
        elif refs:
            out.append(f"{term}\t{'|'.join(entries[term])}")
        else:
            out.append(term + "\t" + LINE.join(entries[term]))
    (lang_dir / "reverse.tsv").write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
