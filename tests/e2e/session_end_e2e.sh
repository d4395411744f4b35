#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The end of the desktop session on a real X server (Xvfb), told by a session manager of our own: asked to
# commit its data for the session's shutdown, the program, in the middle of a visit, saves the visit as it
# does for a termination signal and ends with status 0, without waiting to be told to die. The settings
# file counts the visit and its game, and the history records it as ended by the session.
#   session_end_e2e.sh <folder holding vellora, vellora-sim, data/ and help/> <artefact folder> <session_manager>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    cp "$build/vellora-sim" "$work/"
    register_test_player 1000
    run_inside_x_server "$0" "$work" "$artefacts" "$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
    exit $?
fi

work=$2
artefacts=$3
manager_program=$4
ini="$work/data/vellora.ini"
e2e_name=session_end_e2e
failure_shot="$artefacts/session-end-failure.png"
events="$work/session.log"

"$manager_program" --no-die >"$events" &
manager=$!
on_failure() { kill "$manager" 2>/dev/null || true; }
trap on_failure EXIT
wait_for '[ -s "$events" ]' || fail "the session manager did not start"
export SESSION_MANAGER
SESSION_MANAGER=$(head -1 "$events")
# The number of event lines $1 of the session manager.
events_of() { grep -c "^$1 " "$events" || true; }

"$work/vellora" >"$artefacts/session-end-vellora.log" 2>&1 &
pid=$!
# A new client saves itself once: nothing of that ends the program.
wait_for '[ "$(events_of saved)" = 1 ]' || fail "the program did not join the session: $(cat "$events")"
start_visit_from_menu 1000
xdotool key space
stop_reels 6
kill -0 "$pid" 2>/dev/null || fail "the program ended before the session did"

kill -USR1 "$manager"
wait_exit "$pid" || fail "the program did not end with the session"
[ "$status" = 0 ] || fail "the program ended with status $status"
[ "$(events_of saved)" = 2 ] && grep "^saved " "$events" | tail -1 | grep -q " 1$" ||
    fail "the program did not save itself for the session's end: $(cat "$events")"

[ "$(key_of Round)" = 1 ] || fail "the visit was not counted: Round=$(key_of Round)"
[ "$(key_of Total)" = 1 ] || fail "the game was not saved: Total=$(key_of Total)"
ending=$("$work/vellora-sim" history --data "$work/data" --slot 1 --csv | tr -d '\r' | tail -n +2 | cut -d, -f16)
[ "$ending" = session ] || fail "the history does not record the end of the session: '$ending'"
echo "session_end_e2e: passed"
