#!/usr/bin/env bash
# What the tools tell a script: run by ctest with the folder of the built
# programs, on a fresh, empty stand-in drive C: (no server, no data files).
set -euo pipefail
bin=$1
LUTEM_SYSTEM_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/lutem-tools.XXXXXX")
export LUTEM_SYSTEM_ROOT
trap 'rm -rf "$LUTEM_SYSTEM_ROOT"' EXIT
fail() { echo "check-tools: $*" >&2; exit 1; }

# No server: every request fails, the replies say so and the exit code too.
status=0
out=$(printf 'LOAD_ALL\r\n' | "$bin/lutem-settings-send") || status=$?
[ "$status" -eq 1 ] || fail "lutem-settings-send without a server exited $status"
[[ "$out" == "Error: "* ]] || fail "lutem-settings-send printed '$out'"

# No data files: the list is the same, and standard error says what is missing.
err=$(printf 'ami\n' | "$bin/lutem-convert" --layout 1 --candidates 2>&1 >/dev/null)
out=$(printf 'ami\n' | "$bin/lutem-convert" --layout 1 --candidates 2>/dev/null)
[ "$out" = "$(printf '\xe0\xa6\x86\xe0\xa6\xae\xe0\xa6\xbf\tami')" ] || fail "lutem-convert printed '$out'"
grep -q 'no word dictionary: .*lutem_bn-BD.bin is missing' <<<"$err" || fail "no dictionary message: $err"
grep -q 'no language model: .*Lutem_LM.bin is missing' <<<"$err" || fail "no model message: $err"

# A model file that is not a model failed to load; the dictionary is missing still.
folder=$("$bin/lutem-data-folder")
mkdir -p "$folder"
echo 'not a model' > "$folder/Lutem_LM.bin"
err=$(printf 'ami\n' | "$bin/lutem-convert" --layout 1 --candidates 2>&1 >/dev/null)
grep -q 'no language model: .*Lutem_LM.bin failed to load' <<<"$err" || fail "failed model message: $err"

