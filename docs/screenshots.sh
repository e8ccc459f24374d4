#!/usr/bin/env bash
# Takes the screenshots of the documentation with the headless runner: for each language pair's
# device folder, the start screen, the screen after looking up one word of the pair's data, and
# the screen after turning the direction round and looking up one Chinese word. Writes
# docs/screenshots/<language>-start.png, <language>-word.png and <language>-chinese.png.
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
# The words show what the entry view draws: tone-marked pinyin (hello: 你好 nǐ hǎo), French
# accents (théâtre, found from "theatre"), Cyrillic letters and the stress mark.
declare -A lookup=(
  [english]='type hello'
  [french]='type theatre'
  [japanese]='type sakura'
  [korean]='type hangug'
  [russian]='bytes a7dca7dfa7daa7d4a7d1'   # книга
)
# Chinese to the pair's language, after a tap on the direction button (英汉 → 汉英), typed in
# pinyin and composed by the device's pinyin table, as a user without a Chinese input method does.
declare -A reverse=(
  [english]='nihao'     # 你好
  [french]='juyuan'     # 剧院
  [japanese]='yinghua'  # 樱花
  [korean]='hanguo'     # 韩国
  [russian]='jiaoshi'   # 教师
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
key Escape
tap 10 35
type ${reverse[$language]}
shot $out/$language-chinese.png
quit
SCRIPT
  if "$host" --headless --device "$device" --script "$script"; then
    echo "$language: $out/$language-start.png $out/$language-word.png $out/$language-chinese.png"
  else
    echo "$language: the runner failed" >&2
    status=1
  fi
done
exit $status
