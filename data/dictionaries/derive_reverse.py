#!/usr/bin/env python3
"""Derive a pair's reverse source (Chinese headword to foreign words) from its main source.

    derive_reverse.py LANG_DIR [--refs] [--english]

Reads LANG_DIR/main.tsv and writes LANG_DIR/reverse.tsv. Every Chinese term of a definition
becomes a reverse headword listing the foreign headwords that carry it, in main-source order.
--refs writes the reference-list form (`chinese<TAB>headword1|headword2`) used by the Russian
pair; --korean gives each Korean word in hangul with its Revised Romanization after it,
e.g. `고양이 (goyangi)`; --english writes `pinyin\\5english` bodies from the English sample's `汉字 pīn yīn` lines;
--japanese gives each Japanese word once, in kana, with its kanji form where GB2312 holds it.
Run it again whenever a main.tsv changes; both files are committed.
"""
import re
import sys
from pathlib import Path

POS = re.compile(r"^(?:\([^)]*\)\s*|[A-Za-z.'éè~]+\.\s*)+")
NOTE = re.compile(r"（[^）]*）")
LINE = "\\5"  # the line mark escape of the TSV sources
READING = re.compile(r"^【[^】]*】\s*")


# The Korean reverse bodies are EUC-KR text, which the entry view draws with the Korean glyph
# font; each word is followed by its Revised Romanization, with the sound changes a reader needs
# to say it.
INITIALS = ["g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj", "ch", "k", "t", "p", "h"]
VOWELS = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo", "u", "wo", "we",
          "wi", "yu", "eu", "ui", "i"]
# Final consonants: how each sounds at a syllable's end, and what moves onto a following ㅇ.
FINAL_SOUND = ["", "k", "k", "k", "n", "n", "n", "t", "l", "k", "m", "l", "l", "l", "p", "l", "m", "p",
               "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t"]
FINAL_CARRY = [("", ""), ("", "g"), ("", "kk"), ("k", "s"), ("", "n"), ("n", "j"), ("n", ""),
               ("", "d"), ("", "r"), ("l", "g"), ("l", "m"), ("l", "b"), ("l", "s"), ("l", "t"),
               ("l", "p"), ("l", ""), ("", "m"), ("", "b"), ("p", "s"), ("", "s"), ("", "ss"),
               ("ng", ""), ("", "j"), ("", "ch"), ("", "k"), ("", "t"), ("", "p"), ("", "")]
ASPIRATED = {0: "k", 3: "t", 12: "ch"}
NASAL = {"k": "ng", "t": "n", "p": "m"}


