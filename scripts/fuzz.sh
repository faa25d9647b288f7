#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-asan/ and runs each for a number of seconds, as many at once as there are cores.
#   bash scripts/fuzz.sh                  # every target, 30 seconds each
#   bash scripts/fuzz.sh 3600             # every target, an hour each
#   bash scripts/fuzz.sh 600 receiver     # only receiver_fuzz, ten minutes
# Seeds: every file under tests/fixtures/ and data/, and a target's own inputs in
# fuzz/seeds/<name>/ when it has some (the receiver's complete short blocks, help viewer
# command lines, help resource names that stand for the files its target lays out). Inputs that
# reach new code are kept in build-asan/fuzz/corpus/<target>/ for the next run; a crashing
# input is saved as build-asan/fuzz/crash-<target>-<hash> and the script fails (rerun it
# with build-asan/<target>_fuzz <file>). FUZZ_NO_BUILD=1 skips the build step; FUZZ_JOBS
# sets how many run at once (default: the number of cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build-asan}
seconds=${1:-30}
shift || true

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  BUILD_DIR=$build bash "$here/scripts/build.sh" -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON fuzz
fi

targets=()
if (($#)); then
  for name in "$@"; do targets+=("${name%_fuzz}_fuzz"); done
else
  for src in "$here"/fuzz/*_fuzz.cpp; do
    [ -e "$src" ] && targets+=("$(basename "$src" .cpp)")
  done
fi
((${#targets[@]})) || { echo "no fuzz targets"; exit 0; }

out=$build/fuzz
mkdir -p "$out"
run_one() {
  local t=$1 leaks=() seeds=("$here/tests/fixtures" "$here/data")
  [ -d "$here/fuzz/seeds/${t%_fuzz}" ] && seeds+=("$here/fuzz/seeds/${t%_fuzz}")
  # The receiver keeps one main window from input to input, and Qt's caches (glyphs, fonts,
  # text layouts) grow with what an input shows: nearly every new input allocates more
  # than it frees without leaking, and the leak check after each one halves the inputs a
  # second. Its leaks are still found: LeakSanitizer checks the whole process at its end.
  [ "$t" = receiver_fuzz ] && leaks=(-detect_leaks=0)
  mkdir -p "$out/corpus/$t"
  if "$build/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 "${leaks[@]}" \
      -artifact_prefix="$out/crash-$t-" -print_final_stats=1 \
      "$out/corpus/$t" "${seeds[@]}" >"$out/$t.log" 2>&1; then
    echo "fuzz $t: $(grep -m1 '^Done' "$out/$t.log" || echo done)"
  else
    echo "fuzz $t: FAILED, see $out/$t.log"
    grep -E -m5 'ERROR|runtime error|Test unit written' "$out/$t.log" || tail -n 20 "$out/$t.log"
    return 1
  fi
}
export -f run_one
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}
export build out here seconds

jobs=${FUZZ_JOBS:-$(nproc)}
echo "fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
