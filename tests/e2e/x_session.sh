# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end scripts that drive the desktop program on a virtual X server; sourced, not run.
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
