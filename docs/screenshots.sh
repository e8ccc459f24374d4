#!/usr/bin/env bash
# Takes the screenshots of the documentation with the headless runner: for each language pair's
# device folder, the start screen and the screen after looking up one word. Writes
# docs/screenshots/<language>-start.png and <language>-word.png.
#
#   docs/screenshots.sh [BUILD_DIR]     (default: build, relative to the repository)
#
# Needs the program and the device folders built first (make, or cmake --build build).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
host="$build/bin/lexivant"
out="$repo/docs/screenshots"
[ -x "$host" ] || { echo "no $host: build the program first" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The keystrokes that look a word up in each pair. Japanese and Korean are typed in Latin
# letters and composed by the input-method table; Russian letters arrive as GB2312 byte pairs,
# the way the soft keyboard sends them.
declare -A lookup=(
  [english]='type hello'
  [french]='type bonjour'
  [japanese]='type sakura'
  [korean]='type hangug'
  [russian]='bytes a7dca7dfa7daa7d4a7d1'   # книга
)

status=0
for language in english french japanese korean russian; do
  device="$build/device/$language"
  if [ ! -f "$device/Lexivant.dic" ]; then
    echo "skipping $language: $device has no dictionary" >&2
    continue
  fi
  script="$work/$language.txt"
  cat >"$script" <<SCRIPT
# The start screen: keyboard shown, the list from the first entry.
shot $out/$language-start.png
${lookup[$language]}
shot $out/$language-word.png
quit
SCRIPT
  if "$host" --headless --device "$device" --script "$script"; then
    echo "$language: $out/$language-start.png $out/$language-word.png"
  else
    echo "$language: the runner failed" >&2
    status=1
  fi
done
exit $status
