#!/usr/bin/env bash
# Runs the window and link test programs of one build once more for each moment given, with
# the PC's date and time set to that moment by libfaketime, so a test that depends on the
# hour or the date fails here whatever the hour of the real run.
#   bash scripts/clock_tests.sh                      # build/, the default moments
#   BUILD_DIR=other bash scripts/clock_tests.sh '2026-12-15 00:30:00'
# Each test process starts its clock at the moment and lets it run on: a moment a few
# seconds before midnight makes every process cross into the next day (and here the next
# month and year) while its tests run. Only the date and time are faked: the monotonic
# clock, which Qt's timers and every wait use, stays real, so timers keep their pace.
# Each program is split into shards that all run at once (link tests mostly wait for the
# simulated logger, so many shards cost little CPU). Output: <build>/clock-tests/, one log a
# shard; the last line says how many tests passed and failed. Fails when any test fails.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
(($#)) || set -- '2026-12-15 00:30:00' '2026-12-31 23:59:58'
out=$build/clock-tests
rm -rf "$out"
mkdir -p "$out"

# Program and shard count: the window tests take seconds in one process, the link tests
# minutes, nearly all of it waiting.
programs=(windows_tests:2 link_tests:10)

pids=()
logs=()
run=0
for moment in "$@"; do
  run=$((run + 1))
  for entry in "${programs[@]}"; do
    program=${entry%:*}
    shards=${entry#*:}
    for ((i = 0; i < shards; i++)); do
      log=$out/$run-$program-$i.log
      echo "$moment" >"$log"
      GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i QT_QPA_PLATFORM=offscreen \
        timeout 600 faketime -m --exclude-monotonic "$moment" "$build/$program" --gtest_brief=1 >>"$log" 2>&1 &
      pids+=($!)
      logs+=("$log")
    done
  done
done

status=0
passed=0
failed=0
for k in "${!pids[@]}"; do
  log=${logs[$k]}
  wait "${pids[$k]}" || status=1
  # The program's own summary is its last PASSED line (a test may quote another run's report).
  n=$(grep -oE '^\[  PASSED  \] [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+$' || echo 0)
  n=${n:-0}
  f=$(grep -cE '^\[  FAILED  \] [A-Za-z].* \([0-9]+ ms\)$' "$log")
  passed=$((passed + n))
  failed=$((failed + f))
  if ! grep -q '^\[==========\] .* ran\.' "$log"; then
    echo "clock tests: $(basename "$log" .log) ended before its tests did (at $(head -n1 "$log"))"
    status=1
  elif ((f)); then
    echo "clock tests: failed at $(head -n1 "$log"):"
    grep -E '^\[  FAILED  \] [A-Za-z].* \([0-9]+ ms\)$' "$log"
  fi
done
summary="clock tests at $(printf "'%s' " "$@"): $passed tests passed, $failed failed"
if ((status)) && ((failed == 0)); then
  summary+=", a test program did not finish (see $out)"
fi
echo "$summary" | tee "$out/summary.log"
exit "$status"
