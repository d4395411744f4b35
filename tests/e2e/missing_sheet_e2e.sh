#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop program started without its sprite sheet: one box names the file, the program ends with a
# non-zero status, and no player data is written.
#   missing_sheet_e2e.sh <folder holding vellora>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"  # in Japanese: the box is found by its caption

if [ "${1:-}" != "--inner" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/data"
    cp "$(cd "$1" && pwd)/vellora" "$work/"
    unset QT_QPA_PLATFORM
    export SDL_AUDIODRIVER=dummy
    bash "$(dirname "$0")/with_x_server.sh" 1024x768x24 bash "$0" --inner "$work"
    exit $?
fi

work=$2
fail() { echo "missing_sheet_e2e: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

"$work/vellora" >"$work/out.log" 2>&1 &
pid=$!
box=""
for _ in $(seq 200); do
    box=$(xdotool search --all --onlyvisible --pid "$pid" --name "ヴェローラ" 2>/dev/null | tail -1 || true)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$box" ] || fail "no message box appeared"
grep -q "graphics.bmp" "$work/out.log" || fail "the message does not name the file: $(cat "$work/out.log")"
xdotool windowfocus --sync "$box" || true
xdotool key Return
status=0
wait "$pid" || status=$?
[ "$status" -ne 0 ] || fail "the program ended with status 0"
[ -z "$(ls -A "$work/data")" ] || fail "player data was written: $(ls "$work/data")"
echo "missing_sheet_e2e: passed"