# A layout or encoding the input method cannot be set to is refused, and the
# message names the value; none is converted in some other layout instead.
for bad in '--layout 9' '--layout 0' '--layout -1' '--layout abc' '--encoding 2' '--encoding x'; do
  status=0
  err=$(printf 'ami\n' | "$bin/lutem-convert" $bad 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "lutem-convert $bad exited $status"
  grep -q -e "${bad%% *} takes .*, not '${bad#* }'" <<<"$err" || fail "lutem-convert $bad said '$err'"
done
# Its help says how layout 8's Shift is written, and that way types ট.
"$bin/lutem-convert" --help 2>&1 | grep -q 'U+F8FE (UTF-8 bytes EF A3 BE)' || fail "no Shift marker in the help"
out=$(printf '\xef\xa3\xbet\n' | "$bin/lutem-convert" --layout 8)
[ "$out" = "$(printf '\xe0\xa6\x9f')" ] || fail "Shift+t in layout 8 gave '$out'"

# Without --candidates nothing is loaded and nothing is said.
err=$(printf 'ami\n' | "$bin/lutem-convert" 2>&1 >/dev/null)
[ -z "$err" ] || fail "lutem-convert without --candidates said '$err'"
# The stand-in's registry from a script: a value stored, then the settings
# and learned pairs reset, "rootDir" stored again.
here=$(cd "$(dirname "$0")/.." && pwd)
keyboard='HKCU\Software\Hollin\Lutem Keyboard'
learned='HKCU\Software\Hollin\Lutem Settings Server\User Dictionary'
"$bin/lutem-host" registry --set "$keyboard" ThemeID lutem_dark

# With a server running: an application in an AppContainer that opens the
# pipe as any program would changes, starts and reads nothing; a share is
# no root; and the reset refuses, naming the server, and changes nothing.
"$bin/lutem-settings-server" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$LUTEM_SYSTEM_ROOT"' EXIT
for _ in $(seq 1 500); do
  "$bin/lutem-settings-send" --server-process >/dev/null 2>&1 && break
  sleep 0.02
done
printf 'SAVE_USER_DICT ami:x\nFLUSH_USER_DICT\n' | "$bin/lutem-settings-send" >/dev/null ||
  fail "no server to learn from"
status=0
out=$(printf 'SAVE rootDir C:\\Users\\Public\nSETTINGS\nLOAD_USER_DICT\n' |
      LUTEM_PROCESS_APPCONTAINER=1 "$bin/lutem-settings-send" --raw) || status=$?
[ "$status" -eq 1 ] && [ "$(grep -c '^Error: Could not connect to settings server.$' <<<"$out")" -eq 3 ] ||
  fail "an AppContainer client got '$out' ($status)"
out=$(printf 'LOAD rootDir\nLOAD_USER_DICT\nSAVE rootDir \\\\host\\share\n' |
      "$bin/lutem-settings-send" --raw) || true
[ "$out" = "$(printf 'C:\\Program Files (x86)\\Hollin\\Lutem Keyboard\nami:x\nError: Invalid value.')" ] ||
  fail "after the AppContainer client, or for a share as root: '$out'"
status=0
err=$("$here/scripts/reset-settings.sh" "$bin" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "reset-settings with a server running exited $status"
grep -q "settings server is running (process $server, .*lutem-settings-server)" <<<"$err" ||
  fail "reset-settings did not name the server: '$err'"
grep -q 'ThemeID    REG_SZ    lutem_dark' <<<"$("$bin/lutem-host" registry "$keyboard")" ||
  fail "reset-settings changed the settings under a running server"
kill "$server"
wait "$server" 2>/dev/null || true
trap 'rm -rf "$LUTEM_SYSTEM_ROOT"' EXIT

"$bin/lutem-host" registry --set "$learned" ami 'x'
out=$("$bin/lutem-host" registry "$keyboard")
grep -q 'ThemeID    REG_SZ    lutem_dark' <<<"$out" || fail "registry --set left '$out'"
"$here/scripts/reset-settings.sh" "$bin"
out=$("$bin/lutem-host" registry "$keyboard")
grep -q 'rootDir    REG_SZ    C:\\Program Files (x86)\\Hollin\\Lutem Keyboard' <<<"$out" ||
  fail "no rootDir after the reset: '$out'"
! grep -q ThemeID <<<"$out" || fail "the reset kept ThemeID: '$out'"
status=0
"$bin/lutem-host" registry "$learned" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the reset kept the learned pairs ($status)"
status=0
"$bin/lutem-host" registry --delete 'HKCU' 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "registry --delete of a root key exited $status"
# The word-list model builder: a word it cannot spell fails the build (the
# model would miss a word of the list), and the file is still a model of the
# others; a list it cannot read is named.
words=$LUTEM_SYSTEM_ROOT/words.txt
printf '\xe0\xa6\x86\xe0\xa6\xae\xe0\xa6\xbf\nabc\n' > "$words"
: > "$LUTEM_SYSTEM_ROOT/listed.txt"
status=0
err=$("$bin/lutem-word-model-build" "$words" "$LUTEM_SYSTEM_ROOT/listed.txt" "$folder/Lutem_LM.bin" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "lutem-word-model-build with an unspellable word exited $status"
grep -q 'no spelling for abc' <<<"$err" || fail "no unspellable-word message: $err"
out=$(printf 'ami\n' | "$bin/lutem-convert" --layout 1 --candidates 2>/dev/null)
[ "$out" = "$(printf '\xe0\xa6\x86\xe0\xa6\xae\xe0\xa6\xbf\tami')" ] || fail "the built model gave '$out'"
err=$(printf 'ami\n' | "$bin/lutem-convert" --layout 1 --candidates 2>&1 >/dev/null)
if grep -q 'no language model' <<<"$err"; then fail "the built model did not load: $err"; fi
# With both files there, keys the model has no unit for (digits) are ordinary
# typing: standard error stays empty, as in the README's example.
"$bin/lutem-dict-build" "$words" "$folder/lutem_bn-BD.bin" >/dev/null
err=$(printf 'ami\n123\n' | "$bin/lutem-convert" --layout 1 --candidates 2>&1 >/dev/null)
[ -z "$err" ] || fail "lutem-convert --candidates said '$err' for digits"
status=0
err=$("$bin/lutem-word-model-build" "$words" "$LUTEM_SYSTEM_ROOT/none.txt" "$folder/x.bin" 2>&1) || status=$?
[ "$status" -eq 1 ] && grep -q 'cannot read .*none.txt' <<<"$err" || fail "a missing list: $status '$err'"
status=0
"$bin/lutem-word-model-build" "$words" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "lutem-word-model-build with two arguments exited $status"

# A command on a drive C: of its own: what a session learns there stays
# there, this drive C: keeps its (no) learned pairs, the drive made for it is
# removed, and the command's exit status comes back.
"$bin/lutem-host" register >/dev/null
mkdir -p "$LUTEM_SYSTEM_ROOT/tmp"
out=$(TMPDIR=$LUTEM_SYSTEM_ROOT/tmp LUTEM_BIN=$bin "$here/scripts/on-fresh-drive.sh" \
        "$bin/lutem-host" --layout 1 'ami{Down}{Enter}')
grep -q 'learned ami:ami' <<<"$out" || fail "no choice learned on the fresh drive: '$out'"
status=0
"$bin/lutem-host" registry "$learned" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the fresh drive's choice reached this one ($status)"
[ -z "$(ls -A "$LUTEM_SYSTEM_ROOT/tmp")" ] || fail "the fresh drive was left: $(ls "$LUTEM_SYSTEM_ROOT/tmp")"
status=0
LUTEM_BIN=$bin "$here/scripts/on-fresh-drive.sh" sh -c 'exit 3' || status=$?
[ "$status" -eq 3 ] || fail "on-fresh-drive.sh gave $status for a command that exited 3"

echo "check-tools: ok"
