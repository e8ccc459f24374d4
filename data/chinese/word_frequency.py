#!/usr/bin/env python3
"""Chinese word frequencies in simplified characters, from rime-essay's essay.txt.

    word_frequency.py --essay essay.txt -o word-frequency.tsv

essay.txt lists words as Taiwan writes them (吃 is mostly 喫 there, 钱 is 錢), each with a weight.
Every line is converted with OpenCC's tw2s, and the weights of the forms that become one
simplified word are added up (吃 = 805 + 65,597). The output is `word<TAB>weight`, sorted by word.
Without essay.txt or OpenCC the output is empty and the consumers fall back to their own order.
"""
import argparse
import shutil
import subprocess
import sys
from collections import defaultdict
from pathlib import Path


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--essay", required=True)
    parser.add_argument("-o", dest="out", required=True)
    args = parser.parse_args()
    out = Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    opencc = shutil.which("opencc")
    if not Path(args.essay).is_file() or opencc is None:
        print(f"warning: {args.essay} or opencc missing (Debian rime-essay, opencc): "
              "no word frequencies", file=sys.stderr)
        out.write_text("")
        return 0
    converted = subprocess.run([opencc, "-c", "tw2s.json", "-i", args.essay],
                               check=True, capture_output=True).stdout.decode("utf-8")
    weights: dict[str, int] = defaultdict(int)
    taken = rejected = 0
    for line in converted.splitlines():
        word, _, weight = line.partition("\t")
        if not word or not weight.strip().isdigit():
            rejected += 1
            continue
        weights[word] += int(weight)
        taken += 1
    tmp = out.with_suffix(out.suffix + ".part")
    with tmp.open("w", encoding="utf-8") as f:
        for word in sorted(weights):
            f.write(f"{word}\t{weights[word]}\n")
    tmp.replace(out)
    print(f"word frequencies: {taken} lines taken, {rejected} rejected, {len(weights)} words")
    return 0


if __name__ == "__main__":
    sys.exit(main())
