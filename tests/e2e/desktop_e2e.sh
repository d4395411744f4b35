#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# End-to-end run of the desktop program on a real X server (Xvfb): register a player with the keyboard,
# play two games with Space and B, N, M and a third with the mouse (each lever needs the game before it
# evaluated), switch to full screen and back, open the popup menu, leave with Esc and Yes, quit from the menu,
# and check that the settings file holds the visit. Screenshots go to the artefact folder.
#   desktop_e2e.sh <folder holding vellora, data/ and help/> <artefact folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    run_inside_x_server "$0" "$work" "$artefacts"
    exit $?
fi

work=$2
artefacts=$3
log="$artefacts/vellora.log"
e2e_name=desktop_e2e
failure_shot="$artefacts/failure.png"
ini="$work/data/vellora.ini"

visible_windows() { xdotool search --onlyvisible --pid "$pid" "" 2>/dev/null | wc -l; }

"$work/vellora" >"$log" 2>&1 &
pid=$!

menu=$(wait_window "メニュー") || fail "the menu window did not appear"
# The server has given the menu the focus when windowfocus returns, and the keys below reach the program after
# that change: they go to the menu's name field.
xdotool windowfocus --sync "$menu"
xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 "Tester"
xdotool key Return
# For the artefact picture only: the name is not saved before the visit, and nothing else shows that the
# list has been drawn again with it. The keys that follow are served after Return in any case.
sleep 0.5
import -window root "$artefacts/menu.png"

xdotool key space
cabinet=$(wait_window "枚") || fail "the cabinet did not open after Space"
xdotool windowfocus --sync "$cabinet" || true
wait_for '[ "$(credit_of "$cabinet")" = 1000 ]' ||
    fail "the credit at the start is not 1000: $(xdotool getwindowname "$cabinet")"
# The lever at rest shows its ready picture, and shows it again once each game has been evaluated.
ready=$(ready_lever_sum "$work/data/graphics.bmp")
wait_lever_ready "$cabinet" "$ready" || fail "the lever does not show its ready picture at rest"

xdotool key space
wait_for '[ "$(credit_of "$cabinet")" = 997 ]' ||
    fail "the lever did not take three coins: $(xdotool getwindowname "$cabinet")"
wait_lever_pulled "$cabinet" "$ready" || fail "the lever did not leave its rest picture in the first game"
import -window root "$artefacts/cabinet.png"
stop_reels_until_evaluated "$cabinet" "$ready" || fail "the first game did not end with B, N and M"
# The second lever is accepted only once the first game has been evaluated; the settings file's Total
# (games started) shows it at the end.
# Space is pressed for several seconds: only the second game can start, since no stop key is pressed meanwhile.
for _ in $(seq 20); do
    xdotool key space
    sleep 0.3
done
wait_lever_pulled "$cabinet" "$ready" || fail "Space did not start the second game"
stop_reels_until_evaluated "$cabinet" "$ready" || fail "the second game did not end with B, N and M"
import -window root "$artefacts/cabinet-second-game.png"

# A third game with the mouse: the lever, then the three stop buttons (cabinet coordinates).
click_at() { xdotool mousemove --window "$cabinet" "$1" "$2" click 1; }
for _ in $(seq 20); do
    click_at 32 316
    sleep 0.3
done
wait_lever_pulled "$cabinet" "$ready" || fail "the lever click did not start the third game"
for _ in $(seq 60); do
    for x in 105 163 220; do
        click_at "$x" 315
        sleep 0.12
    done
    [ "$(area_sum "$cabinet" "$lever_area")" = "$ready" ] && break
done
[ "$(area_sum "$cabinet" "$lever_area")" = "$ready" ] || fail "the third game did not end with the stop buttons"

# F switches to full screen (the cabinet covers the screen) and back to the 485 x 467 window. The toolkit
# may give the window a new native window on the way, so it is looked up afresh each time.
cabinet_size() {
    local id
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "枚" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: *//p'
}
xdotool key f
wait_for '[ "$(cabinet_size)" = 1024x768 ]' || fail "F did not fill the screen: $(cabinet_size)"
# For the artefact picture only: nothing outside the window shows that the scaled cabinet has been painted.
sleep 0.5
import -window root "$artefacts/full-screen.png"
xdotool key f
wait_for '[ "$(cabinet_size)" = 485x467 ]' || fail "F did not return to the window: $(cabinet_size)"
cabinet=$(wait_window "枚") || fail "the cabinet window is gone after full screen"
xdotool windowfocus --sync "$cabinet" || true

# The popup menu opens on the right button.
windows_before=$(visible_windows)
xdotool mousemove --window "$cabinet" 420 20 click 3
wait_for '[ "$(visible_windows)" -gt "$windows_before" ]' || fail "the popup menu did not open"
# For the artefact picture only: nothing outside the menu shows that its items have been painted.
sleep 0.3
import -window root "$artefacts/popup.png"
xdotool key Escape
wait_for '[ "$(visible_windows)" -eq "$windows_before" ]' || fail "Esc did not close the popup menu"

# Esc asks to go back to the menu; Yes (the default button) does.
xdotool windowfocus --sync "$cabinet" || true
xdotool key Escape
answer_yes "end question"
menu=$(wait_window "メニュー") || fail "the menu did not come back"

# Esc in the menu asks to quit; Yes ends the program, which saves every record.
quit_from_menu

[ -f "$ini" ] || fail "no settings file was written"
cp "$ini" "$artefacts/vellora.ini"
[ "$(key_of Name)" = Tester ] || fail "slot 1 does not hold the name: $(key_of Name)"
[ "$(key_of Round)" = 1 ] || fail "slot 1 does not count the visit: Round=$(key_of Round)"
[ "$(key_of Set)" = 1 ] || fail "slot 1 is not registered: Set=$(key_of Set)"
[ "$(key_of Total)" = 3 ] ||
    fail "three games were not played (each lever needs the game before it evaluated): Total=$(key_of Total)"
echo "desktop_e2e: passed"
