#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: builds it from the build tree, checks its metadata and contents, validates the desktop
# entry, the metainfo and the manual pages it ships, and — as root with dpkg and the package's dependencies
# present, as in CI — installs it, runs both programs from the installed paths (the game under Xvfb with
# --data in a scratch folder, to the menu and out again), and purges it, leaving the system as it was.
#   package_test.sh <build folder> <version>
set -euo pipefail

if [ "${1:-}" = "--menu-round-trip" ]; then
    # Inside Xvfb: start the installed game (with --data when a folder is given), wait for the menu, quit
    # with Esc and Yes.
    data=$2
    log=$3
    if [ -n "$data" ]; then
        /usr/bin/vellora --data "$data" >"$log" 2>&1 &
    else
        /usr/bin/vellora >"$log" 2>&1 &
    fi
    pid=$!
    window() {
        for _ in $(seq 200); do
            id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1 || true)
            [ -n "$id" ] && { echo "$id"; return 0; }
            sleep 0.1
        done
        return 1
    }
    menu=$(window "メニュー") || { kill "$pid"; echo "the menu did not appear: $(cat "$log")"; exit 1; }
    xdotool windowfocus --sync "$menu" || true
    sleep 0.5
    xdotool key Escape
    box=$(window "確認") || { kill "$pid"; echo "the quit question did not appear"; exit 1; }
    xdotool windowfocus --sync "$box" || true
    xdotool key Return
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; echo "the game did not end after the quit question"; exit 1; }
    wait "$pid" || { echo "the game ended with status $?: $(cat "$log")"; exit 1; }
    exit 0
fi

build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
installed=""
cleanup() {
    if [ -n "$installed" ]; then dpkg --purge vellora >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "package_test: $*" >&2
    exit 1
}

# Build the package into the scratch folder, from the same installation `make package` uses.
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/vellora_"$version"_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || fail "no vellora_${version}_*.deb: $(ls "$work/out")"

# Metadata.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vellora ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for dep in libqt6widgets6 libsdl2-mixer-2.0-0 libc6 qt6-qpa-plugins fonts-ipafont-gothic; do
    [[ ", $depends" == *", $dep"* ]] || fail "Depends lacks $dep: $depends"
done

# Contents: everything under /usr, the program folder, launchers, desktop files and manual pages, and no
# player data.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
outside=$(grep -v -e '^$' -e '^/usr$' -e '^/usr/' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in /usr/lib/vellora/vellora /usr/lib/vellora/installed /usr/lib/vellora/data/graphics.bmp /usr/lib/vellora/data/wall8.bmp \
    /usr/lib/vellora/data/stop1.wav /usr/lib/vellora/help/help.html /usr/bin/vellora /usr/bin/vellora-sim \
    /usr/share/applications/org.vellora.Vellora.desktop \
    /usr/share/icons/hicolor/256x256/apps/org.vellora.Vellora.png \
    /usr/share/metainfo/org.vellora.Vellora.metainfo.xml \
    /usr/share/man/man6/vellora.6.gz /usr/share/man/man6/vellora-sim.6.gz; do
    grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
grep -iE '\.ini$|-graph\.bmp$|-history\.bmp$' "$work/contents" && fail "the package holds player data"

# What it ships validates, and names this version.
root="$work/root"
dpkg-deb -x "$deb" "$root"
[ "$(readlink -f "$root/usr/bin/vellora")" = "$root/usr/lib/vellora/vellora" ] ||
    fail "/usr/bin/vellora does not lead to the program folder"
desktop-file-validate "$root/usr/share/applications/org.vellora.Vellora.desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
metainfo="$root/usr/share/metainfo/org.vellora.Vellora.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
    fail "the metainfo has no release $version with a date"
grep -q '<image type="source" width="[1-9][0-9]*" height="[1-9][0-9]*">https://' "$metainfo" ||
    fail "the metainfo names no screenshot with its size"
for page in vellora vellora-sim; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings $page.6: $warnings"
    zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "Vellora $version" || fail "$page.6 does not name $version"
done
grep -q "<footer><p>Vellora $version</p></footer>" "$root/usr/lib/vellora/help/help.html" ||
    fail "the help page's footer does not name $version"

# Installing needs root, dpkg, the dependencies already present (the test installs nothing else) and no
# vellora package of the system's own.
why_not=""
if [ "$(id -u)" -ne 0 ]; then
    why_not="not root"
elif ! command -v dpkg >/dev/null || ! command -v dpkg-checkbuilddeps >/dev/null; then
    why_not="no dpkg"
elif dpkg-query -W -f='${Status}' vellora 2>/dev/null | grep -q installed; then
    why_not="a vellora package is installed already"
else
    printf 'Source: vellora-test\n\nPackage: vellora-test\nArchitecture: any\n' >"$work/control"
    dpkg-checkbuilddeps -d "$depends" "$work/control" >/dev/null 2>&1 || why_not="dependencies missing: $depends"
fi
if [ -n "$why_not" ]; then
    echo "package_test: contents checked; not installed ($why_not)"
    exit 0
fi

installed=yes
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
dpkg -L vellora | sort >"$work/owned"
[ "$(/usr/bin/vellora --version)" = "vellora $version" ] || fail "installed vellora --version"
[ "$(/usr/bin/vellora-sim --version)" = "vellora-sim $version" ] || fail "installed vellora-sim --version"
if /usr/bin/vellora-sim --help | grep -q '^  sheet '; then
    /usr/bin/vellora-sim sheet --setting 6 >/dev/null || fail "installed vellora-sim sheet --setting 6"
else
    /usr/bin/vellora-sim simulate --games 200 --setting 6 --json | grep -q '^{"games":200,' ||
        fail "installed vellora-sim simulate"
fi
man -w vellora >/dev/null 2>&1 || fail "man does not find vellora(6)"

# One visit to the menu and out, with the players' data in a scratch folder, then one without --data: the
# data goes to the (scratch) home folder, even for root, and never into the program folder.
data="$work/players"
mkdir -p "$work/home"
round_trip() {
    HOME="$work/home" SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1024x768x24 -noreset" env -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
        bash "$0" --menu-round-trip "$1" "$work/game.log"
}
round_trip "$data" || fail "the installed game's round trip to the menu with --data failed"
[ -f "$data/vellora.ini" ] || fail "the game did not keep its settings file in --data"
[ -z "$(find "$work/home" -type f -print -quit)" ] || fail "with --data the game wrote into the home folder"
round_trip "" || fail "the installed game's round trip to the menu failed"
[ -f "$work/home/.local/share/vellora/data/vellora.ini" ] ||
    fail "the installed game did not keep its settings file in ~/.local/share/vellora/data"
[ -z "$(find /usr/lib/vellora -newer "$work/owned" -print -quit)" ] || fail "the game wrote into its program folder"
find /usr/lib/vellora | sort | comm -23 - "$work/owned" | grep . && fail "files in the program folder not from the package"

dpkg --purge vellora >"$work/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$work/dpkg.log")"
installed=""
dpkg-query -W vellora >/dev/null 2>&1 && fail "the package is still known to dpkg after the purge"
[ ! -e /usr/lib/vellora ] && [ ! -e /usr/bin/vellora ] && [ ! -e /usr/bin/vellora-sim ] ||
    fail "files left after the purge"
[ -f "$data/vellora.ini" ] && [ -f "$work/home/.local/share/vellora/data/vellora.ini" ] ||
    fail "the purge removed the players' data"
echo "package_test: built, checked, installed, run and purged"
