#!/usr/bin/env bash
# setup.sh's data step (scripts/install-default-data.sh) run again and again
# on one installation: the files a user put there stay byte for byte and are
# named, the defaults it wrote follow the default as it changes. Run by ctest
# with the build tree, on a fresh, empty stand-in drive C:.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
LUTEM_SYSTEM_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/lutem-data-step.XXXXXX")
export LUTEM_SYSTEM_ROOT
trap 'rm -rf "$LUTEM_SYSTEM_ROOT"' EXIT
fail() { echo "check-install-default-data: $*" >&2; exit 1; }

data=$("$build/bin/lutem-data-folder")
root=$(dirname "$data")
model=$data/Lutem_LM.bin
dictionary=$data/lutem_bn-BD.bin
themes=$root/UI/themes.dov

# Builders that stand in for the real ones, so that the default can change
# between two runs as it does when Debian's word lists are updated: each
# writes its edition, DEFAULT_EDITION.
fake=$LUTEM_SYSTEM_ROOT/fake-build
mkdir -p "$fake/bin"
printf '#!/bin/sh\ncat >/dev/null\necho "dictionary $DEFAULT_EDITION" > "$2"\n' > "$fake/bin/lutem-dict-build"
printf '#!/bin/sh\necho "model $DEFAULT_EDITION" > "$3"\n' > "$fake/bin/lutem-word-model-build"
chmod +x "$fake/bin/"*
install_edition() {
  DEFAULT_EDITION=$1 "$here/scripts/install-default-data.sh" "$fake" "$data"
}
# The file holds the given text.
holds() { [ "$(cat "$1")" = "$2" ] || fail "$3: $(basename "$1") holds '$(cat "$1")', not '$2'"; }

# A fresh installation gets every default, silently, and the record of them.
out=$(install_edition 1)
[ -z "$out" ] || fail "a fresh installation said '$out'"
holds "$dictionary" "dictionary 1" "fresh"
holds "$model" "model 1" "fresh"
cmp -s "$themes" "$here/data/UI/themes.dov" || fail "fresh: the themes are not the shipped ones"
(cd "$root" && sha256sum --quiet -c setup-defaults.sha256) || fail "fresh: the record does not match"

# The user's own model and themes, then setup again, twice, the second time
# with a new default: both stay byte for byte and each run names both, with
# the command that brings the default back; the dictionary, setup's own,
# follows the default.
head -c 4096 /dev/urandom > "$LUTEM_SYSTEM_ROOT/my-model"
printf '[my_theme]\n' > "$LUTEM_SYSTEM_ROOT/my-themes"
cp "$LUTEM_SYSTEM_ROOT/my-model" "$model"
cp "$LUTEM_SYSTEM_ROOT/my-themes" "$themes"
for edition in 1 2; do
  out=$(install_edition $edition)
  cmp -s "$model" "$LUTEM_SYSTEM_ROOT/my-model" || fail "edition $edition: the user's model was changed"
  cmp -s "$themes" "$LUTEM_SYSTEM_ROOT/my-themes" || fail "edition $edition: the user's themes were changed"
  holds "$dictionary" "dictionary $edition" "edition $edition beside the user's files"
  [ "$(wc -l <<<"$out")" -eq 2 ] || fail "edition $edition said '$out'"
  grep -qxF "setup: kept your own Lutem_LM.bin in $data, not the default; to bring the default back: rm '$model' && ./setup.sh --no-run" <<<"$out" ||
    fail "edition $edition: no line for the user's model in '$out'"
  grep -qxF "setup: kept your own themes.dov in $root/UI, not the default; to bring the default back: rm '$themes' && ./setup.sh --no-run" <<<"$out" ||
    fail "edition $edition: no line for the user's themes in '$out'"
done

# The command the line gives brings the default back; the user's themes stay.
rm "$model"
out=$(install_edition 2)
holds "$model" "model 2" "after the model was removed"
[ "$out" = "$(grep themes.dov <<<"$out")" ] && [ -n "$out" ] || fail "after the model was removed: '$out'"
cmp -s "$themes" "$LUTEM_SYSTEM_ROOT/my-themes" || fail "the user's themes were changed at last"

# An installation made before the record: files the same as the default are
# the default, and follow it from then on; the user's themes stay theirs. A
# folder in place of a data file is no file of setup's either.
rm "$root/setup-defaults.sha256"
out=$(install_edition 2)
grep -q "kept your own themes.dov" <<<"$out" && [ "$(wc -l <<<"$out")" -eq 1 ] ||
  fail "without a record: '$out'"
out=$(install_edition 3)
holds "$dictionary" "dictionary 3" "without a record before"
holds "$model" "model 3" "without a record before"
cmp -s "$themes" "$LUTEM_SYSTEM_ROOT/my-themes" || fail "without a record: the user's themes were changed"
rm "$model" && mkdir "$model"
out=$(install_edition 3)
[ -d "$model" ] && grep -q "kept your own Lutem_LM.bin" <<<"$out" || fail "a folder as the model: '$out'"
rmdir "$model"

# The real builders: the defaults they make are installed, and load.
rm -rf "$root"
"$here/scripts/install-default-data.sh" "$build" "$data" >/dev/null
err=$(printf 'ami\n' | "$build/bin/lutem-convert" --layout 1 --candidates 2>&1 >/dev/null)
[ -z "$err" ] || fail "the defaults did not load: $err"
(cd "$root" && sha256sum --quiet -c setup-defaults.sha256) || fail "the record does not match the real defaults"
echo "check-install-default-data: ok"
