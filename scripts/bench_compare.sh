#!/usr/bin/env bash
# Runs the speed figures of the program beside their anchors, on the same data and in turns,
# and prints each figure's median and its ratio to the anchor measured next to it:
#   start to main window mapped      vs a bare Qt 6 main window with a menu bar
#   open + draw 16384 readings       vs gnuplot's png terminal, one more plot of them
#   write a 16384-reading file       vs reading the same file
#   Print Data of 16384 readings     vs enscript -o - file | ps2pdf - out.pdf
#   Print Graph to PDF               vs gnuplot's pdfcairo terminal, one more plot
#
#   bash scripts/bench_compare.sh [--install-deps] [--rounds N]
#
# --install-deps installs gnuplot, enscript and ghostscript (and the X11 headers the start-up
# timer needs) with apt-get; without it a missing anchor is reported and its figure skipped.
# Build: build-bench/ (Release, QUORVANE_BENCH=ON), or $BENCH_BUILD_DIR. The machine may be
# shared and noisy: read the ratios, each taken from figures measured side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
rounds=7
install=0
while (($#)); do
  case $1 in
    --install-deps) install=1 ;;
    --rounds) rounds=$2; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if ((install)); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends gnuplot-nox enscript ghostscript libx11-dev xvfb xauth
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-3}" --target quorvane logger_sim print_bench recording_file_bench \
  bare_main_window map_timer >/dev/null

work=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The readings the benchmarks use: 16384, one minute apart, a daily-like sine.
python3 - "$work" <<'EOF'
import math, sys, datetime
work = sys.argv[1]
base = datetime.datetime(1899, 12, 30)
with open(f"{work}/readings.dat", "w") as plot, open(f"{work}/readings.txt", "w") as table:
    for i in range(1, 16385):
        t = 45000.25 + i / 1440.0
        v = round((20 + 15 * math.sin(i / 700.0)) * 10) / 10
        when = base + datetime.timedelta(days=t)
        plot.write(f"{t:.8f} {v}\n")
        table.write(f"{when:%d/%m/%y %H:%M:%S}  {v:.1f} degC\n")
EOF

have() { command -v "$1" >/dev/null 2>&1; }

# Seconds a command takes, as a process, once.
seconds_of() { python3 -c '
import subprocess, sys, time
t = time.perf_counter()
subprocess.run(sys.argv[1], shell=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(time.perf_counter() - t)' "$1"; }

# A gnuplot script that plots the readings `n` times into the terminal's files.
gnuplot_script() {  # terminal extension n
  local s="set terminal $1 size ${4:-1280,960}; set xdata time; set timefmt '%s';"
  for ((k = 0; k < $3; ++k)); do s+=" set output '$work/plot$k.$2'; plot '$work/readings.dat' using 1:2 with lines notitle;"; done
  printf '%s' "$s"
}

# One more plot: (time of 11 plots - time of 1 plot) / 10, in milliseconds.
gnuplot_one_more_ms() {  # terminal extension [size]
  local one eleven
  one=$(seconds_of "gnuplot -e \"$(gnuplot_script "$1" "$2" 1 "${3:-}")\"")
  eleven=$(seconds_of "gnuplot -e \"$(gnuplot_script "$1" "$2" 11 "${3:-}")\"")
  python3 -c "print(($eleven - $one) / 10 * 1000)"
}

# The median time of one benchmark, in milliseconds, from one short run.
bench_ms() {  # program filter
  "$build/$1" --benchmark_filter="^$2\$" --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
print(b["real_time"] * scale)'
}

# Start-up: milliseconds from the start to the window being mapped, on a display of our own.
startup_ms() {  # title command...
  local title=$1
  shift
  (cd "$work/run" && "$build/map_timer" --title "$title" -- "$@")
}

mkdir -p "$work/run"
cp "$here"/data/* "$work/run/"
cp "$here/tests/fixtures/settings/first_start.ini" "$work/run/logger1.ini"
: >"$work/sim.out"
"$build/logger_sim" --type 17 --logger 1187 >"$work/sim.out" 2>/dev/null &
sim_pid=$!
for _ in $(seq 50); do
  [ -s "$work/sim.out" ] && break
  sleep 0.1
done
export LOGGER_COM1
LOGGER_COM1=$(head -n 1 "$work/sim.out")

declare -A samples
add() { samples[$1]+="$2 "; }

xvfb=""
if [ -z "${DISPLAY:-}" ] && have Xvfb; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1366x768x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    sleep 1
    break
  done
fi
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; cleanup' EXIT

for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds" >&2
  if [ -n "${DISPLAY:-}" ]; then
    # A start takes a tenth of a second and varies more than the others: three pairs a round.
    for _ in 1 2 3; do
      add startup "$(startup_ms Quorvane env QT_QPA_PLATFORM=xcb "$build/quorvane")"
      add startup_anchor "$(startup_ms Anchor env QT_QPA_PLATFORM=xcb "$build/bare_main_window")"
    done
  fi
  add open_draw "$(QT_QPA_PLATFORM=offscreen bench_ms recording_file_bench BM_OpenAndDrawFullRecording)"
  have gnuplot && add open_draw_anchor "$(gnuplot_one_more_ms png png)"
  add write "$(bench_ms recording_file_bench BM_WriteRecordingFile)"
  add write_anchor "$(bench_ms recording_file_bench BM_ReadRecordingFile)"
  add print_data "$(QT_QPA_PLATFORM=offscreen bench_ms print_bench BM_PrintDataFullRecordToPdf)"
  if have enscript && have ps2pdf; then
    add print_data_anchor \
      "$(python3 -c "print($(seconds_of "enscript -q -o - '$work/readings.txt' | ps2pdf - '$work/out.pdf'") * 1000)")"
  fi
  add print_graph "$(QT_QPA_PLATFORM=offscreen bench_ms print_bench BM_PrintGraphToPdf)"
  have gnuplot && add print_graph_anchor "$(gnuplot_one_more_ms pdfcairo pdf '8.27in,11.69in')"
done

report() {  # name label how
  local ours=${samples[$1]:-} anchor=${samples[$1_anchor]:-}
  python3 - "$2" "$3" "$ours" "$anchor" <<'EOF'
import statistics, sys
label, how, ours, anchor = sys.argv[1:]
ours = [float(x) for x in ours.split()]
anchor = [float(x) for x in anchor.split()]
if not ours or not anchor:
    print(f"{label:34} skipped (anchor or display missing)")
    sys.exit()
o, a = statistics.median(ours), statistics.median(anchor)
if how == "faster":
    ratio = f"{a / o:6.2f} x faster than the anchor"
else:
    ratio = f"{o / a:6.2f} x the anchor"
print(f"{label:34} {o:9.2f} ms   anchor {a:9.2f} ms   {ratio}")
EOF
}
echo
echo "medians of $rounds rounds (start-up: of $((rounds * 3)) starts each)"
report startup "start to main window mapped" times
report open_draw "open + draw 16384 readings" faster
report write "write a 16384-reading file" times
report print_data "Print Data of 16384 readings" times
report print_graph "Print Graph to PDF" times
