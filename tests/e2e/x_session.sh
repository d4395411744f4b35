# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts that drive the desktop program on a virtual X server; sourced, not run.
# Its helpers wait for what can be seen (a window, a title, a process ending) rather than for fixed times.
# The scripts run twice: first outside the X server to lay out a program folder of their own, then inside
# it (`--inner`) to drive the program with xdotool.

# The scripts find the windows by their Japanese titles and boxes: the program runs in Japanese whatever the
# machine's locale (LANGUAGE comes first for it, and needs no generated locale).
export LANGUAGE=ja

# Copies the program, its data and its help page from the build's program folder $1 into $2, so that a test
# never touches the build's player data.
copy_program_folder() {
    mkdir -p "$2/data" "$2/help"
    cp "$1/vellora" "$2/"
    cp "$1"/data/graphics.bmp "$1"/data/wall8.bmp "$1"/data/*.wav "$2/data/"
    cp -r "$1/help/." "$2/help/"
}

# Sets `build` (the folder $1 holding vellora, data/ and help/), `artefacts` (the folder $2, made when
# missing) and `work`, a scratch folder removed at exit that holds a copy of the program folder.
copy_program_to_scratch() {
    build=$(cd "$1" && pwd)
    mkdir -p "$2"
    artefacts=$(cd "$2" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    copy_program_folder "$build" "$work"
}

# Outside the X server: copy_program_to_scratch, and in the scratch folder a home and preferences of its own,
# exported as HOME and XDG_CONFIG_HOME: nothing of the user's (an open data counter, say) changes the run.
prepare_program_copy() {
    copy_program_to_scratch "$1" "$2"
    mkdir -p "$work/home" "$work/config"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
}

# Registers a player in slot 1 of the copy's settings file, at the fastest speed and with sound off: $1
# coins, dot $2 (default 10), assist $3 (default 1).
register_test_player() {
    printf '[M1]\r\nSpeed=0\r\nSkip=48\r\nDot=%s\r\nStyle=0\r\nWindow=1\r\nAssist=%s\r\nSound=0\r\nName=Tester\r\nRound=0\r\nCoin=%s\r\nPlay=0\r\nTotal=0\r\nLank=9\r\nBig=0\r\nReg=0\r\nSet=1\r\nXps=0\r\nYps=88\r\nHln=0\r\nOkl=0\r\n' \
        "${2:-10}" "${3:-1}" "$1" >"$work/data/vellora.ini"
}

# Runs the script $1 again inside a fresh virtual X server of its own with the rest of the arguments after
# `--inner`; returns its status.
run_inside_x_server() {
    local script=$1
    shift
    (
        unset QT_QPA_PLATFORM
        export SDL_AUDIODRIVER=dummy
        bash "$(dirname "${BASH_SOURCE[0]}")/with_x_server.sh" 1024x768x24 bash "$script" --inner "$@"
    )
}

# Waits up to 20 s for a visible window of process $2 (default: $pid) whose name matches $1; prints its id.
wait_window() {
    local id="" of=${2:-$pid}
    for _ in $(seq 200); do
        id=$(xdotool search --all --onlyvisible --pid "$of" --name "$1" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to $2 tenths of a second (default 200) for the shell condition $1 to hold.
wait_for() {
    for _ in $(seq "${2:-200}"); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# --- Inside the X server. The sourcing script sets `e2e_name` (its name in messages) and `failure_shot`
# (where `fail` leaves a screenshot), and keeps the program's process id in `pid`.

# Ends the script with a message and a screenshot, and kills the program; a script with more processes
# to end defines `on_failure`.
fail() {
    echo "$e2e_name: $*" >&2
    import -window root "$failure_shot" 2>/dev/null || true
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    declare -F on_failure >/dev/null && on_failure
    exit 1
}

# The id of the visible window of process $2 (default: $pid) whose name matches $1, or nothing.
window_of() { xdotool search --all --onlyvisible --pid "${2:-$pid}" --name "$1" 2>/dev/null | tail -1 || true; }

# The credit the cabinet window $1 shows in its title ("ヴェローラ (997枚)").
credit_of() { xdotool getwindowname "$1" | sed -n 's/.*(\([0-9]*\)枚).*/\1/p'; }

# The value of key $1 in slot 1 of the settings file $ini.
key_of() { tr -d '\r' <"$ini" | awk -v k="$1" -F= '/^\[/{s=$0} s=="[M1]" && $1==k {print $2}'; }

# Presses B, N, M over and over, $1 rounds (default 16): a stop key that comes too early, or while another
# reel is still sliding, is refused and simply tried again, so the three reels halt whatever the timing.
stop_reels() {
    for _ in $(seq "${1:-16}"); do
        press_stop_keys
    done
}

# One round of B, N, M.
press_stop_keys() {
    for k in b n m; do
        xdotool key "$k"
        sleep 0.12
    done
}

# Waits up to 2 minutes for process $1 to end; its status goes to $status. The bound only tells an ending from
# a program that waits for input: a sanitizer build's exit checks on a busy machine take many seconds.
wait_exit() {
    local process=$1
    wait_for '! kill -0 "$process" 2>/dev/null' 1200 || return 1
    status=0
    wait "$process" || status=$?
}

# Focuses the menu window, starts slot 1's visit with Space and sets `cabinet` to the cabinet window once it
# shows the credit $1 (the program's process id in `pid`).
start_visit_from_menu() {
    local menu expected=$1
    menu=$(wait_window "メニュー") || fail "the menu window did not appear"
    xdotool windowfocus --sync "$menu"
    xdotool key space
    cabinet=$(wait_window "枚") || fail "the cabinet did not open after Space"
    xdotool windowfocus --sync "$cabinet" || true
    wait_for '[ "$(credit_of "$cabinet")" = "$expected" ]' ||
        fail "the credit at the start is not $expected: $(xdotool getwindowname "$cabinet")"
}

# Answers the question box ("確認") that the last key opened with Yes, its default button.
answer_yes() {
    local box
    box=$(wait_window "確認") || fail "the $1 did not appear"
    xdotool windowfocus --sync "$box" || true
    xdotool key Return
}

# Esc in the menu, then Yes: the program must end with status 0.
quit_from_menu() {
    xdotool windowfocus --sync "$(window_of "メニュー")" || true
    xdotool key Escape
    answer_yes "quit question"
    wait_exit "$pid" || fail "the program did not end after the quit question"
    [ "$status" = 0 ] || fail "the program ended with status $status"
}

# A checksum of the pixels in the rectangle "WxH+X+Y" of window $1, in the window's own coordinates.
area_sum() { import -window "$1" -crop "$2" +repage -depth 8 ppm:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# The lever of the cabinet window: one picture of its own, which shows the ready lever at rest and again once
# a game has been evaluated (after its payout), and other pictures while a game runs.
lever_area=38x37+13+297

# The area_sum of the ready lever as the sprite sheet $1 (the program's data/graphics.bmp) holds it: the window
# shows it unscaled.
ready_lever_sum() { convert "$1" -crop 38x37+680+383 +repage -depth 8 ppm:- | md5sum | cut -d' ' -f1; }

# Presses B, N, M round after round until the lever of cabinet $1 shows the ready picture $2 (ready_lever_sum)
# again: the three reels stand and the game has been evaluated. Up to $3 rounds (default 60). The game
# must have started: call it once the lever has left the ready picture.
stop_reels_until_evaluated() {
    for _ in $(seq "${3:-60}"); do
        press_stop_keys
        [ "$(area_sum "$1" "$lever_area")" = "$2" ] && return 0
    done
    return 1
}

# Waits up to $3 tenths of a second (default 200) until the lever of cabinet $1 shows the ready picture $2.
wait_lever_ready() {
    local lever_window=$1 lever_ready=$2
    wait_for '[ "$(area_sum "$lever_window" "$lever_area")" = "$lever_ready" ]' "${3:-200}"
}

# Waits until the lever of cabinet $1 has left the ready picture $2: a game has started.
wait_lever_pulled() {
    local lever_window=$1 lever_ready=$2
    wait_for '[ "$(area_sum "$lever_window" "$lever_area")" != "$lever_ready" ]' "${3:-200}"
}

# The id of a window of process $2 (default: $pid) whose name matches $1, shown or hidden, or nothing. The
# cabinet's title holds the credit ("枚") from the start of a visit until the program is back in the menu,
# where it takes the plain title again: a hidden cabinet still named with its credit is still ending its visit.
any_window_of() { xdotool search --all --pid "${2:-$pid}" --name "$1" 2>/dev/null | tail -1 || true; }

# Where the pointer is on the screen: "X Y".
pointer_of() { xdotool getmouselocation --shell | awk -F= '$1=="X"{x=$2} $1=="Y"{y=$2} END{print x, y}'; }

# The screen point at cabinet point ($2, $3) of the window $1 in window mode: "X Y".
cabinet_point() {
    local X Y
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
    echo "$((X + $2)) $((Y + $3))"
}
