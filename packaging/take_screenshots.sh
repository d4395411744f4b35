#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the software centre's screenshots from the real program on a virtual X server: the menu with a
# registered player, and the cabinet after a game. The player data goes to a scratch folder (--data).
#   take_screenshots.sh <vellora> <output folder>   writes menu.png and cabinet.png
set -euo pipefail

if [ "${1:-}" != "--inner" ]; then
    vellora=$(readlink -f "$1")
    mkdir -p "$2"
    out=$(cd "$2" && pwd)
    unset QT_QPA_PLATFORM
    export SDL_AUDIODRIVER=dummy
    exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" --inner "$vellora" "$out"
fi

vellora=$2
out=$3
data=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$data"
}
trap cleanup EXIT
fail() {
    echo "take_screenshots: $*" >&2
    exit 1
}

# Waits up to 20 s for a visible window of the program whose name matches $1; prints its id.
wait_window() {
    for _ in $(seq 200); do
        local id
        id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

"$vellora" --data "$data" >"$data/log" 2>&1 &
pid=$!
menu=$(wait_window "メニュー") || fail "the menu window did not appear: $(cat "$data/log")"
xdotool windowfocus --sync "$menu"
sleep 0.5
for _ in $(seq 10); do xdotool key BackSpace; done
xdotool type --delay 40 "Player"
xdotool key Return
sleep 0.5
import -window "$menu" "$out/menu.png"

xdotool key space
cabinet=$(wait_window "枚") || fail "the cabinet did not open"
xdotool windowfocus --sync "$cabinet" || true
sleep 1
xdotool key space
sleep 0.8
# A stop key that comes too early is refused; pressing each a few times halts all three reels.
xdotool key --delay 120 b n m b n m b n m b n m b n m b n m b n m b n m
sleep 1.5
import -window "$cabinet" "$out/cabinet.png"
