#!/usr/bin/env bash
# Measures the CPU the program uses while it idles with a logger connected: the simulated
# logger answers its live-reading polls at 4800 baud, the main window runs on a virtual
# 1366x768 screen, and after a settling time the process's CPU time is read over a window
# of SECONDS (default 60). Prints the share of one core in percent.
#   bash scripts/idle_cpu.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# The program's own build folder, as scripts/run.sh builds it (warnings not as errors), so
# a measurement never recompiles the tests' build/ with other flags.
build=${RUN_BUILD_DIR:-$here/build-run}
BUILD_DIR=$build bash "$here/scripts/build.sh" -DQUORVANE_WERROR=OFF quorvane logger_sim >/dev/null
seconds=${1:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/"* "$work/"

# Settings: port 1, English, 4800 baud, Celsius, European dates; nothing else stored.
{
  printf '"[PORT etc]"\r\n"comm port =  1"\r\n"language =  1"\r\n"baud =  4800"\r\n'
  printf '"Fahrenheit =  0"\r\n"US Date Format =  0"\r\n"[probe data]"\r\n'
  for _ in $(seq 11); do printf ',,,\r\n'; done
  for _ in $(seq 62); do printf ',,,,,,,\r\n'; done
  printf '"","","","","","","",""\r\n'
} >"$work/logger1.ini"

"$build/logger_sim" --type 17 --range-code 1 --memory-code 1 --baud 4800 --pace \
  --readings 1800 --wave sine --period 600 --low 3 --high 12 --verbose >"$work/sim.out" 2>"$work/sim.err" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
export LOGGER_COM1=$(head -n 1 "$work/sim.out")

cat >"$work/measure.sh" <<'INNER'
set -euo pipefail
cd "$1"
"$2" >/dev/null 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 15  # start-up, first header and live readings
a=$(ticks); t0=$(date +%s.%N)
sleep "$3"
b=$(ticks); t1=$(date +%s.%N)
kill "$pid"
awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "idle CPU: %.2f %% of one core over %.0f s\n", 100 * (b - a) / hz / (t1 - t0), t1 - t0 }'
INNER
xvfb-run -a -s "-screen 0 1366x768x24" bash "$work/measure.sh" "$work" "$build/quorvane" "$seconds"
# The program polled all the while: the live readings the logger answered.
echo "live readings answered: $(grep -c 'request D at 4800 baud: answered' "$work/sim.err" || true)"
