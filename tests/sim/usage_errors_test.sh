#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Errors in the command line or the script: status 2, exactly one error line on standard error (matching the
# case's pattern), and on standard output only the games played before a malformed script line.
#   usage_errors_test.sh <vellora-sim>
set -uo pipefail
sim=$1
failures=0
game='{"order":"LMR","press":{"L":5,"M":12,"R":0}}'
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# refused <script> <lines on stdout> <error pattern> <arguments...>
refused() {
    local script=$1 out_lines=$2 pattern=$3
    shift 3
    printf '%s' "$script" | "$sim" "$@" >"$out" 2>"$err"
    local status=$?
    if [ "$status" -ne 2 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -Eq "^vellora-sim: $pattern" "$err" ||
        [ "$(wc -l <"$out")" -ne "$out_lines" ]; then
        echo "usage_errors_test: '$*': status $status, error '$(cat "$err")', $(wc -l <"$out") output lines" >&2
        failures=$((failures + 1))
    fi
}

refused "" 0 ".*" control --reel L --left 21
refused "" 0 ".*--games" rates --games 0
refused "" 0 ".*--games" simulate --games 0
refused "" 0 ".*--setting" sheet --setting 7
refused "" 0 "unknown command" bogus
refused "" 0 "help: " help bogus
# The first game is played and printed; the malformed second line ends the run.
refused "$game"$'\noops\n' 1 ".*line 2" trace --seed 1

[ "$failures" -eq 0 ] && echo "usage_errors_test: passed"
exit $((failures > 0))
