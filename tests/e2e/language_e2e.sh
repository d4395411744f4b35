#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop program under an English locale: the menu window and the quit question are in English, and
# Yes to the question ends the program.
#   language_e2e.sh <folder holding vellora> <scratch folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    work=$(mktemp -d "$(mkdir -p "$2" && cd "$2" && pwd)/language.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    copy_program_folder "$(cd "$1" && pwd)" "$work"
    run_inside_x_server "$0" "$work"
    exit $?
fi

work=$2
fail() { echo "language_e2e: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# An English locale, as a player without Japanese has it (LANGUAGE unset: the locale decides), and
# preferences of its own.
unset LANGUAGE LC_ALL LC_MESSAGES
XDG_CONFIG_HOME="$work/config" LANG=en_US.UTF-8 "$work/vellora" --data "$work/players" >"$work/out.log" 2>&1 &
pid=$!
menu=$(wait_window "^Menu \\(pachislot") || fail "no English menu window: $(cat "$work/out.log")"
xdotool windowfocus --sync "$menu" || true
xdotool key Escape
box=$(wait_window "^Confirm$") || fail "no English quit question"
xdotool windowfocus --sync "$box" || true
xdotool key Return  # Yes, the default button
wait_for '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end after Yes"
echo "language_e2e: passed"
