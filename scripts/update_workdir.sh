#!/usr/bin/env bash
# Brings the data files of a working folder up to date with a checkout's data/:
#   bash scripts/update_workdir.sh REPOSITORY WORKDIR
# For each file of REPOSITORY/data/:
#   - missing from WORKDIR: copied in;
#   - the same as the current one: left alone;
#   - the same as a version that data/ held earlier (the checkout's git history says which):
#     replaced by the current one, so an update brings its new language rows and help pages;
#   - anything else is a file the user changed: kept byte for byte, and one line on standard
#     error names it and the current one. Without a git history to compare with (not a
#     checkout, no git, git failing), every file that differs from the current one counts
#     as changed.
# logger1.ini and its backups (logger1.ini.bak*) are the user's settings, never written here.
set -euo pipefail
repo=$(cd "$1" && pwd)
workdir=$(cd "$2" && pwd)

# The blob ids data/NAME has had in the checkout's history (merges against each parent), one
# a line; nothing when there is no history to read.
past_blob_ids() {
  command -v git >/dev/null || return 0
  git -C "$repo" log -m --raw --no-abbrev --format= -- "data/$1" 2>/dev/null |
    awk '$3 !~ /^0+$/ { print $3 } $4 !~ /^0+$/ { print $4 }' || true
}

# Whether FILE holds a version that data/NAME had earlier. The blob id is computed as git
# would store the file at data/NAME, so any line-end conversion of the checkout applies.
is_earlier_version() {
  local ids id
  ids=$(past_blob_ids "$1")
  [ -n "$ids" ] || return 1
  id=$(git -C "$repo" hash-object --path="data/$1" --stdin <"$2" 2>/dev/null) || return 1
  grep -qxF -- "$id" <<<"$ids"
}

# Puts the current file in place under a temporary name in the same folder, then renames it:
# a copy that fails midway (a full disk) never leaves a half-written data file, which a later
# run would take for one the user changed.
tmp=""
trap '[ -z "$tmp" ] || rm -f -- "$tmp"' EXIT
put_current() {
  tmp=$workdir/.$(basename "$2").new.$$
  cp -- "$1" "$tmp"
  mv -f -- "$tmp" "$2"
  tmp=""
}

for src in "$repo"/data/*; do
  name=$(basename "$src")
  case $name in
    logger1.ini | logger1.ini.bak*) continue ;;
  esac
  [ -f "$src" ] || continue
  dest=$workdir/$name
  if [ ! -e "$dest" ] && [ ! -L "$dest" ]; then
    put_current "$src" "$dest"
  elif cmp -s -- "$src" "$dest"; then
    :
  # A link or anything but a plain file is the user's own arrangement.
  elif [ -f "$dest" ] && [ ! -L "$dest" ] && is_earlier_version "$name" "$dest"; then
    put_current "$src" "$dest"
  else
    echo "kept your changed $dest; the current one is $src" >&2
  fi
done
