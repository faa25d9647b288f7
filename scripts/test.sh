#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in build/ (the compiler's
# default build) and in build-asan/ (clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# where any report fails its test), both with warnings as errors; runs the window and link
# tests of build/ again with the PC clock half an hour after midnight and a moment before the
# new year (scripts/clock_tests.sh); then runs each fuzz target briefly (FUZZ_SECONDS: 20 by
# default, fewer with many targets on few cores; 0 skips them). Ends with the test summary of
# both builds and the clock runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
build=${BUILD_DIR:-$here/build}
asan=${ASAN_BUILD_DIR:-$here/build-asan}
# A warning in the project's own code fails either build.
BUILD_DIR=$build bash "$here/scripts/build.sh" -DQUORVANE_WERROR=ON
BUILD_DIR=$asan bash "$here/scripts/build.sh" -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON -DQUORVANE_WERROR=ON

# Runs the tests of one build folder, its output also kept in ctest.log there.
run_tests() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" 2>&1 | tee ctest.log;
   exit "${PIPESTATUS[0]}")
}

status=0
run_tests "$build" || status=1
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  run_tests "$asan" || status=1
BUILD_DIR=$build bash "$here/scripts/clock_tests.sh" || status=1
# 20 seconds a target, less when there are so many targets for the cores that the fuzz
# step would take more than about a minute and a half (at least 5).
targets=$(ls "$here"/fuzz/*_fuzz.cpp 2>/dev/null | wc -l)
seconds=${FUZZ_SECONDS:-$(( targets ? 90 * $(nproc) / targets : 20 ))}
if [ -z "${FUZZ_SECONDS:-}" ]; then
  seconds=$(( seconds > 20 ? 20 : seconds < 5 ? 5 : seconds ))
fi
if [ "$seconds" != 0 ]; then
  FUZZ_NO_BUILD=1 FUZZ_BUILD_DIR=$asan bash "$here/scripts/fuzz.sh" "$seconds" || status=1
fi

for dir in "$build" "$asan"; do
  echo "== tests in $(basename "$dir")"
  grep -E 'tests passed|tests failed out of|Total Test time' "$dir/ctest.log" || echo "no test summary"
done
echo "== window and link tests of $(basename "$build") at other times"
cat "$build/clock-tests/summary.log" 2>/dev/null || echo "no clock test summary"
exit "$status"
