#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# End-to-end run of the desktop program on a real Wayland compositor: sway with wlroots' headless back end
# and the pixman renderer, keys sent by wtype and the pointer by our virtual pointer (the compositor has no
# input devices). A player
# registers and starts; C opens the data counter on the cabinet's side (the window grows, no other window
# appears, the keys stay with the cabinet); F goes to full screen and back; a drag on the cabinet's
# background moves the window; with the stop-order assist on, clicks on the reels stop all three; Esc and
# Yes go back to the menu, Esc and Yes quit. Then the program has ended by itself, the settings file holds
# the visit, the app id is the desktop entry's, and nothing was printed about what Wayland cannot do.
# Screenshots go to the artefact folder.
#   wayland_e2e.sh <folder holding vellora, data/ and help/> <artefact folder> <virtual_pointer program>
# Sway refuses to run as root: run as root, the test runs as the unprivileged user nobody. Exits 77 (a skip)
# when sway, wtype or jq is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

readonly kAppId=org.vellora.Vellora

if [ "${1:-}" != "--inner" ]; then
    for tool in sway swaymsg wtype jq; do
        command -v "$tool" >/dev/null || { echo "wayland_e2e: $tool is not installed (scripts/install-deps)"; exit 77; }
    done
    copy_program_to_scratch "$1" "$2"
    cp "$3" "$work/virtual_pointer"
    mkdir -p "$work/home" "$work/runtime" "$work/artefacts"
    chmod 700 "$work/runtime"
    cp "$0" "$work/wayland_e2e.sh"
    cp "$(dirname "$0")/x_session.sh" "$work/x_session.sh"
    # The sanitizers' suppression file, where the unprivileged user can read it.
    lsan=${LSAN_OPTIONS:-}
    if [[ "$lsan" =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
        cp "${BASH_REMATCH[1]}" "$work/leaks.supp"
        lsan=${lsan/${BASH_REMATCH[1]}/$work/leaks.supp}
    fi
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$work"
        chown -R nobody:nogroup "$work"
        as_user=(runuser -u nobody --)
    fi
    status=0
    "${as_user[@]}" env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/home/.config" LANG=C.UTF-8 LANGUAGE="${LANGUAGE:-}" SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="$lsan" \
        bash "$work/wayland_e2e.sh" --inner "$work" || status=$?
    cp -r "$work/artefacts/." "$artefacts/" 2>/dev/null || true
    exit $status
fi

work=$2
artefacts=$work/artefacts
log="$artefacts/wayland-vellora.log"
cd "$work"

fail() {
    echo "wayland_e2e: $*" >&2
    grim "$artefacts/wayland-failure.png" 2>/dev/null || true
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -f "$log" ] && sed 's/^/  vellora: /' "$log" >&2
    exit 1
}

cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x768 position 0 0
xwayland disable
default_border none
default_floating_border none
focus_follows_mouse no
CONF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$artefacts/sway.log" 2>&1 &
sway_pid=$!
trap 'kill "$sway_pid" 2>/dev/null || true' EXIT
wait_for '[ -n "$(ls "$XDG_RUNTIME_DIR" | grep -E "^wayland-[0-9]+$")" ] && ls "$XDG_RUNTIME_DIR"/sway-ipc.* >/dev/null 2>&1' ||
    { cat "$artefacts/sway.log" >&2; fail "sway did not start"; }
WAYLAND_DISPLAY=$(ls "$XDG_RUNTIME_DIR" | grep -E '^wayland-[0-9]+$' | head -1)
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.* | head -1)
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY

# The pointer: one virtual pointer for the whole run, fed command lines through a pipe.
mkfifo "$work/pointer"
"$work/virtual_pointer" 1024 768 <"$work/pointer" 2>"$artefacts/pointer.log" &
exec 3>"$work/pointer"

# The program's visible windows: "x y width height name" of the client area, one line each.
windows() {
    swaymsg -t get_tree 2>/dev/null | jq -r --arg app "$kAppId" '.. | objects | select(.app_id? == $app and .visible == true)
        | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.name)"'
}
window_named() { windows | grep -F -- "$1" | tail -1 || true; }
other_app_windows() {
    swaymsg -t get_tree 2>/dev/null |
        jq -r --arg app "$kAppId" '.. | objects | select(.pid? != null and .app_id? != $app) | .app_id // .name'
}
credit() { window_named "枚" | sed -n 's/.*(\([0-9]*\)枚).*/\1/p'; }
geometry() { window_named "枚" | cut -d' ' -f1-4; }
# Keys through the virtual keyboard; the pause first, or the compositor may drop the first key.
keys() { wtype -s 150 "$@"; }
pointer() {
    echo "$*" >&3
    sleep 0.05
}
# A left click at cabinet coordinates (x, y).
click_cabinet() {
    local bx by _
    read -r bx by _ <<<"$(geometry)"
    pointer abs $((bx + $1)) $((by + $2))
    pointer press
    pointer release
}
stop_reels_by_keys() {
    for _ in $(seq 12); do keys -k b -s 120 -k n -s 120 -k m; sleep 0.1; done
}

