#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch folder and checks the layout: one program folder with the program,
# its data and help (links into the shared game data), launchers in the games folder that resolve to it,
# the desktop entry and the icon. Every link is relative, so the installed tree can move as a whole.
#   install_layout_test.sh <build folder>
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /opt/vellora-test >/dev/null
root="$dest/opt/vellora-test"
fail() { echo "install_layout_test: $*" >&2; exit 1; }
program="$root/lib/games/vellora/vellora"
[ -x "$program" ] || fail "no program in the program folder"
folder=$(dirname "$program")
for f in data/graphics.bmp data/wall8.bmp data/stop1.wav data/chance3.wav help/help.html help/help-en.html; do
    [ -f "$folder/$f" ] || fail "missing $f beside the program"
done
[ -f "$folder/installed" ] || fail "no installed marker in the program folder"
[ -z "$(find "$folder/data/" -name 'vellora.ini' -o -name '*-Graph.bmp' -o -name '*-History.bmp')" ] ||
    fail "player data was installed"
for f in data help; do
    [ "$(readlink -f "$folder/$f")" = "$(readlink -f "$root/share/games/vellora/$f")" ] ||
        fail "the program folder's $f does not lead to share/games/vellora/$f"
done
launcher="$root/games/vellora"
[ -L "$launcher" ] || fail "no launcher link in the games folder"
[ "$(readlink -f "$launcher")" = "$(readlink -f "$program")" ] || fail "the launcher does not lead to the program"
for link in "$launcher" "$folder/data" "$folder/help"; do
    [[ "$(readlink "$link")" != /* ]] || fail "the link $link is absolute"
done
[ -x "$root/games/vellora-sim" ] || fail "vellora-sim is not in the games folder"
[ -f "$root/share/applications/org.vellora.Vellora.desktop" ] || fail "no desktop entry"
[ -f "$root/share/icons/hicolor/256x256/apps/org.vellora.Vellora.png" ] || fail "no icon"
echo "install_layout_test: passed"
