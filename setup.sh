#!/usr/bin/env bash
# Installs every Debian package the project needs, builds it, and runs the
# main job: a user typing in an application through the registered input
# method (lutem-host, on a drive C: of its own: see below), then a few key
# buffers converted by the engine's own tool, lutem-convert. It also builds
# the default data files into the data folder (see dictionaries_dir), where
# the user has not put files of their own: it is safe to run again.
#   ./setup.sh            install, build, run
#   ./setup.sh --no-run   install and build only
set -euo pipefail
cd "$(dirname "$0")"

packages=$(grep -v '^#' scripts/packages.txt | tr '\n' ' ')
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $packages >/dev/null

# Built as test.sh builds it, warnings as errors, with the compiler the tree
# is kept free of warnings with (Debian 12's gcc 12), so that ./test.sh after
# setup compiles nothing again; a newer compiler warns about more, and with it
# setup only reports them.
werror=OFF
compiler=$("${CXX:-c++}" -v 2>&1 || true)
if grep -q '^gcc version 12\.' <<<"$compiler"; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUTEM_WERROR=$werror >/dev/null
cmake --build build

# Everything that stands for drive C: lives under LUTEM_SYSTEM_ROOT; the data
# folder is the one the input method reads under the 32-bit Program Files,
# as the stand-in computes it (one source of truth: lutem-data-folder).
dictionaries_dir() {
  build/bin/lutem-data-folder
}

# The default data files: the word dictionary, from Debian's Bengali hunspell
# list, and the language model of Lutem Phonetic over the same words, in the
# data folder; the candidate window's themes in the "UI" folder of the
# installation root, which also holds the data folder (the input method reads
# the theme named by the ThemeID setting from there). A file the user put in
# place of one of them is kept, and named; a default that setup wrote before
# is brought up to date.
dict_dir="$(dictionaries_dir)"
scripts/install-default-data.sh build "$dict_dir"

# The settings program and its licence text, in the installation root, where
# the settings server starts it for "Settings..." and "About Lutem". They are
# the program, not the user's data: each run puts the one just built.
install_root="$(dirname "$dict_dir")"
cp build/bin/LutemSettings "$install_root/LutemSettings.exe"
cp src/LutemSettings/EULA.rtf "$install_root/EULA.rtf"
# The installation root recorded as an installer records it ("rootDir").
scripts/store-root-dir.sh build/bin

if [ "${1:-}" != "--no-run" ]; then
  # The input method registered on the stand-in, then typed into: "ami
  # bhalo", ভালো, the third candidate of the last word, chosen and committed
  # with Enter. The choice is learned, and a learned choice comes first the
  # next time, so the session plays on a drive C: of its own, removed after
  # it: every run shows the same and leaves this one's learned choices and
  # settings as they were.
  build/bin/lutem-host register
  echo "== lutem-host --layout 1 (typing in Lutem Phonetic) =="
  scripts/on-fresh-drive.sh build/bin/lutem-host --layout 1 'ami{Space}bhalo{Down}{Down}{Enter}'
  echo "== lutem-convert --layout 1 (Lutem Phonetic) =="
  printf 'ami banglay gan gai\nshri\nkrittrim\n' | build/bin/lutem-convert --layout 1
  # Layout 1 takes its words from the default language model; the other
  # layouts search the dictionary.
  echo "== lutem-convert --layout 1 --candidates (Lutem Phonetic, default model) =="
  printf 'bishwas\nami\nkotha\n' | build/bin/lutem-convert --layout 1 --candidates
  echo "== lutem-convert --layout 3 --candidates (Avro Phonetic, default dictionary) =="
  printf 'bangla\nkotha\n' | build/bin/lutem-convert --layout 3 --candidates
fi
