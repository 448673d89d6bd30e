#!/usr/bin/env bash
# Puts the stand-in's stored settings and learned pairs back to a fresh
# installation's: removes HKCU\Software\Hollin\Lutem Keyboard (the settings)
# and HKCU\Software\Hollin\Lutem Settings Server (the learned user
# dictionary), then stores "rootDir" again as setup.sh does. The input
# method stays registered. It refuses while a settings server serves this
# drive C:: the server keeps what it has read, and with its keys gone under
# it would answer from memory and store no learned pair.
#   scripts/reset-settings.sh [BIN]   BIN: the built programs (build/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
status=0
server=$("$bin/lutem-settings-send" --server-process 2>/dev/null) || status=$?
if [ "$status" -ne 1 ]; then
  if [ "$status" -eq 0 ]; then
    name=$(ps -o args= -p "$server" 2>/dev/null || true)
    who="process $server${name:+, $name}"
  else
    who="its process cannot be asked"
  fi
  echo "reset-settings: a settings server is running ($who) on \\\\.\\pipe\\LutemNativeSettingsPipe;" \
       "stop it first (Ctrl+C where it runs${server:+, or kill $server}), then reset again" >&2
  exit 1
fi
"$bin/lutem-host" registry --delete 'HKCU\Software\Hollin\Lutem Keyboard'
"$bin/lutem-host" registry --delete 'HKCU\Software\Hollin\Lutem Settings Server'
scripts/store-root-dir.sh "$bin"
