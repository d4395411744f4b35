#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# A program ended by SIGTERM whose saves fail (a data folder it cannot write) says so on stderr and ends with
# a non-zero status; the records it could not write stay as they were. Runs offscreen, as an unprivileged user
# when started as root (root writes whatever the modes say).
#   failed_save_status_test.sh <vellora>
set -uo pipefail
vellora=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fail() { echo "failed_save_status_test: $*" >&2; exit 1; }

data=$(mktemp -d)
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
printf '[M1]\r\nName=Tester\r\nSet=1\r\nCoin=1234\r\n' >"$data/vellora.ini"
chmod 0444 "$data/vellora.ini"
chmod 0555 "$data"
before=$(cat "$data/vellora.ini")

run=()
if [ "$(id -u)" = 0 ]; then
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME="$data" XDG_RUNTIME_DIR="$data"
"${run[@]}" "$vellora" --data "$data" >"$data.log" 2>&1 &
pid=$!
# The history cannot be opened in that folder either: its line comes just before the menu opens.
for _ in $(seq 200); do
    grep -q "history.sqlite" "$data.log" && break
    sleep 0.1
done
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
log=$(cat "$data.log")
rm -f "$data.log"
[ "$status" -ne 0 ] || fail "the failed save ended with status 0: $log"
grep -q "could not be written" <<<"$log" || fail "the failure was not reported: $log"
[ "$(cat "$data/vellora.ini")" = "$before" ] || fail "the settings file changed"
echo "failed_save_status_test: passed (status $status)"
