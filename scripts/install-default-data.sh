#!/usr/bin/env bash
# Puts the default data files into an installation: the word dictionary
# "lutem_bn-BD.bin" and the language model "Lutem_LM.bin" into the data
# folder, the candidate window's themes "themes.dov" into the "UI" folder
# beside it. setup.sh runs it on every run, and a user may have put a file of
# their own in one of those places (the README tells them to, for the
# model), so a file is written only where none is, or where the one there is
# a default: the one this script wrote last time (its checksum is in
# "setup-defaults.sha256" in the installation root) or a copy of the default
# it builds now (which is how an installation made before that record
# existed is recognised). Any other file is the user's: it is left byte for
# byte, and one line names it and how to bring the default back.
#   scripts/install-default-data.sh BUILD_DIR DATA_FOLDER
# BUILD_DIR: the build tree whose bin/ holds lutem-dict-build and
# lutem-word-model-build; DATA_FOLDER: the installation's data folder
# (build/bin/lutem-data-folder prints the stand-in's).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR DATA_FOLDER" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
data=${2%/}
root=$(dirname "$data")
data_name=$(basename "$data")
manifest=$root/setup-defaults.sha256

work=$(mktemp -d "${TMPDIR:-/tmp}/lutem-default-data.XXXXXX")
pending=""  # a file being written in the installation, removed if cut short
trap 'rm -rf "$work"; if [ -n "$pending" ]; then rm -f "$pending"; fi' EXIT

# The defaults, built afresh, under the names they have in the installation.
# What the builders say goes to a log, shown only if one fails: the default
# built here may never be installed.
mkdir -p "$work/new/$data_name" "$work/new/UI"
built() {
  if ! "$@" > "$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "$0: could not build a default data file: $*" >&2
    exit 1
  fi
}
built "$here/scripts/make-default-dictionary.sh" "$build_dir/bin/lutem-dict-build" \
  "$work/new/$data_name/lutem_bn-BD.bin"
built "$here/scripts/make-default-model.sh" "$build_dir" "$work/new/$data_name/Lutem_LM.bin"
cp "$here/data/UI/themes.dov" "$work/new/UI/themes.dov"

# What this script wrote last time, by path under the installation root.
declare -A written=()
if [ -f "$manifest" ]; then
  while read -r sum path; do
    if [ -n "$path" ]; then written[$path]=$sum; fi
  done < "$manifest"
fi

# Written beside the target and moved over it, so that a program reading the
# file never sees half of it.
put() {
  mkdir -p "$(dirname "$2")"
  pending=$2.setup-new
  cp "$1" "$pending"
  mv -f "$pending" "$2"
  pending=""
}
quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

: > "$work/manifest"
for path in "$data_name/lutem_bn-BD.bin" "$data_name/Lutem_LM.bin" "UI/themes.dov"; do
  fresh=$work/new/$path
  target=$root/$path
  sum=$(sha256sum < "$fresh" | cut -d' ' -f1)
  if [ -e "$target" ] || [ -L "$target" ]; then
    there=none  # a folder or a dangling link is no file of ours
    if [ -f "$target" ]; then there=$(sha256sum < "$target" | cut -d' ' -f1); fi
    if [ "$there" != "$sum" ] && [ "$there" != "${written[$path]:-}" ]; then
      echo "setup: kept your own $(basename "$path") in $(dirname "$target"), not the default;" \
           "to bring the default back: rm $(quoted "$target") && ./setup.sh --no-run"
      continue
    fi
    if [ "$there" != "$sum" ]; then put "$fresh" "$target"; fi
  else
    put "$fresh" "$target"
  fi
  printf '%s  %s\n' "$sum" "$path" >> "$work/manifest"
done
put "$work/manifest" "$manifest"
