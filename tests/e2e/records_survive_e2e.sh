#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop program on a real X server (Xvfb) ended in the ways a player does not choose: SIGTERM and
# SIGINT in the middle of a visit (after a game, and while the reels spin), and SIGHUP while the end
# question waits for an answer. Each time the
# program ends by itself, with status 0, the settings file holds the visit (its games and Round + 1), and the
# visit history holds it as ended by a signal.
# Then a second copy started on the same data says so in a box, ends with status 0 and touches no file.
#   records_survive_e2e.sh <folder holding vellora, data/ and help/> <artefact folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    cp "$build/vellora-sim" "$work/"
    run_inside_x_server "$0" "$work" "$artefacts"
    exit $?
fi

work=$2
artefacts=$3
ini="$work/data/vellora.ini"

e2e_name=records_survive_e2e
failure_shot="$artefacts/records-failure.png"
on_failure() { [ -n "${second:-}" ] && kill -9 "$second" 2>/dev/null; }

# A registered player in slot 1, so that Space starts a visit at once.
write_settings() {
    printf '[M1]\r\nName=Tester\r\nSet=1\r\nRound=%s\r\nCoin=1000\r\nTotal=%s\r\n' "$1" "$2" >"$ini"
}

# How the visit is left: the signal, and when it comes (after a game, while the reels spin, or while the
# end question is open).
cases=("TERM played" "INT played" "TERM spinning" "HUP question")
round=0
total=0
write_settings "$round" "$total"
for c in "${cases[@]}"; do
    read -r signal moment <<<"$c"
    log="$artefacts/records-$signal-$moment.log"
    "$work/vellora" >"$log" 2>&1 &
    pid=$!
    menu=$(wait_window "メニュー") || fail "$signal: the menu window did not appear"
    # The keys that follow reach the program after the focus change.
    xdotool windowfocus --sync "$menu" || true
    xdotool key space
    cabinet=$(wait_window "枚") || fail "$signal: the cabinet did not open"
    xdotool windowfocus --sync "$cabinet" || true
    wait_for '[ -n "$(credit_of "$cabinet")" ]' || fail "$signal: no credit in the title"
    # The lever at rest shows its ready picture, and shows it again once each game has been evaluated.
    ready=$(ready_lever_sum "$work/data/graphics.bmp")
    wait_lever_ready "$cabinet" "$ready" || fail "$signal: the lever does not show its ready picture at rest"
    before=$(credit_of "$cabinet")
    xdotool key space
    # The bet takes its three coins one by one: read the credit once the whole bet is in.
    wait_for '[ "$(credit_of "$cabinet")" = "$((before - 3))" ]' ||
        fail "$signal: the lever did not take three coins (the title shows $(credit_of "$cabinet"))"
    if [ "$moment" != spinning ]; then
        wait_lever_pulled "$cabinet" "$ready" || fail "$signal: the lever did not leave its rest picture"
        stop_reels_until_evaluated "$cabinet" "$ready" || fail "$signal: the game did not end with B, N and M"
    fi
    if [ "$moment" = question ]; then
        xdotool key Escape
        wait_window "確認" >/dev/null || fail "$signal: the end question did not appear"
    fi
    credit=$(credit_of "$cabinet")
    kill -s "$signal" "$pid"
    wait_exit "$pid" || fail "$signal: the program did not end (it waits for something)"
    pid=""
    [ "$status" = 0 ] || fail "$signal: the program ended with status $status"
    round=$((round + 1))
    total=$((total + 1))
    cp "$ini" "$artefacts/records-$signal-$moment.ini"
    [ "$(key_of Round)" = "$round" ] || fail "$signal $moment: Round is $(key_of Round), not $round"
    [ "$(key_of Total)" = "$total" ] || fail "$signal $moment: Total is $(key_of Total), not $total"
    [ "$(key_of Coin)" = "$credit" ] ||
        fail "$signal $moment: Coin is $(key_of Coin), the cabinet showed $credit"
    [ -f "$work/data/1-Graph.bmp" ] && [ -f "$work/data/10-History.bmp" ] ||
        fail "$signal $moment: the pictures were not saved"
    # The visit is in the history, ended by the signal (column 16 of the CSV), with the saved credit.
    rows=$("$work/vellora-sim" history --data "$work/data" --slot 1 --csv | tr -d '\r' | tail -n +2)
    [ "$(wc -l <<<"$rows")" = "$round" ] || fail "$signal $moment: the history holds not $round rows: $rows"
    [ "$(tail -1 <<<"$rows" | cut -d, -f13,16)" = "$credit,signal" ] ||
        fail "$signal $moment: the history's last row is not this visit ended by the signal: $rows"
done

# A second copy on the same data: a box, status 0, and not one file of the data folder changed.
snapshot() { (cd "$work/data" && find . -printf '%p %s %T@ %m\n' | sort && cat -- * 2>/dev/null | md5sum); }
"$work/vellora" >"$artefacts/records-first.log" 2>&1 &
pid=$!
wait_window "メニュー" >/dev/null || fail "the first copy did not show its menu"
# The first copy has written what its start writes in the data folder (the lock, the history database)
# before it shows its menu.
before=$(snapshot)
"$work/vellora" >"$artefacts/records-second.log" 2>&1 &
second=$!
box=$(wait_window "ヴェローラ" "$second") || fail "the second copy showed no box"
# For the artefact picture only: nothing outside the box shows that its text has been painted.
sleep 0.3
import -window root "$artefacts/second-copy.png" 2>/dev/null || true
xdotool windowfocus --sync "$box" || true
xdotool key Return
wait_exit "$second" || fail "the second copy did not end after its box"
second=""
[ "$status" = 0 ] || fail "the second copy ended with status $status"
after=$(snapshot)
[ "$after" = "$before" ] || fail "the second copy changed the data folder: $(diff <(echo "$before") <(echo "$after"))"
kill -s TERM "$pid"
wait_exit "$pid" || fail "the first copy did not end on SIGTERM"
[ "$status" = 0 ] || fail "the first copy ended with status $status"
echo "records_survive_e2e: passed"
