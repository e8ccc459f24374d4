#!/bin/bash
# Whole-process start-up to the first paint: the headless program on a script of a single
# `quit` line starts, loads the device folder, creates and paints every pane, and leaves on the
# first command. hyperfine (Debian package, installed when missing) times it, and `--help` beside
# it: the cost of a start that never paints (the loader and the static constructors).
#
#   bench/startup.sh [BUILD_DIR] [DEVICE_DIR] [hyperfine options...]
#
# BUILD_DIR defaults to build (its bin/lexivant runs), DEVICE_DIR to BUILD_DIR/device/english.
# The budget is 30 ms.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
device=${2:-$build/device/english}
shift $(($# < 2 ? $# : 2))
program=$build/bin/lexivant
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -f "$device/Lexivant.dic" ] || { echo "no device folder at $device: build device_data" >&2; exit 1; }
command -v hyperfine >/dev/null || apt-get install -y hyperfine >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo quit > "$work/quit.txt"
hyperfine -N --warmup 5 --min-runs 50 "$@" \
    "$program --headless --device $device --script $work/quit.txt" \
    "$program --help"
