#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The cabinet window's pixels on a real X server (Xvfb), compared exactly with the approved pictures in
# tests/e2e/approved: at rest, with the popup menu open, after a win and during a BIG.
#   cabinet_screenshots_e2e.sh <folder holding vellora, data/ and help/> <artefact folder> [--approve]
# The pictures taken go to <artefact folder>/screenshots, with a difference picture for each one that does not
# match. With --approve the pictures taken replace the approved ones instead (look at them before committing).
#
# The run is the same every time: the lottery is seeded with a fixed number (VELLORA_TEST_SEED), and auto play
# stops the reels in frames it counts itself, so the games, their stops and their payouts never depend on the
# machine's speed. Auto play is switched off with A while the chosen game pays out: the cabinet then stands
# still after that game, and only the lamps blink. A picture is taken again and again until it matches the
# approved one (every lamp in the phase it was approved in), for up to a minute.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

# The seed, and the credits the title shows on the way to the chosen games (found by playing the seed once):
# the first game bets down to 997 and pays 10; the fifth lines up a BIG; the seventh, a BIG general game,
# pays 15 from 1019, and its fourth coin takes the credit past every earlier one. Auto play is switched off
# early in the payout, so that A lands well before its end.
seed=187
win_credits=("-le 997" "-ge 998")
big_credits=("-ge 1023")

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    mode=${3:-compare}
    # A registered player with 1000 coins, the shortest frame wait, the assist off and sound off.
    register_test_player 1000 8 0
    mkdir -p "$work/cache"
    export XDG_CACHE_HOME="$work/cache"
    # The popup menu's text: one font, drawn one way, at one resolution, in the toolkit's own style, whatever
    # the machine's font settings and desktop.
    export FONTCONFIG_FILE="$here/screenshot_fonts.conf" QT_FONT_DPI=96 QT_STYLE_OVERRIDE=Fusion
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    run_inside_x_server "$0" "$work" "$artefacts" "$mode"
    exit $?
fi

work=$2
artefacts=$3
mode=$4
shots="$artefacts/screenshots"
mkdir -p "$shots"
approved_folder="$here/approved"
log="$artefacts/screenshots-vellora.log"
e2e_name=cabinet_screenshots_e2e
failure_shot="$artefacts/screenshots-failure.png"

visible_windows() { xdotool search --onlyvisible --pid "$pid" "" 2>/dev/null | sort; }

VELLORA_TEST_SEED=$seed "$work/vellora" >"$log" 2>&1 &
pid=$!

start_visit_from_menu 1000
# The pointer stays off the cabinet, except to open the popup menu.
xdotool mousemove 0 0

# Takes the screen's rectangle "WxH+X+Y" into $2.
grab() { import -window root -crop "$1" +repage "$2"; }

# The cabinet window's rectangle, or the smallest one that holds it and the window $1 (the popup menu).
rectangle() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$cabinet" | sed 's/^/c_/')"
    x=$c_X y=$c_Y w=$c_WIDTH h=$c_HEIGHT
    if [ -n "${1:-}" ]; then
        eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/p_/')"
        local right=$((x + w > p_X + p_WIDTH ? x + w : p_X + p_WIDTH))
        local bottom=$((y + h > p_Y + p_HEIGHT ? y + h : p_Y + p_HEIGHT))
        x=$((x < p_X ? x : p_X)) y=$((y < p_Y ? y : p_Y))
        w=$((right - x)) h=$((bottom - y))
    fi
    echo "${w}x${h}+${x}+${y}"
}

# Pictures the scene $1 (with the popup menu $2, if given) until it matches its approved picture; on a
# mismatch after a minute, leaves the closest picture and its difference picture and fails. With --approve,
# approves a picture seen several times (a lamp phase of the still cabinet, not a moment in between).
picture_scene() {
    local name=$1 area approved="$approved_folder/$1.png" shot="$shots/$1.png" try="$shots/$1.try.png"
    local best="" differing
    area=$(rectangle "${2:-}")
    if [ "$mode" = --approve ]; then
        # Thirty pictures show every phase of the blinking lamps several times; of the pictures seen three times
        # or more, the one with the smallest checksum is approved, so that approving again gives the same file.
        local -A seen=()
        local sum chosen=""
        for n in $(seq 30); do
            grab "$area" "$shots/$1.$n.png"
            sum=$(identify -format '%#' "$shots/$1.$n.png")
            seen[$sum]="${seen[$sum]:-} $n"
        done
        for sum in "${!seen[@]}"; do
            read -ra takes <<<"${seen[$sum]}"
            [ "${#takes[@]}" -ge 3 ] && { [ -z "$chosen" ] || [[ $sum < $chosen ]]; } && chosen=$sum
        done
        [ -n "$chosen" ] || fail "the $name scene never stood still"
        read -ra takes <<<"${seen[$chosen]}"
        mkdir -p "$approved_folder"
        # Without the time stamps of the file: the same pixels give the same bytes.
        convert "$shots/$1.${takes[0]}.png" -strip "$approved"
        cp "$approved" "$shot"
        rm -f "$shots/$1".[0-9]*.png
        echo "$e2e_name: approved $approved"
        return 0
    fi
    [ -f "$approved" ] || fail "no approved picture $approved (run with --approve)"
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        grab "$area" "$try"
        differing=$(compare -metric AE "$approved" "$try" null: 2>&1 || true)
        case "$differing" in
            0)
                mv "$try" "$shot"
                return 0
                ;;
            *[!0-9]* | "") ;;  # a different size: the report below says so
            *)
                if [ -z "$best" ] || [ "$differing" -lt "$best" ]; then
                    best=$differing
                    cp "$try" "$shot"
                fi
                ;;
        esac
    done
    [ -f "$shot" ] || mv "$try" "$shot"
    rm -f "$try"
    fail "the $name scene does not match its approved picture: $(bash "$here/compare_pictures.sh" "$approved" \
        "$shot" "$shots/$name-difference.png")"
}

# Switches auto play off once the title's credit has met each of the conditions $@ in turn ("-ge 998").
stop_auto_play_at() {
    local condition
    for condition in "$@"; do
        wait_for '[ "$(credit_of "$cabinet")" '"$condition"' ]' 1200 ||
            fail "auto play did not bring the credit to $condition: $(xdotool getwindowname "$cabinet")"
    done
    xdotool key a
}

picture_scene rest

# The popup menu on the right button, over the cabinet at rest.
before=$(visible_windows)
xdotool mousemove --window "$cabinet" 60 60 click 3
wait_for '[ -n "$(comm -13 <(echo "$before") <(visible_windows))" ]' || fail "the popup menu did not open"
popup=$(comm -13 <(echo "$before") <(visible_windows) | tail -1)
picture_scene popup "$popup"
xdotool key Escape
wait_for '[ "$(visible_windows)" = "$before" ]' || fail "the popup menu did not close"
xdotool mousemove 0 0

xdotool key a
stop_auto_play_at "${win_credits[@]}"
picture_scene win

xdotool key a
stop_auto_play_at "${big_credits[@]}"
picture_scene big

# Leave the visit and quit: the program must end with status 0.
xdotool key Escape
answer_yes "end question"
wait_window "メニュー" >/dev/null || fail "the menu did not come back"
quit_from_menu
echo "$e2e_name: passed"
