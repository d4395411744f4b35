#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The visit history in the real program on a real X server (Xvfb), driven by xdotool. Three visits left
# with Esc and Yes give three rows whose figures match the settings file (coins, bonuses, the revealed
# setting) and chain (each visit starts with the last one's coins); H opens the history window, whose
# screenshot goes to the artefact folder. Then the program is killed with SIGKILL at random moments, in
# visits and just after their ends: every row seen before a kill is still there, the database stays whole,
# and the settings file stays readable.
#   history_e2e.sh <folder holding vellora, vellora-sim, data/ and help/> <artefact folder>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

if [ "${1:-}" != "--inner" ]; then
    prepare_program_copy "$1" "$2"
    cp "$build/vellora-sim" "$work/"
    # A registered player at the fastest speed, so that auto play brings bonuses within seconds.
    register_test_player 20000
    run_inside_x_server "$0" "$work" "$artefacts"
    exit $?
fi

work=$2
artefacts=$3
ini="$work/data/vellora.ini"
db="$work/data/history.sqlite"
log="$artefacts/history-vellora.log"
: >"$log"

e2e_name=history_e2e
failure_shot="$artefacts/history-failure.png"

# The rows of slot 1 as CSV without the header (id,started,ended,slot,name,setting,normal_games,big,reg,
# coins_in,coins_out,coins_at_start,coins_at_end,difference,payout_rate,ending,...).
history_rows() { "$work/vellora-sim" history --data "$work/data" --slot 1 --csv | tr -d '\r' | tail -n +2; }
row_ids() { history_rows | cut -d, -f1 | tr '\n' ' '; }

start_program() {
    "$work/vellora" >>"$log" 2>&1 &
    pid=$!
    wait_for '[ -n "$(window_of "メニュー")" ]' || fail "the menu window did not appear"
    # The keys that follow reach the program after the focus change.
    xdotool windowfocus --sync "$(window_of "メニュー")"
}

play_visit() {
    xdotool key space
    wait_for '[ -n "$(window_of "枚")" ]' || fail "the cabinet did not open"
    # The title shows the credit once the visit has started (auto play off): A switches it on.
    xdotool windowfocus --sync "$(window_of "枚")" || true
    xdotool key a
    sleep "$1"
}

leave_visit() {
    xdotool key Escape
    answer_yes "end question"
    wait_for '[ -z "$(window_of "枚")" ]' || fail "the cabinet did not close"
    wait_for '[ -n "$(window_of "メニュー")" ]' || fail "the menu did not come back"
    # The menu takes Space again once the hidden cabinet has lost the credit from its title.
    wait_for '[ -z "$(any_window_of "枚")" ]' || fail "the visit did not hand over to the menu"
    xdotool windowfocus --sync "$(window_of "メニュー")" || true
}

# --- Three visits, the result in the menu, the window.
start_program
for seconds in 4 3 5; do
    play_visit "$seconds"
    leave_visit
done
import -window root "$artefacts/history-result.png"
xdotool key h
wait_for '[ -n "$(window_of "遊技履歴")" ]' || fail "H did not open the history window"
# For the artefact picture only: nothing outside the window shows that its rows have been painted.
sleep 1
import -window root "$artefacts/history-window.png"
quit_from_menu

rows=$(history_rows) || fail "vellora-sim history could not read the history"
"$work/vellora-sim" history --data "$work/data" --json >"$artefacts/history.json"
[ "$(wc -l <<<"$rows")" = 3 ] || fail "not three rows: $rows"
sum() { awk -F, -v c="$1" '{s += $c} END {print s}' <<<"$rows"; }
last() { tail -1 <<<"$rows" | cut -d, -f"$1"; }
[ "$(last 13)" = "$(key_of Coin)" ] || fail "the last row's coins differ from the settings file's $(key_of Coin): $rows"
[ "$(sum 8)" = "$(key_of Big)" ] || fail "the rows' BIGs differ from the settings file's $(key_of Big): $rows"
[ "$(sum 9)" = "$(key_of Reg)" ] || fail "the rows' REGs differ from the settings file's $(key_of Reg): $rows"
[ $(($(last 6) - 1)) = "$(key_of Lank)" ] || fail "the last row's setting is not the settings file's Lank $(key_of Lank)"
# Each visit starts with the last one's coins, left with Esc, played, and adds up.
awk -F, 'NR > 1 && $12 != end {exit 1} {end = $13} $16 != "left" || $7 < 1 || $13 - $12 != $14 {exit 1}' \
    <<<"$rows" || fail "the rows do not chain or add up: $rows"
"$work/vellora-sim" history --data "$work/data" --csv >"$artefacts/history.csv" || fail "no CSV"
[ "$(wc -l <"$artefacts/history.csv")" = 4 ] || fail "the CSV has not a header and three rows"

# --- SIGKILL at random moments: in a visit, and just after its end (while the row is being written).
RANDOM=24
for round in $(seq 8); do
    before=$(row_ids)
    start_program
    play_visit "0.$((RANDOM % 9 + 1))"
    if [ $((round % 2)) = 0 ]; then
        xdotool key Escape
        wait_for '[ -n "$(window_of "確認")" ]' || fail "the end question did not appear"
        xdotool key Return
        sleep "0.0$((RANDOM % 10))"
    fi
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    after=$(row_ids) || fail "round $round: the history cannot be read after the kill"
    "$work/vellora-sim" history --data "$work/data" >/dev/null || fail "round $round: the history cannot be read"
    for id in $before; do
        grep -qw "$id" <<<"$after" || fail "round $round: row $id was lost"
    done
    grep -q '^Name=Tester' <(tr -d '\r' <"$ini") || fail "round $round: the settings file lost the player"
done
if command -v sqlite3 >/dev/null; then
    [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "the database is damaged"
fi
echo "history_e2e: passed ($(history_rows | wc -l) rows)"
