#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one.
#   fuzz/run.sh [SECONDS]   each target for SECONDS (default 10), seeded from fuzz/seeds/<target>,
#                           the committed regressions in fuzz/regressions/<target> and the shipped
#                           data of build/device; new findings land in fuzz/corpus-work/.
#   fuzz/run.sh replay      only replays the committed regression inputs (what `make test` does
#                           first), failing on any crash.
#   fuzz/run.sh smoke       what `make test` does next: each target a fixed number of runs from a
#                           fixed seed, so a CI run is repeatable (at most 20 s a target).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-10}
build=build/fuzz
# The whole-program target runs on the normal build's device folders.
CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIVANT_FUZZ=ON \
  -DLEXIVANT_BUILD_DATA=OFF -DLEXIVANT_DEVICE_ROOT="$PWD/build/device" >/dev/null
cmake --build $build -j "$(nproc)" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Which shipped files seed which target.
seed_globs() {
  case $1 in
    fuzz_dict_*) echo "build/device/*/*.dic build/device/*/*.ime" ;;
    fuzz_glyph_fonts) echo "" ;;  # whole fonts are large; the hand-made seeds cover the format
    fuzz_grammar_table) echo "build/device/russian/Gramtabl.dic" ;;
    fuzz_keyboard_layout) echo "build/device/*/*.kbd" ;;
    fuzz_letter_maps) echo "" ;;
    fuzz_tsv_source) echo "data/russian/wordrules.tsv data/dictionaries/*/main.tsv" ;;
    *) echo "" ;;  # the committed seeds of fuzz/seeds/<target> only
  esac
}

status=0
for bin in $build/bin/fuzz_*; do
  name=$(basename "$bin")
  regressions=fuzz/regressions/$name
  if [ "$mode" = replay ]; then
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
      "$bin" -runs=1 "$regressions"/* >/dev/null 2>&1 || { echo "$name: regression input fails"; status=1; }
    fi
    echo "$name: regressions replayed"
    continue
  fi
  work=fuzz/corpus-work/$name
  mkdir -p "$work"
  for f in $(seed_globs "$name"); do [ -f "$f" ] && cp -n "$f" "$work/" 2>/dev/null || true; done
  dirs=("$work")
  [ -d fuzz/seeds/$name ] && dirs+=(fuzz/seeds/$name)
  [ -d "$regressions" ] && dirs+=("$regressions")
  log=$build/$name.log
  if [ "$mode" = smoke ]; then
    # The whole program costs a start-up a run: fewer runs keep make test short on two cores.
    runs=4000
    [ "$name" = fuzz_program ] && runs=600
    limits=(-seed=1 -runs=$runs -max_total_time=20)
  else
    limits=(-max_total_time="$mode")
  fi
  if "$bin" "${limits[@]}" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
      -dict=fuzz/format.dict -artifact_prefix="$build/$name-" "${dirs[@]}" >"$log" 2>&1; then
    echo "$name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1)"
  else
    echo "$name: FAILED (see $log)"; tail -30 "$log"; status=1
  fi
done
exit $status
