"""The look-up sample of compare-sdcv: reads `lexivant-dict dump --tsv` on standard input and
prints 10,000 words, one a line, in a seeded random order: 9,000 distinct headwords of the
dictionary and 1,000 non-words (5 to 10 random lowercase letters that are no headword, in any
case). Headwords holding a backslash (an escape of the dump) are not drawn, nor those longer than
the 31 bytes a reader compares in the dictionary's encoding (argv[2]): no reader finds those."""
import random
import sys

rng = random.Random(int(sys.argv[1]))
headwords = []
for line in sys.stdin.buffer:
    word = line.decode("utf-8", "replace").split("\t", 1)[0]
    if not word or "\\" in word or word != word.strip():
        continue
    try:
        if len(word.encode(sys.argv[2])) <= 31:
            headwords.append(word)
    except UnicodeEncodeError:
        pass
headwords = sorted(set(headwords))
known = {w.lower() for w in headwords}
words = rng.sample(headwords, 9000)
letters = "abcdefghijklmnopqrstuvwxyz"
misses = set()
while len(misses) < 1000:
    word = "".join(rng.choice(letters) for _ in range(rng.randint(5, 10)))
    if word not in known:
        misses.add(word)
words += sorted(misses)
rng.shuffle(words)
sys.stdout.write("\n".join(words) + "\n")
