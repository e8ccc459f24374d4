"""The capital spellings of the kana composition, written into data/ime/japanese-kana.tsv.

    python3 -m lexdata.japanese_kana data/ime/japanese-kana.tsv

The soft keyboard's second page shows capital letters, and what it types composes to katakana
(ko-hi- コーヒー on the first page's small letters is KO-HI- on the second page). lexivant-ime
expands the small-letter spellings of the table into the doubled consonants, the syllabic n and
the apostrophe; this writes the same forms in capitals as spellings of their own, below the
marker line, replacing what stood there. A letter that waits for the next one stays a letter
(KK until KKA gives ッカ), since the longest match settles it then.

The undo step turns composed kana back into their small-letter spellings, so a word typed in
capitals meets small letters where ん stood before it: nnA (こんA) must read like nna, and nn'I
like nn'i. Those mixed forms are written too.
"""
import sys
from pathlib import Path

MARKER = "# Capital spellings, written by lexdata.japanese_kana from the spellings above: do not edit."
VOWELS = set("aiueo")


def _doubles(c: str) -> bool:
    return c.isalpha() and c not in VOWELS and c not in "nxl"


def _ends_syllabic_n(c: str) -> bool:
    return c.isalpha() and c not in VOWELS and c not in "ny"


def capital_lines(spellings: list[tuple[str, str]]) -> list[str]:
    """letters<TAB>kana lines for the capital forms of the small-letter spellings."""
    out: dict[str, str] = {}

    def add(letters: str, kana: str) -> None:
        out.setdefault(letters, kana)

    words = [(s, k) for s, k in spellings if s.isascii() and s[0].isalpha()]
    for s, k in words:
        add(s.upper(), k)
    for s, k in words:
        first = s[0]
        if _doubles(first):
            add(first.upper() + s.upper(), "っ" + k)
            if s.startswith("ch"):
                add("T" + s.upper(), "っ" + k)
        if _ends_syllabic_n(first):
            add("N" + s.upper(), "ん" + k)
    for s, k in words:
        if s[0] == "n" and len(s) > 1 and (s[1] in VOWELS or s[1] == "y"):
            add("N" + s.upper(), "ん" + k)          # NNA んな
            add("nn" + s[1:].upper(), "ん" + k)     # こん + A: nnA
        if s[0] in VOWELS or s[0] == "y":
            add("N'" + s.upper(), "ん" + k)
            add("NN'" + s.upper(), "ん" + k)
            add("nn'" + s.upper(), "ん" + k)        # こん' + I: nn'I
    small = {s for s, _ in spellings}
    return [f"{letters}\t{kana}" for letters, kana in out.items() if letters not in small]


def main() -> int:
    path = Path(sys.argv[1])
    lines = path.read_text(encoding="utf-8").splitlines()
    head = lines[: lines.index(MARKER)] if MARKER in lines else lines
    spellings = []
    for line in head:
        if line and not line.startswith("#"):
            letters, _, kana = line.partition("\t")
            spellings.append((letters, kana))
    path.write_text("\n".join(head + [MARKER] + capital_lines(spellings)) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
