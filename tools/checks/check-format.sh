#!/usr/bin/env bash
# Checks (or with --fix, applies) the repository's .clang-format on every C++ file it tracks,
# with clang-format 14 from Debian's clang-format-14, so every machine formats alike.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "check-format: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
"$tool" --version | grep -q 'version 14\.' || { echo "check-format: $tool is not version 14" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
else
  "$tool" --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files checked"
fi
