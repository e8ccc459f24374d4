"""The Markdown report of compare-sdcv from the measurements in its work folder."""
import json
import os
import platform
import subprocess
import sys

work, tool, seed, runs, commit = sys.argv[1:6]


def medians(path):
    with open(path) as f:
        return {r["command"]: r["median"] * 1000 for r in json.load(f)["results"]}


def version(command):
    try:
        return subprocess.run(command, capture_output=True, text=True).stdout.splitlines()[0].strip()
    except (OSError, IndexError):
        return "unknown"


cpu = "unknown"
try:
    with open("/proc/cpuinfo") as f:
        cpu = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
except (OSError, StopIteration):
    pass

print("# Lexivant's look-up tool against sdcv\n")
print(f"- Machine: {cpu}, {os.cpu_count()} CPUs, Linux {platform.release()}; "
      f"load average {os.getloadavg()[0]:.1f} at the end of the run")
print(f"- {version(['sdcv', '--version'])}; {version(['hyperfine', '--version'])}; "
      f"Lexivant at commit {commit} ({tool})")
print(f"- Sample: 10,000 words per dictionary, 9,000 headwords and 1,000 non-words, seed {seed}; "
      f"times are hyperfine medians of {runs} runs after 3 warm-ups, memory the peak resident set "
      "(/usr/bin/time -v)")
print("- sdcv: `sdcv -n -e -x -2 DIR` (arguments) and `sdcv -e -x -2 DIR < sample` (standard input) "
      "on the converted dictionary, its .dict uncompressed; Lexivant: `lexivant-dict lookup FILE --text` "
      "(arguments) and `--stdin`, both printing every matched entry's text")
print("- The 10,000 arguments are passed through `xargs -x` (one command line); the xargs row is its "
      "own cost, included in both argument rows\n")

targets = {"one": 4.0, "args": 10.0, "stdin": 30.0}
for name, title in (("main", "English to Chinese (Lexivant.dic)"), ("reverse", "Chinese to English (CnLexivant.dic)")):
    d = os.path.join(work, name)
    t = medians(os.path.join(d, "process.json"))
    t.update(medians(os.path.join(d, "stdin.json")))
    peak = {}
    with open(os.path.join(d, "peak.txt")) as f:
        for line in f:
            key, value = line.split()
            peak[key] = int(value)
    print(f"## {title}\n")
    print(f"Matched: sdcv {peak['found-sdcv']}, Lexivant {peak['found-lexivant']} of the 10,000 words.\n")
    print("| Measure | sdcv | Lexivant | sdcv ÷ Lexivant | Target | Met |")
    print("|---|---:|---:|---:|---|---|")
    rows = (("one", "One look-up, whole process"), ("args", "10,000 look-ups, arguments"),
            ("stdin", "10,000 look-ups, standard input"))
    for key, label in rows:
        s, l = t[f"sdcv-{key}"], t[f"lexivant-{key}"]
        goal = targets[key]
        print(f"| {label} (ms) | {s:.1f} | {l:.1f} | {s / l:.1f}× | ≥ {goal:g}× | {'yes' if s / l >= goal else 'no'} |")
    # The batch figure as the performance target states it: sdcv's 10,000 look-ups (with the
    # words as arguments, its faster way) against Lexivant's on standard input.
    s, l = t["sdcv-args"], t["lexivant-stdin"]
    print(f"| 10,000 look-ups, sdcv with arguments ÷ Lexivant on standard input (ms) | {s:.1f} | "
          f"{l:.1f} | {s / l:.1f}× | ≥ 15× | {'yes' if s / l >= 15 else 'no'} |")
    print(f"| xargs alone with the 10,000 words (ms) | {t['xargs-only']:.1f} | | | | |")
    for key, label in rows:
        s, l = peak[f"sdcv-{key}"] / 1024, peak[f"lexivant-{key}"] / 1024
        print(f"| Peak memory, {label[0].lower() + label[1:]} (MB) | {s:.1f} | {l:.1f} | {s / l:.1f}× | "
              f"below sdcv | {'yes' if l < s else 'no'} |")
    for who in ("sdcv", "lexivant"):
        with open(os.path.join(d, f"example-{who}.txt"), encoding="utf-8", errors="replace") as f:
            text = f.read().rstrip("\n")
        print(f"\n{'sdcv' if who == 'sdcv' else 'Lexivant'} prints for the sample's first word:\n\n```\n{text}\n```")
    print()
