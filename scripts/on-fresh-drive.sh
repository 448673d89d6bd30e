#!/usr/bin/env bash
# Runs a command on a stand-in drive C: of its own: a fresh installation
# made from the one setup.sh made (its installation folder copied: data
# files, themes, settings program), with "rootDir" stored and the input
# method registered, and removed when the command ends. What the command
# stores there (settings, learned choices) goes with it: the drive C: named
# by LUTEM_SYSTEM_ROOT stays as it was, and the command sees a fresh
# installation's settings every time. A settings server running for that
# drive C: is not asked; a session starts its own for its time.
#   scripts/on-fresh-drive.sh COMMAND [ARG...]
# LUTEM_BIN names the built programs (default: build/bin of this tree).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${LUTEM_BIN:-$here/build/bin}
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
installed=$(dirname "$("$bin/lutem-data-folder")")
if [ ! -d "$installed" ]; then
  echo "$0: no installation at $installed (run ./setup.sh first)" >&2
  exit 2
fi
fresh=$(mktemp -d "${TMPDIR:-/tmp}/lutem-drive.XXXXXX")
trap 'rm -rf "$fresh"' EXIT
export LUTEM_SYSTEM_ROOT=$fresh
target=$(dirname "$("$bin/lutem-data-folder")")
mkdir -p "$(dirname "$target")"
cp -r "$installed" "$target"
"$here/scripts/store-root-dir.sh" "$bin"
"$bin/lutem-host" register >/dev/null
"$@"
