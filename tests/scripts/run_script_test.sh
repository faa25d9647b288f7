#!/usr/bin/env bash
# What scripts/run.sh does with the working folder's files after an update. Each case is a
# scratch checkout with a history of data/ (version 1, then the current version 2), the real
# run.sh and update_workdir.sh, and stubs for the install and build steps: the "program" the
# stub builds only notes the folder it starts in and copies what it finds there. Needs git;
# no display, no network, no build of the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
command -v git >/dev/null || { echo "FAIL: git is needed to make the scratch checkouts" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The scratch checkouts read no git configuration of the machine or the user, and a copy
# without .git is no checkout even if the scratch folder lies inside one.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 GIT_CEILING_DIRECTORIES=$scratch
unset QUORVANE_WORKDIR RUN_BUILD_DIR BUILD_DIR
# COM 1 set, so no simulated logger is started; offscreen, so no xvfb-run.
export LOGGER_COM1=/dev/null QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*" >&2; exit 1; }

# Writes NAME=VERSION files into DIR. Versions 1 and 2 are those of data/; "mine" is a file
# the user changed (with CRLF line ends, which must survive byte for byte).
write_files() {
  local dir=$1 entry name version
  shift
  mkdir -p "$dir"
  for entry in "$@"; do
    name=${entry%%=*}
    version=${entry#*=}
    case $version in
      mine) printf '%s as the user changed it\r\n' "$name" >"$dir/$name" ;;
      *) printf '%s version %s\n' "$name" "$version" >"$dir/$name" ;;
    esac
  done
}

# A checksum of each file in a folder, by name.
listing() {
  (cd "$1" && LC_ALL=C ls -A | while IFS= read -r f; do cksum -- "$f"; done)
}

# The checkout: version 1 of the data files, then version 2, which adds a German help page.
# logger1.ini and a backup of it stand in data/ here so that a run that overwrote them, even
# with a newer version, would show.
template=$scratch/template
write_files "$template/data" loglang.txt=1 probes.dat=1 quorvane_en.html=1 logger1.ini=1 logger1.ini.bak=1
git -C "$template" init -q
commit() { git -C "$template" add -A && git -C "$template" -c user.name=test -c user.email=test@example.invalid commit -qm "$1"; }
commit "version 1"
write_files "$template/data" loglang.txt=2 probes.dat=2 quorvane_en.html=2 quorvane_de.html=2 \
  logger1.ini=2 logger1.ini.bak=2
commit "version 2"
mkdir -p "$template/scripts"
cp "$here/scripts/run.sh" "$here/scripts/update_workdir.sh" "$template/scripts/"
echo 'exit 0' >"$template/scripts/deps.sh"
cat >"$template/scripts/build.sh" <<'STUB'
mkdir -p "$BUILD_DIR"
cat >"$BUILD_DIR/quorvane" <<'PROGRAM'
#!/usr/bin/env bash
pwd >"$(dirname "$0")/seen.pwd"
cp -a . "$(dirname "$0")/seen"
PROGRAM
chmod +x "$BUILD_DIR/quorvane"
STUB

# history: git (the checkout) or none (the same files without .git).
# old folder: where the working folder of an earlier run is (build/run moves along once,
# build-run/run is the current one), "-" for a first run.
# kept: the files the run must name as changed by the user.
cases=(
  # history | old folder    | files of the old working folder                                              | the working folder the program starts in                                                                           | kept
  "git     | build/run     | loglang.txt=1 probes.dat=mine logger1.ini=1 logger1.ini.bak=1 notes.txt=mine | loglang.txt=2 probes.dat=mine quorvane_en.html=2 quorvane_de.html=2 logger1.ini=1 logger1.ini.bak=1 notes.txt=mine | probes.dat"
  "git     | build-run/run | loglang.txt=mine probes.dat=1 quorvane_en.html=1 quorvane_de.html=2          | loglang.txt=mine probes.dat=2 quorvane_en.html=2 quorvane_de.html=2                                                | loglang.txt"
  "git     | -             |                                                                              | loglang.txt=2 probes.dat=2 quorvane_en.html=2 quorvane_de.html=2                                                   |"
  "none    | build-run/run | loglang.txt=2 probes.dat=1 quorvane_en.html=mine logger1.ini=mine            | loglang.txt=2 probes.dat=1 quorvane_en.html=mine quorvane_de.html=2 logger1.ini=mine                               | probes.dat quorvane_en.html"
)

n=0
for row in "${cases[@]}"; do
  n=$((n + 1))
  IFS='|' read -r history old before after kept <<<"$row"
  read -r history old <<<"$history $old"
  what="case $n ($history history, old folder ${old/#-/none})"
  checkout=$scratch/case$n
  cp -a "$template" "$checkout"
  [ "$history" = git ] || rm -rf "$checkout/.git"
  # shellcheck disable=SC2086 # the file lists are words
  [ "$old" = - ] || write_files "$checkout/$old" $before
  workdir=$checkout/build-run/run

  bash "$checkout/scripts/run.sh" >"$scratch/out$n" 2>"$scratch/err$n" ||
    fail "$what: run.sh failed: $(cat "$scratch/err$n")"
  [ -f "$checkout/build-run/seen.pwd" ] || fail "$what: the program did not start"
  [ "$(cat "$checkout/build-run/seen.pwd")" = "$workdir" ] ||
    fail "$what: the program started in $(cat "$checkout/build-run/seen.pwd"), not in $workdir"

  # shellcheck disable=SC2086
  write_files "$scratch/expected$n" $after
  if ! diff <(listing "$scratch/expected$n") <(listing "$checkout/build-run/seen") >"$scratch/diff$n"; then
    fail "$what: the program started with other files than expected (< expected, > seen):
$(cat "$scratch/diff$n")"
  fi

  expected_lines=$(for name in $kept; do
    echo "kept your changed $workdir/$name; the current one is $checkout/data/$name"
  done)
  seen_lines=$(cat "$scratch/out$n" "$scratch/err$n" | grep 'kept your changed' || true)
  [ "$(sort <<<"$seen_lines")" = "$(sort <<<"$expected_lines")" ] ||
    fail "$what: expected these lines about kept files:
${expected_lines:-(none)}
but the run said:
${seen_lines:-(none)}"
done
echo "PASS: the run script updated the working folder in each case"
