#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
#   bash scripts/build.sh                        # everything
#   bash scripts/build.sh quorvane logger_sim    # only these targets
#   bash scripts/build.sh -DQUORVANE_BENCH=ON    # -D arguments go to the configure step
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
configure=()
targets=()
for arg in "$@"; do
  case $arg in
    -D*) configure+=("$arg") ;;
    *) targets+=(--target "$arg") ;;
  esac
done
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
