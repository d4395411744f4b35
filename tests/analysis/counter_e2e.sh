#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The data counter in the real program on a real X server (Xvfb), driven by xdotool: C opens it on the
# cabinet window's side (the window grows, the cabinet keeps its place, no other window appears, the keys
# stay), it counts auto play, full screen hides it and the window mode brings it back with the window at its
# place, it goes with the cabinet window at the visit's end, and its open state comes back in the next run
# from the program's own preferences, while the players' settings file holds only its own keys. A
# screenshot of the counter beside the cabinet goes to the artefact folder.
#   counter_e2e.sh <folder holding vellora, data/ and help/> <artefact folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    # A registered player at the fastest speed, so that auto play brings bonuses within seconds.
    register_test_player 20000
    run_inside_x_server "$0" "$work" "$artefacts"
    exit $?
fi

work=$2
artefacts=$3
prefs="$XDG_CONFIG_HOME/vellora/vellora.conf"
ini="$work/data/vellora.ini"

e2e_name=counter_e2e
failure_shot="$artefacts/counter-failure.png"

# x y width height of a window.
geometry() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}
readonly kCounterWidth=256
# The counter shows as the cabinet window's right part: the window is wider than the cabinet by its width.
counter_shown() {
    local id
    id=$(window_of "枚")
    [ -n "$id" ] && [ "$(geometry "$id" | cut -d' ' -f3)" = $((485 + kCounterWidth)) ]
}

start_program() {
    "$work/vellora" >>"$artefacts/counter-vellora.log" 2>&1 &
    pid=$!
    wait_for '[ -n "$(window_of "メニュー")" ]' || fail "the menu window did not appear"
    xdotool windowfocus --sync "$(window_of "メニュー")"
    sleep 0.5
    xdotool key space
    wait_for '[ -n "$(window_of "枚")" ]' || fail "the cabinet did not open"
    cabinet=$(window_of "枚")
    xdotool windowfocus --sync "$cabinet" || true
    sleep 0.5
}

# Leaves the visit, runs the check $1 with the menu back, and quits.
quit_program() {
    xdotool key Escape
    answer_yes "end question"
    wait_for '[ -n "$(window_of "メニュー")" ]' || fail "the menu did not come back"
    sleep 0.5
    $1
    quit_from_menu
}

# --- First run: open, count, full screen and back, move, keep after the visit.
start_program
counter_shown && fail "the counter is open before anyone asked for it"
read -r bx by _ _ <<<"$(geometry "$cabinet")"
xdotool key c
wait_for counter_shown || fail "C did not open the data counter"
read -r x y w h <<<"$(geometry "$cabinet")"
[ "$x $y $h" = "$bx $by 467" ] || fail "the cabinet moved or changed its height with the counter: $x $y $w $h"
[ -z "$(window_of "データカウンター")" ] || fail "the counter opened a window of its own"

# The keys still reach the cabinet: the focus stayed with it, and A starts auto play, which the coin count
# in the cabinet's title shows game by game.
[ "$(xdotool getwindowfocus)" = "$cabinet" ] || fail "opening the counter took the keyboard focus"
title() { xdotool getwindowname "$cabinet" 2>/dev/null || true; }
playing() {
    local before
    before=$(title)
    wait_for '[ "$(title)" != "$before" ]' 100
}
xdotool key a
playing || fail "A did not start auto play: the title stays \"$(title)\""
sleep 12
playing || fail "auto play stopped by itself: the title stays \"$(title)\""
import -window root "$artefacts/counter.png"

# Full screen and back: the window returns where it was (moved first, as a player's drag would).
xdotool windowmove "$cabinet" 8 40
wait_for '[ "$(geometry "$cabinet" | cut -d" " -f1,2)" = "8 40" ]' || fail "the cabinet did not move to 8 40"
xdotool key f
wait_for '! counter_shown' || fail "the counter stayed on show in full screen"
xdotool key f
wait_for counter_shown || fail "the counter did not come back with the window mode"
cabinet=$(window_of "枚")
wait_for '[ "$(geometry "$cabinet" | cut -d" " -f1,2)" = "8 40" ]' ||
    fail "full screen and back put the cabinet at $(geometry "$cabinet"), not at 8 40"
xdotool windowfocus --sync "$cabinet" || true
xdotool key a
sleep 1

# After the visit the counter goes with the cabinet window, and no window of its own is left behind.
check_gone() {
    [ -z "$(window_of "枚")" ] && [ -z "$(window_of "データカウンター")" ] ||
        fail "a cabinet or counter window stayed on show with the menu"
}
quit_program check_gone

grep -q '^Open=true' "$prefs" || fail "the preferences do not keep the open counter: $(cat "$prefs" 2>&1)"
cp "$prefs" "$artefacts/counter-preferences.conf"

# The players' settings file: only the twenty keys of a player section, and nothing of the counter.
keys=$(tr -d '\r' <"$ini" | grep -v '^\[' | grep -v '^$' | cut -d= -f1 | sort -u | tr '\n' ' ')
want="Assist Big Coin Dot Hln Lank Name Okl Play Reg Round Set Skip Sound Speed Style Total Window Xps Yps "
[ "$keys" = "$want" ] || fail "the settings file holds other keys: $keys"
grep -qi 'counter\|position' "$work"/data/* && fail "a data file mentions the counter"
games=$(tr -d '\r' <"$ini" | awk '/^\[/{s=$0} s=="[M1]"' | sed -n 's/^Total=//p')
[ "$games" -gt 10 ] || fail "auto play did not play: Total=$games"

# --- Second run: the counter comes back when the visit starts; C closes it for good.
start_program
wait_for counter_shown || fail "the open counter did not come back in the next run"
xdotool key c
wait_for '! counter_shown' || fail "C did not close the counter"
quit_program true
grep -q '^Open=false' "$prefs" || fail "the preferences do not keep the closed counter: $(cat "$prefs")"
echo "counter_e2e: passed"
