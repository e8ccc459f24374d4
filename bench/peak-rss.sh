#!/bin/bash
# Peak resident memory of the headless program over a 1,000-keystroke script.
#
#   bench/peak-rss.sh [BUILD_DIR] [DEVICE_DIR]
#
# BUILD_DIR defaults to build (its bin/lexivant runs), DEVICE_DIR to BUILD_DIR/device/english.
# The script it writes types words letter by letter, moves through the list with the arrows and
# the page keys, opens entries with Enter, takes letters back with Backspace and taps list rows,
# 1,000 keystrokes in all, then quits. The program runs under /usr/bin/time -v (Debian package
# `time`, installed when missing) and the peak is printed in kilobytes and megabytes next to the
# 7 MB budget.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
device=${2:-$build/device/english}
program=$build/bin/lexivant
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -f "$device/Lexivant.dic" ] || { echo "no device folder at $device: build device_data" >&2; exit 1; }
if [ ! -x /usr/bin/time ]; then
    apt-get install -y time >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/keystrokes.txt

words=(house water light tree garden letter window bread river stone music paper)
strokes=0
emit() {  # one keystroke a line, so the count is exact
    if [ "$strokes" -lt 1000 ]; then
        echo "$1"
        strokes=$((strokes + 1))
    fi
}
i=0
while [ "$strokes" -lt 1000 ]; do
    word=${words[$((i % ${#words[@]}))]}
    i=$((i + 1))
    for ((k = 0; k < ${#word}; k++)); do emit "type ${word:k:1}"; done
    for key in down down up pagedown pageup enter; do emit "key $key"; done
    emit "tap 30 74"  # the second list row
    for ((k = 0; k < ${#word}; k++)); do emit "key backspace"; done
done > "$script"
echo quit >> "$script"
lines=$(grep -vc '^quit$' "$script")

/usr/bin/time -v "$program" --headless --device "$device" --script "$script" \
    > "$work/out.txt" 2> "$work/time.txt" || {
    cat "$work/time.txt" >&2
    exit 1
}
kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
echo "keystrokes: $lines"
echo "peak RSS: $kb kB ($(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}') MB; budget 7 MB)"
