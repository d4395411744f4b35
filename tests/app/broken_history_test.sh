#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# A visit history that is not a database does not stop the game: one line on stderr names the file, no box
# waits for an answer, the program runs until a SIGTERM ends it with status 0, and the file is left exactly
# as it was. Runs offscreen.
#   broken_history_test.sh <vellora>
set -uo pipefail
vellora=$1
fail() { echo "broken_history_test: $*" >&2; exit 1; }

data=$(mktemp -d)
trap 'rm -rf "$data" "$data.log"' EXIT
printf '[M1]\r\nName=Tester\r\nSet=1\r\nCoin=1234\r\n' >"$data/vellora.ini"
head -c 8192 /dev/urandom >"$data/history.sqlite"
cp "$data/history.sqlite" "$data/history.copy"

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME="$data" XDG_RUNTIME_DIR="$data"
"$vellora" --data "$data" >"$data.log" 2>&1 &
pid=$!
for _ in $(seq 200); do
    grep -q "history.sqlite" "$data.log" && break
    sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$data.log")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "status $status: $(cat "$data.log")"
[ "$(grep -c "history.sqlite" "$data.log")" -eq 1 ] || fail "not one line about the history: $(cat "$data.log")"
cmp -s "$data/history.sqlite" "$data/history.copy" || fail "the broken file was changed"
grep -q "Coin=1234" <(tr -d '\r' <"$data/vellora.ini") || fail "the settings file lost its record"
echo "broken_history_test: passed"
