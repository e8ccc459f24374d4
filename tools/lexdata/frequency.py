"""The Chinese word frequencies built by data/chinese/word_frequency.py."""
from pathlib import Path


def load(path: str | Path) -> dict[str, int]:
    """word -> weight; an empty mapping when the file is empty or missing."""
    weights: dict[str, int] = {}
    p = Path(path)
    if not p.is_file():
        return weights
    with p.open(encoding="utf-8") as f:
        for line in f:
            word, _, weight = line.rstrip("\n").partition("\t")
            if word and weight.isdigit():
                weights[word] = int(weight)
    return weights