def romanize(word):
    syllables = []
    for ch in word:
        code = ord(ch) - 0xAC00
        if not 0 <= code < 11172:
            return word
        syllables.append([code // 588, (code % 588) // 28, code % 28])
    parts = []
    for i, (ini, vow, fin) in enumerate(syllables):
        nxt = syllables[i + 1] if i + 1 < len(syllables) else None
        head = INITIALS[ini] if i == 0 or not parts[-1].endswith("|") else parts.pop()[:-1]
        tail = FINAL_SOUND[fin]
        if nxt and fin:
            if nxt[0] == 11:  # a silent ㅇ takes the final over
                tail, carried = FINAL_CARRY[fin]
                parts.append(head + VOWELS[vow] + tail)
                parts.append(carried + "|")
                continue
            if fin in (6, 15, 27) and nxt[0] in ASPIRATED:  # ㅎ aspirates ㄱ ㄷ ㅈ
                tail = {6: "n", 15: "l", 27: ""}[fin]
                parts.append(head + VOWELS[vow] + tail)
                parts.append(ASPIRATED[nxt[0]] + "|")
                continue
            if nxt[0] in (2, 6) and tail in NASAL:  # before ㄴ ㅁ
                tail = NASAL[tail]
            if nxt[0] == 2 and tail == "l":  # ㄴ after ㄹ is l
                parts.append(head + VOWELS[vow] + "l")
                parts.append("l|")
                continue
            if nxt[0] == 5:  # ㄹ after ㄹ or ㄴ is l; after another final it is n
                if tail == "n":
                    tail = "l"
                nxt_initial = "l" if tail == "l" else "n"
                parts.append(head + VOWELS[vow] + tail)
                parts.append(nxt_initial + "|")
                continue
        parts.append(head + VOWELS[vow] + tail)
    return "".join(parts)


def korean_word(headword):
    """The word in hangul, then its romanization in parentheses; a word the romanization does
    not cover (not all hangul) is given alone."""
    roman = romanize(headword)
    return headword if roman == headword else f"{headword} ({roman})"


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


# The entry view draws two-byte text only as GB2312, so a Japanese word is shown by its reading,
# with ー as a full-width dash, and its kanji headword only when every character of it is GB2312.
KANA_HEADWORD = re.compile(r"^[\u3040-\u30ff]+$")
LEADING_FORM = re.compile(r"^【([^】]*)】")
LONG_VOWEL = str.maketrans({"ー": "－"})


def in_gb2312(text):
    try:
        text.encode("gb2312")
    except UnicodeEncodeError:
        return False
    return True


def japanese_word(headword, line):
    """(reading, kanji form or None) of the word one line of an entry gives. A kana entry's
    written form is not taken: the kanji headword of the same word gives it."""
    form = LEADING_FORM.match(line)
    if KANA_HEADWORD.match(headword) or not form:
        return headword, None
    return form.group(1), headword


def japanese_body(words):
    """One line a reading, in the order the words came, each with the kanji forms given for it."""
    forms = {}
    for reading, kanji in words:
        forms.setdefault(reading, [])
        if kanji and in_gb2312(kanji) and kanji not in forms[reading]:
            forms[reading].append(kanji)
    lines = []
    for reading, kanji in forms.items():
        shown = reading.translate(LONG_VOWEL)
        if not in_gb2312(shown):
            raise SystemExit(f"{reading}: a reading GB2312 cannot hold")
        lines.append(shown + (f"【{'、'.join(kanji)}】" if kanji else ""))
    return LINE.join(lines)


def storable(number):
    """An entry number is stored as 4 little-endian bytes; two 0x02 among them would close the
    record (entry 514 is the only one below 2^17), so such an entry cannot be referenced."""
    return b"\x02\x02" not in number.to_bytes(4, "little")


def main_indices(lines):
    """Entry numbers as the builder assigns them: sorted by the GBK bytes of the headword's first
    31 bytes, equal headwords in source order."""
    keys = [line.partition("\t")[0] for line in lines]
    order = sorted(range(len(keys)), key=lambda i: keys[i].encode("gbk")[:31])
    return {keys[i]: n for n, i in reversed(list(enumerate(order)))}


def main():
    lang_dir = Path(sys.argv[1])
    refs = "--refs" in sys.argv
    english = "--english" in sys.argv
    korean = "--korean" in sys.argv
    japanese = "--japanese" in sys.argv
    entries = {}
    order = []
    lines = (lang_dir / "main.tsv").read_text(encoding="utf-8").splitlines()
    index = main_indices(lines) if refs else {}
    for raw in lines:
        headword, _, body = raw.partition("\t")
        if refs and not storable(index[headword]):
            print(f"{headword}: entry {index[headword]} cannot be referenced", file=sys.stderr)
            continue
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
                if korean:
                    shown = korean_word(headword)
                if japanese:
                    shown = japanese_word(headword, line)
                if shown not in entries[term]:
                    entries[term].append(shown)
    out = []
    for term in sorted(order, key=lambda t: t.encode("gbk")):
        if english:
            pinyin, words = entries[term]
            out.append(f"{term}\t{pinyin}\\5{'; '.join(words)}")
        elif refs:
            if not entries[term]:
                continue
            out.append(f"{term}\t{'|'.join(entries[term])}")
        elif japanese:
            out.append(term + "\t" + japanese_body(entries[term]))
        else:
            out.append(term + "\t" + LINE.join(entries[term]))
    (lang_dir / "reverse.tsv").write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
