#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, in three steps that CTest runs as three tests:
#   package_test.sh build <build folder> <Debian version> <package folder>
#     builds the package from the build tree into the package folder, checks its metadata and contents, and
#     validates the desktop entry, the metainfo, the copyright file, the changelog and the manual pages it
#     ships;
#   package_test.sh lintian <package folder>
#     runs lintian on it: any error or warning fails (the package's own overrides say which are accepted);
#   package_test.sh install <package folder> <version>
#     as root with dpkg and the package's dependencies present, as in CI: installs it, runs both programs
#     from the installed paths (the game under Xvfb with --data in a scratch folder, to the menu and out
#     again), and purges it, leaving the system as it was.
# A step that cannot run here (no lintian; not root) exits with 77, which CTest reports as skipped.
set -euo pipefail
readonly skipped=77

if [ "${1:-}" = "--menu-round-trip" ]; then
    # Inside Xvfb: start the installed game (with --data when a folder is given), wait for the menu, quit
    # with Esc and Yes.
    data=$2
    log=$3
    if [ -n "$data" ]; then
        /usr/games/vellora --data "$data" >"$log" 2>&1 &
    else
        /usr/games/vellora >"$log" 2>&1 &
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

fail() {
    echo "package_test: $*" >&2
    exit 1
}
skip() {
    echo "package_test: skipped: $*"
    exit $skipped
}
work=$(mktemp -d)
installed=""
cleanup() {
    if [ -n "$installed" ]; then dpkg --purge vellora >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
the_package() {
    deb=$(ls "$1"/vellora_*.deb 2>/dev/null | head -1)
    [ -f "$deb" ] || fail "no package in $1 (the debian_package test builds it)"
}

build_and_check() {
    local build version out
    build=$(cd "$1" && pwd)
    version=$2
    out=$3
    rm -rf "$out"
    mkdir -p "$out"

    # Build the package, from the same installation `make package` uses.
    (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
        fail "cpack failed: $(cat "$work/cpack.log")"
    deb=$(ls "$work"/out/vellora_"$version"_*.deb 2>/dev/null | head -1)
    [ -f "$deb" ] || fail "no vellora_${version}_*.deb: $(ls "$work/out")"

    # Metadata.
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = vellora ] || fail "package name $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
    [ "$(field Section)" = games ] || fail "section $(field Section)"
    local depends dep
    depends=$(field Depends)
    for dep in libqt6widgets6 libsdl2-mixer-2.0-0 libc6 qt6-qpa-plugins qt6-wayland libqt6sql6-sqlite \
        fonts-ipafont-gothic; do
        [[ ", $depends" == *", $dep"* ]] || fail "Depends lacks $dep: $depends"
    done

    # Contents: everything under /usr, the program folder, the launchers in /usr/games, the desktop files,
    # the manual pages and the package's documentation, and no player data.
    dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
    local outside f
    outside=$(grep -v -e '^$' -e '^/usr$' -e '^/usr/' "$work/contents" || true)
    [ -z "$outside" ] || fail "files outside /usr: $outside"
    grep -q '^/usr/bin/' "$work/contents" && fail "a game's programs belong in /usr/games: $(grep '^/usr/bin/' "$work/contents")"
    for f in /usr/games/vellora /usr/games/vellora-sim /usr/lib/games/vellora/vellora \
        /usr/lib/games/vellora/installed /usr/lib/games/vellora/data /usr/lib/games/vellora/help \
        /usr/share/games/vellora/data/graphics.bmp /usr/share/games/vellora/data/wall8.bmp \
        /usr/share/games/vellora/data/stop1.wav /usr/share/games/vellora/help/help.html \
        /usr/share/games/vellora/help/help-en.html /usr/share/man/ja/man6/vellora.6.gz \
        /usr/share/man/ja/man6/vellora-sim.6.gz \
        /usr/share/applications/org.vellora.Vellora.desktop \
        /usr/share/icons/hicolor/256x256/apps/org.vellora.Vellora.png \
        /usr/share/metainfo/org.vellora.Vellora.metainfo.xml \
        /usr/share/man/man6/vellora.6.gz /usr/share/man/man6/vellora-sim.6.gz \
        /usr/share/doc/vellora/copyright /usr/share/doc/vellora/changelog.Debian.gz; do
        grep -qx "$f" "$work/contents" || fail "the package lacks $f"
    done
    grep -iE '\.ini$|-graph\.bmp$|-history\.bmp$' "$work/contents" && fail "the package holds player data"

    # The links lead where the program looks, and what the package ships validates and names this version.
    local root="$work/root"
    dpkg-deb -x "$deb" "$root"
    [ "$(readlink -f "$root/usr/games/vellora")" = "$root/usr/lib/games/vellora/vellora" ] ||
        fail "/usr/games/vellora does not lead to the program folder"
    for f in data help; do
        [ "$(readlink -f "$root/usr/lib/games/vellora/$f")" = "$root/usr/share/games/vellora/$f" ] ||
            fail "the program folder's $f does not lead to /usr/share/games/vellora/$f"
    done
    desktop-file-validate "$root/usr/share/applications/org.vellora.Vellora.desktop" || fail "desktop-file-validate"
    appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
    local metainfo="$root/usr/share/metainfo/org.vellora.Vellora.metainfo.xml"
    # Pedantic validation admits only what is known and accepted: the component ID keeps its capital
    # (desktop entry, icon and the toolkit's application ID share it), and this AppStream (0.16) predates
    # the <developer> element that replaced <developer_name>.
    appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate --pedantic: $(cat "$work/appstream.log")"
    grep -E '^[EWIP]: ' "$work/appstream.log" |
        grep -v -e ' cid-contains-uppercase-letter org\.vellora\.Vellora$' -e ' unknown-tag developer$' &&
        fail "appstreamcli validate --pedantic: $(cat "$work/appstream.log")"
    grep -q "<release version=\"${version%-*}\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
        fail "the metainfo has no release ${version%-*} with a date"
    # Addresses are named only when the build was given them: a homepage in both places or in neither.
    if [ -n "$(field Homepage)" ]; then
        grep -q "<url type=\"homepage\">$(field Homepage)</url>" "$metainfo" || fail "the metainfo names another homepage"
        grep -q '<image type="source" width="[1-9][0-9]*" height="[1-9][0-9]*">https://' "$metainfo" ||
            fail "the metainfo names no screenshot with its size"
    else
        grep -q -e '<url' -e '<screenshot' "$metainfo" && fail "the metainfo names addresses the package does not have"
    fi
    for page in vellora vellora-sim; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man --warnings $page.6: $warnings"
        zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "Vellora ${version%-*}" || fail "$page.6 does not name ${version%-*}"
    done
    grep -q "<footer><p>Vellora ${version%-*}</p></footer>" "$root/usr/share/games/vellora/help/help.html" ||
        fail "the help page's footer does not name ${version%-*}"
    local doc="$root/usr/share/doc/vellora"
    zcat "$doc/changelog.Debian.gz" >"$work/changelog"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
        fail "the changelog's newest entry is not $version"
    head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: GPL-3.0-or-later' "$doc/copyright" || fail "the copyright file does not name GPL-3.0-or-later"

    cp "$deb" "$out/"
}

run_lintian() {
    command -v lintian >/dev/null || skip "lintian is not installed"
    the_package "$1"
    # Errors and warnings fail; information and pedantic notes are shown for the reader.
    lintian --fail-on error,warning --display-info --pedantic "$deb" || fail "lintian reports errors or warnings"
}

install_and_run() {
    local version=$2
    the_package "$1"
    # Installing needs root, dpkg, the dependencies already present (the test installs nothing else) and no
    # vellora package of the system's own.
    [ "$(id -u)" -eq 0 ] || skip "installing needs root"
    command -v dpkg >/dev/null && command -v dpkg-checkbuilddeps >/dev/null || skip "no dpkg"
    dpkg-query -W -f='${Status}' vellora 2>/dev/null | grep -q installed && skip "a vellora package is installed already"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    printf 'Source: vellora-test\n\nPackage: vellora-test\nArchitecture: any\n' >"$work/control"
    dpkg-checkbuilddeps -d "$depends" "$work/control" >/dev/null 2>&1 || skip "dependencies missing: $depends"

    installed=yes
    dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
    dpkg -L vellora | sort >"$work/owned"
    [ "$(/usr/games/vellora --version)" = "vellora $version" ] || fail "installed vellora --version"
    [ "$(/usr/games/vellora-sim --version)" = "vellora-sim $version" ] || fail "installed vellora-sim --version"
    /usr/games/vellora-sim sheet --setting 6 >/dev/null || fail "installed vellora-sim sheet --setting 6"
    man -w vellora >/dev/null 2>&1 || fail "man does not find vellora(6)"

    # One visit to the menu and out, with the players' data in a scratch folder, then one without --data:
    # the data goes to the (scratch) home folder, even for root, and never into the program's folders.
    local data="$work/players"
    mkdir -p "$work/home"
    # In Japanese: the round trip finds the windows by their Japanese titles.
    round_trip() {
        HOME="$work/home" SDL_AUDIODRIVER=dummy LANGUAGE=ja \
            xvfb-run -a -s "-screen 0 1024x768x24 -noreset" env -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
            bash "$0" --menu-round-trip "$1" "$work/game.log"
    }
    round_trip "$data" || fail "the installed game's round trip to the menu with --data failed"
    [ -f "$data/vellora.ini" ] || fail "the game did not keep its settings file in --data"
    [ -z "$(find "$work/home" -type f -print -quit)" ] || fail "with --data the game wrote into the home folder"
    round_trip "" || fail "the installed game's round trip to the menu failed"
    [ -f "$work/home/.local/share/vellora/data/vellora.ini" ] ||
        fail "the installed game did not keep its settings file in ~/.local/share/vellora/data"
    local folder
    for folder in /usr/lib/games/vellora /usr/share/games/vellora; do
        [ -z "$(find "$folder" -newer "$work/owned" -print -quit)" ] || fail "the game wrote into $folder"
        find "$folder" | sort | comm -23 - "$work/owned" | grep . && fail "files in $folder not from the package"
    done

    dpkg --purge vellora >"$work/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$work/dpkg.log")"
    installed=""
    dpkg-query -W vellora >/dev/null 2>&1 && fail "the package is still known to dpkg after the purge"
    for f in /usr/lib/games/vellora /usr/share/games/vellora /usr/games/vellora /usr/games/vellora-sim; do
        [ ! -e "$f" ] || fail "$f is left after the purge"
    done
    [ -f "$data/vellora.ini" ] && [ -f "$work/home/.local/share/vellora/data/vellora.ini" ] ||
        fail "the purge removed the players' data"
    echo "package_test: installed, run and purged"
}

case "${1:-}" in
build) build_and_check "$2" "$3" "$4" ;;
lintian) run_lintian "$2" ;;
install) install_and_run "$2" "$3" ;;
*) fail "usage: package_test.sh build|lintian|install ..." ;;
esac
