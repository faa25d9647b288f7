#!/usr/bin/env bash
# Installs what is missing, builds into build-run/ (or $RUN_BUILD_DIR), and starts the
# program in a working folder that holds its data files (the settings file is written there
# at exit): build-run/run/, or $QUORVANE_WORKDIR.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
# A build folder of its own: scripts/test.sh builds build/ with warnings as errors, and
# sharing one folder with other flags would recompile everything at each switch between the
# two scripts. Warnings stay warnings here: a compiler newer than CI's may warn where CI's
# does not, and the program should still build and start.
build=${RUN_BUILD_DIR:-$here/build-run}
BUILD_DIR=$build bash "$here/scripts/build.sh" -DQUORVANE_WERROR=OFF quorvane logger_sim
workdir=${QUORVANE_WORKDIR:-$build/run}
# The settings of a working folder that earlier versions of this script kept in build/run/
# move along once.
if [ -z "${QUORVANE_WORKDIR:-}" ] && [ ! -e "$workdir" ] && [ -d "$here/build/run" ]; then
  cp -a "$here/build/run" "$workdir"
fi
mkdir -p "$workdir"
# Data files it lacks are copied in, ones left from an earlier version brought up to date,
# ones the user changed kept (and named); logger1.ini is never touched.
bash "$here/scripts/update_workdir.sh" "$here" "$workdir"
cd "$workdir"

# Without LOGGER_COM1, COM 1 is a simulated logger on a pseudo-terminal, so a first run has
# something to download. Set LOGGER_COM1=/dev/ttyUSB0 (or another device) for real hardware.
sim_pid=""
if [ -z "${LOGGER_COM1:-}" ]; then
  simout="$workdir/logger_sim.out"
  : >"$simout"
  "$build/logger_sim" --type 17 --range-code 1 --logger 1187 --memory-code 1 --baud 4800 --pace \
    --readings 1800 --wave sine --period 600 --low 3 --high 12 >"$simout" &
  sim_pid=$!
  pty=""
  for _ in $(seq 50); do
    pty=$(head -n 1 "$simout")
    [ -n "$pty" ] && break
    sleep 0.1
  done
  [ -n "$pty" ] || { echo "the simulated logger did not start" >&2; exit 1; }
  export LOGGER_COM1="$pty"
  echo "COM 1 is a simulated logger on $pty"
fi
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quorvane" "$@"
else
  "$build/quorvane" "$@"
fi
