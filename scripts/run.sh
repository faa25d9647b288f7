#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in a working folder that holds
# its data files (the settings file is written there at exit).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
workdir=${QUORVANE_WORKDIR:-$build/run}
mkdir -p "$workdir"
for f in "$here"/data/*; do
  [ -e "$f" ] || continue
  [ -e "$workdir/$(basename "$f")" ] || cp "$f" "$workdir/"
done
cd "$workdir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quorvane" "$@"
fi
exec "$build/quorvane" "$@"
