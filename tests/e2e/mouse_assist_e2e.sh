#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The mouse on the cabinet on a real X server (Xvfb): the stop-order assist moves the pointer from the lever
# to the left, middle and right stop buttons and back to the lever; a stop out of order leaves the pointer
# where it is; the S key switches the assist off, leaving the pointer on the lever (and the settings file
# keeps that); the window button
# switches to full screen and, clicked where it shows there, back.
#   mouse_assist_e2e.sh <folder holding vellora, data/ and help/> <artefact folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    # A registered player with the assist on, at the fastest speed.
    register_test_player 1000
    run_inside_x_server "$0" "$work" "$artefacts"
    exit $?
fi

work=$2
artefacts=$3
ini="$work/data/vellora.ini"
e2e_name=mouse_assist_e2e
failure_shot="$artefacts/mouse-assist-failure.png"

"$work/vellora" >"$artefacts/mouse-assist-vellora.log" 2>&1 &
pid=$!
start_visit_from_menu 1000

# The pointer at cabinet point ($1, $2), within 2 s.
pointer_reaches() {
    local want
    want=$(cabinet_point "$cabinet" "$1" "$2")
    wait_for '[ "$(pointer_of)" = "$want" ]' "${3:-20}"
}
# Clicks where the pointer is until it moves away (a stop pressed too early is refused): the assist's
# next control then holds it. At most 5 s.
click_until_moved() {
    local from
    from=$(pointer_of)
    for _ in $(seq 40); do
        xdotool click 1
        sleep 0.12
        [ "$(pointer_of)" != "$from" ] && return 0
    done
    return 1
}
# Clicks the lever until the assist takes the pointer to the left stop (the lever is refused for a moment
# after the last game's evaluation). At most 10 s.
pull_lever() {
    for _ in $(seq 10); do
        xdotool mousemove --window "$cabinet" 32 316 click 1
        pointer_reaches 105 315 10 && return 0
    done
    fail "the lever did not hand the pointer to the left stop: $(pointer_of)"
}

# With the assist: the lever hands the pointer to the left stop, each stop to the next, the last to the lever.
for game in 1 2; do
    pull_lever
    click_until_moved || fail "game $game: the left stop was not taken"
    pointer_reaches 163 315 || fail "game $game: the pointer is not on the middle stop: $(pointer_of)"
    click_until_moved || fail "game $game: the middle stop was not taken"
    pointer_reaches 220 315 || fail "game $game: the pointer is not on the right stop: $(pointer_of)"
    click_until_moved || fail "game $game: the right stop was not taken"
    pointer_reaches 32 306 || fail "game $game: the pointer is not back on the lever: $(pointer_of)"
done
import -window root "$artefacts/mouse-assist.png"

# Out of order (the middle stop first) the assist leaves the pointer where the player put it.
pull_lever
xdotool mousemove --window "$cabinet" 170 322
for _ in $(seq 40); do
    xdotool click 1
    sleep 0.12
done
[ "$(pointer_of)" = "$(cabinet_point "$cabinet" 170 322)" ] ||
    fail "a stop out of order moved the pointer to $(pointer_of)"
stop_reels
sleep 1

# S switches the assist off: the lever start still puts the pointer back on the lever as the lever springs
# back, but the pointer stays there instead of going on to the left stop.
xdotool key s
xdotool mousemove --window "$cabinet" 32 316 click 1
pointer_reaches 32 306 || fail "the lever was not taken: $(pointer_of)"
sleep 1.5
[ "$(pointer_of)" = "$(cabinet_point "$cabinet" 32 306)" ] ||
    fail "with the assist off the pointer left the lever for $(pointer_of)"
stop_reels
sleep 1

# The window button: full screen, then back by a click where the button shows on the full screen
# (the 640 x 480 picture, the cabinet at (78, 6), scaled to 1024 x 768).
cabinet_size() {
    local id
    id=$(window_of "枚")
    [ -n "$id" ] && xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: *//p'
}
xdotool mousemove --window "$cabinet" 285 316 click 1
wait_for '[ "$(cabinet_size)" = 1024x768 ]' || fail "the window button did not fill the screen: $(cabinet_size)"
sleep 0.5
import -window root "$artefacts/mouse-assist-full-screen.png"
xdotool mousemove $(((78 + 285) * 8 / 5)) $(((6 + 316) * 8 / 5)) click 1
wait_for '[ "$(cabinet_size)" = 485x467 ]' || fail "the window button did not return to the window: $(cabinet_size)"
cabinet=$(wait_window "枚") || fail "the cabinet window is gone after full screen"

xdotool windowfocus --sync "$cabinet" || true
xdotool key Escape
answer_yes "end question"
wait_window "メニュー" >/dev/null || fail "the menu did not come back"
quit_from_menu
[ "$(key_of Assist)" = 0 ] || fail "the settings file does not keep the assist off: Assist=$(key_of Assist)"
[ "$(key_of Total)" = 4 ] || fail "four games were not played: Total=$(key_of Total)"
[ "$(key_of Window)" = 1 ] || fail "the player does not end in window mode: Window=$(key_of Window)"
echo "mouse_assist_e2e: passed"
