#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with, when missing.
set -euo pipefail
packages=(
  g++ cmake make pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev ccache
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  fonts-liberation2 xvfb xauth poppler-utils faketime
  qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
