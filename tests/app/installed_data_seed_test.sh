#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# An installed copy (the package's layout, installed into a scratch folder) keeps the players' data in
# $XDG_DATA_HOME/vellora/data, or ~/.local/share/vellora/data without it. On its first start there it brings
# over the records found in the installed data folder (the settings file and the slots' pictures, the
# pictures byte for byte) and changes nothing of the installation; later starts keep the player's own data.
# The program runs offscreen, started through the launcher in the games folder, and is ended by SIGTERM.
#   installed_data_seed_test.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "installed_data_seed_test: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/vellora-test >/dev/null
root="$scratch/root/opt/vellora-test"
launcher="$root/games/vellora"
installed="$root/share/games/vellora/data"
[ -x "$launcher" ] || fail "no launcher in the games folder"

# Records left in the installed data folder, as a copy that was used in place before would leave them.
printf '[M1]\r\nSet=1\r\nName=Seeded\r\nCoin=4321\r\nRound=2\r\n' >"$installed/vellora.ini"
cp "$installed/wall8.bmp" "$installed/1-Graph.bmp"
cp "$installed/graphics.bmp" "$installed/3-History.bmp"
cp -r "$installed" "$scratch/before"

# The value of key $2 in slot 1 of the settings file $1.
key_of() { tr -d '\r' <"$1" | awk -v k="$2" -F= '/^\[/{s=$0} s=="[M1]" && $1==k {print $2}'; }

# Runs the installed program until it serves raise requests (its socket in $TMPDIR: by then it has opened its
# history in the data folder $1 and handles SIGTERM), then ends it.
run_installed() {
    local data=$1 log="$scratch/vellora.log" status=0 tmp
    shift
    tmp=$(mktemp -d "$scratch/tmp.XXXXXX")
    env "$@" TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$scratch" \
        "$launcher" >"$log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do
        compgen -G "$tmp/vellora-*" >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    compgen -G "$tmp/vellora-*" >/dev/null || fail "the program never served raise requests: $(cat "$log")"
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$log")"
    [ -f "$data/history.sqlite" ] || fail "the program did not keep its data in $data: $(cat "$log")"
}

# $1 names the case; the rest are the environment of the run; $data is where the data must go.
check_seeded() {
    local name=$1
    shift
    run_installed "$data" "$@"
    [ "$(key_of "$data/vellora.ini" Name)" = Seeded ] && [ "$(key_of "$data/vellora.ini" Coin)" = 4321 ] ||
        fail "$name: the settings file was not brought over: $(tr -d '\r' <"$data/vellora.ini" 2>/dev/null | head -5)"
    for f in 1-Graph.bmp 3-History.bmp; do
        cmp -s "$installed/$f" "$data/$f" || fail "$name: $f was not brought over byte for byte"
    done
    diff -r "$installed" "$scratch/before" >/dev/null || fail "$name: the installed data changed"

    # The next start keeps what the player has now.
    sed -i 's/^Coin=4321/Coin=777/' "$data/vellora.ini"
    run_installed "$data" "$@"
    [ "$(key_of "$data/vellora.ini" Coin)" = 777 ] || fail "$name: the second start brought the records over again"
}

data="$scratch/xdg/vellora/data"
check_seeded "XDG_DATA_HOME" HOME="$scratch/home1" XDG_DATA_HOME="$scratch/xdg" XDG_CONFIG_HOME="$scratch/config1"
data="$scratch/home2/.local/share/vellora/data"
check_seeded "no XDG_DATA_HOME" -u XDG_DATA_HOME HOME="$scratch/home2" XDG_CONFIG_HOME="$scratch/config2"
echo "installed_data_seed_test: passed"