"$work/vellora" >"$log" 2>&1 &
pid=$!
games=0

wait_for '[ -n "$(window_named "メニュー")" ]' || fail "the menu window did not appear"
[ -z "$(other_app_windows)" ] || fail "a window has another app id: $(other_app_windows)"
sleep 0.5
keys -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace -k BackSpace
wtype -s 150 -d 60 Tester
keys -k Return
sleep 0.5
keys -k space
wait_for '[ "$(credit)" = 1000 ]' || fail "the cabinet did not open with 1000 coins: $(windows)"
sleep 0.5
read -r _ _ cabinet_width cabinet_height <<<"$(geometry)"
[ "$cabinet_width $cabinet_height" = "485 467" ] || fail "the cabinet is $cabinet_width x $cabinet_height"

# C: the counter joins the cabinet window on its right; no window of its own, and the keys stay.
keys -k c
wait_for '[ "$(geometry | cut -d" " -f3)" -gt 485 ]' || fail "C did not open the data counter: $(windows)"
[ "$(windows | wc -l)" -eq 1 ] || fail "the counter is not part of the cabinet window: $(windows)"
keys -k space
games=$((games + 1))
wait_for '[ "$(credit)" = 997 ]' || fail "the keys did not reach the cabinet after C: $(windows)"
grim "$artefacts/wayland-counter.png" 2>/dev/null || true
stop_reels_by_keys
sleep 2

# F: full screen and back, the counter with the window again, the keys still with the cabinet.
keys -k f
wait_for '[ "$(geometry | cut -d" " -f3,4)" = "1024 768" ]' || fail "F did not fill the screen: $(windows)"
grim "$artefacts/wayland-full-screen.png" 2>/dev/null || true
keys -k f
wait_for '[ "$(geometry | cut -d" " -f3)" -gt 485 ] && [ "$(geometry | cut -d" " -f4)" = 467 ]' ||
    fail "F did not return to the window with its counter: $(windows)"
[ "$(windows | wc -l)" -eq 1 ] || fail "more than one window after full screen: $(windows)"
sleep 0.5
keys -k space
games=$((games + 1))
sleep 1
stop_reels_by_keys
sleep 2

# A drag on the cabinet's bare top moves the window, through the compositor.
read -r x0 y0 _ <<<"$(geometry)"
pointer abs $((x0 + 420)) $((y0 + 20))
sleep 0.2
pointer press
for _ in $(seq 10); do pointer move -6 8; done
pointer release
wait_for '[ "$(geometry | cut -d" " -f1,2)" != "$x0 $y0" ]' ||
    fail "dragging the background did not move the window from $x0 $y0"
read -r x1 y1 _ <<<"$(geometry)"
echo "wayland_e2e: dragged from $x0 $y0 to $x1 $y1"

# G: the compositor keeps the stacking order; the cabinet says so for a few seconds and plays on.
keys -k g
sleep 0.5
grim "$artefacts/wayland-stay-on-top.png" 2>/dev/null || true

# The assist (on for a new player): with the pointer out of the game's reach, clicks on the reels stop the
# reels in order. The lever comes from the keyboard, which leaves the pointer where it is.
sleep 1
keys -k space
games=$((games + 1))
sleep 1
# A click while a reel still slides to its stop is refused, as a stop key would be: click until all halt.
for _ in $(seq 10); do
    click_cabinet 144 197
    sleep 0.35
done
sleep 2
grim "$artefacts/wayland-assist.png" 2>/dev/null || true
# The game ended (all three reels stopped) exactly when the next lever is taken: the settings file's Total
# at the end counts it.
keys -k space
games=$((games + 1))
sleep 1
stop_reels_by_keys
sleep 2

# Esc and Yes (the default button) go back to the menu; Esc and Yes there quit.
keys -k Escape
wait_for '[ -n "$(window_named "確認")" ]' || fail "the end question did not appear: $(windows)"
sleep 0.3
keys -k Return
wait_for '[ -n "$(window_named "メニュー")" ]' || fail "the menu did not come back: $(windows)"
sleep 0.5
keys -k Escape
wait_for '[ -n "$(window_named "確認")" ]' || fail "the quit question did not appear: $(windows)"
sleep 0.3
keys -k Return
wait_for '! kill -0 "$pid" 2>/dev/null' 600 || fail "the program did not end after the quit question"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

grep -q 'qt.qpa.wayland' "$log" && fail "Qt warned about Wayland: $(grep 'qt.qpa.wayland' "$log")"
ini="$work/data/vellora.ini"
[ -f "$ini" ] || fail "no settings file was written"
cp "$ini" "$artefacts/wayland-vellora.ini"
section=$(tr -d '\r' <"$ini" | awk '/^\[/{s=$0} s=="[M1]"')
echo "$section" | grep -qx "Name=Tester" || fail "slot 1 does not hold the name: $section"
echo "$section" | grep -qx "Round=1" || fail "slot 1 does not count the visit: $section"
echo "$section" | grep -qx "Total=$games" ||
    fail "$games games were not played (a key or click was lost, or the assist did not stop all reels): $section"
echo "wayland_e2e: passed"
