#!/usr/bin/env bash
# The performance targets as ratios measured side by side, in one run, on this machine:
#   - whole process to the first paint ÷ /usr/bin/true (hyperfine, in ten rounds)
#   - one look-up as a whole process ÷ /usr/bin/true (the same)
#   - FindNearest and a typed character: the program's read mode ÷ the files in memory
#     (bench_dict and bench_program, each one run of REPS interleaved repetitions, medians)
#   - peak RSS over 1,000 keystrokes (an absolute figure: memory is not noisy)
# and bench/compare-sdcv for 10,000 look-ups against sdcv. Prints a table and saves it with the
# machine and the commit to bench/results/ratios-DATE.md.
#
#   bench/ratios.sh [BUILD_DIR]      (RUNS=N hyperfine runs, default 200; REPS=N benchmark
#                                     repetitions, default 15)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
device=$build/device/english
runs=${RUNS:-200}
reps=${REPS:-15}
for tool in hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "ratios: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done
[ -f "$device/Lexivant.dic" ] || { echo "ratios: build the device folders first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo quit > "$work/quit.txt"

# hyperfine runs one command's runs, then the other's; on a machine whose speed drifts that
# skews a ratio. So the runs are cut into rounds, each timing both commands in turn, and the
# figure is the median of the rounds' ratios (the medians shown are over all rounds).
rounds=10
per_round=$(( (runs + rounds - 1) / rounds ))
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 3 --runs "$per_round" --export-json "$work/startup-$round.json" \
    -n first-paint "$build/bin/lexivant --headless --device $device --script $work/quit.txt" \
    -n true /usr/bin/true >/dev/null
  hyperfine -N --warmup 3 --runs "$per_round" --export-json "$work/lookup-$round.json" \
    -n one-lookup "$build/bin/lexivant-dict lookup $device/Lexivant.dic --text -- hello" \
    -n true /usr/bin/true >/dev/null
done
# The two modes of each benchmark as short repetitions in random interleaving, the medians
# compared: a machine whose speed drifts during the run then slows both alike.
bench_runs=(--benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true
            --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true
            --benchmark_format=json)
"$build/bin/bench_dict" --benchmark_filter=FindNearest "${bench_runs[@]}" > "$work/dict.json" 2>/dev/null
"$build/bin/bench_program" --benchmark_filter=TypedCharacter "${bench_runs[@]}" \
  > "$work/program.json" 2>/dev/null
rss=$(bash "$here/peak-rss.sh" "$build" | awk '/peak RSS/ {print $3}')

out=$here/results/ratios-$(date +%Y-%m-%d).md
mkdir -p "$here/results"
python3 - "$work" "$rss" "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)" > "$out" <<'PY'
import json, platform, sys
work, rss, commit = sys.argv[1], int(sys.argv[2]), sys.argv[3]
import glob, statistics
def hf(name):
    """command -> median time over every round, and "ratio" -> the median of the rounds' ratios
    of the first command to the second."""
    times, ratios = {}, []
    for path in sorted(glob.glob(f"{work}/{name}-*.json")):
        results = json.load(open(path))["results"]
        for x in results:
            times.setdefault(x["command"], []).extend(x["times"])
        ratios.append(results[0]["median"] / results[1]["median"])
    r = {command: statistics.median(t) for command, t in times.items()}
    r["ratio"] = statistics.median(ratios)
    return r
def gb(name):
    return {b["run_name"]: b["real_time"] for b in json.load(open(f"{work}/{name}.json"))["benchmarks"]
            if b.get("aggregate_name") == "median"}
s, l, d, p = hf("startup"), hf("lookup"), gb("dict"), gb("program")
cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "?")
rows = [
    ("whole process to first paint ÷ /usr/bin/true", s["ratio"], "≤ 7",
     f"{s['first-paint']*1e3:.2f} ms vs {s['true']*1e3:.2f} ms"),
    ("one look-up as a whole process ÷ /usr/bin/true", l["ratio"], "≤ 1.15",
     f"{l['one-lookup']*1e3:.2f} ms vs {l['true']*1e3:.2f} ms"),
    ("FindNearest: program's read mode ÷ file in memory",
     d["BM_FindNearest/0"] / d["BM_FindNearest/1"], "≤ 5",
     f"{d['BM_FindNearest/0']:.0f} ns vs {d['BM_FindNearest/1']:.0f} ns"),
    ("typed character: program's read mode ÷ files in memory",
     p["BM_TypedCharacter/0/manual_time"] / p["BM_TypedCharacter/1/manual_time"], "≤ 1.05",
     f"{p['BM_TypedCharacter/0/manual_time']:.0f} µs vs {p['BM_TypedCharacter/1/manual_time']:.0f} µs"),
]
print(f"# Performance ratios\n\nMachine: {platform.node()}, {cpu}, {platform.platform()}; commit {commit}.\n")
print("| figure | measured | target | medians |\n|---|---|---|---|")
for name, value, target, detail in rows:
    print(f"| {name} | {value:.2f} | {target} | {detail} |")
print(f"| peak RSS over 1,000 keystrokes | {rss / 1024:.1f} MB | ≤ 7 MB | {rss} kB |")
PY
cat "$out"
echo "saved $out (10,000 look-ups against sdcv: bench/compare-sdcv)" >&2
