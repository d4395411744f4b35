#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later

# guess refuses counts that cannot have been seen, and malformed options: status 2, one error line starting
# "vellora-sim: " and nothing on standard output, for each case on its own.
#   guess_errors_test.sh <vellora-sim>
sim=$1
fail=0
while IFS= read -r args; do
    # shellcheck disable=SC2086  # the words of a case are separate arguments
    out=$("$sim" guess $args 2>/dev/null)
    err=$("$sim" guess $args 2>&1 >/dev/null)
    "$sim" guess $args >/dev/null 2>&1
    status=$?
    lines=$(printf '%s\n' "$err" | wc -l)
    case "$err" in 'vellora-sim: '*) prefix=ok ;; *) prefix=bad ;; esac
    if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [ "$prefix" != ok ] || [ -n "$out" ]; then
        echo "guess $args: status $status, error '$err', output '$out'"
        fail=1
    fi
done <<'CASES'
--games 10 --big 11 --reg 0
--games 10 --big 0 --reg 11
--games 10 --big 6 --reg 5
--games 10 --big -1 --reg 0
--games 10 --big 0 --reg -3
--games -5 --big 0 --reg 0
--games 0 --big 0 --reg 0
--games 10 --big 1
--big 1 --reg 1
--games 10 --big x --reg 0
--games 10 --big 1 --reg 1 --timing fast
--games 10 --big 1 --reg 1 extra
--games 10 --big 0 --reg 0 --bell 11 --melon 0 --plum 0 --cherry 0 --replay 0
--games 10 --big 0 --reg 0 --bell 1
--games 10 --big 0 --reg 0 --bell 1 --melon 1 --plum 1 --cherry -1 --replay 1
--trace - --games 10
CASES
# A --timing value that holds a line break stays on the one error line, escaped as other options' values are.
err=$("$sim" guess --games 10 --big 1 --reg 1 --timing "$(printf 'a\nb')" 2>&1 >/dev/null)
if [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [ "$err" != "vellora-sim: guess: option --timing: 'a\nb' is not random or auto" ]; then
    echo "guess --timing with a line break: error '$err'"
    fail=1
fi
[ "$fail" -eq 0 ] && echo "guess errors: all refused"
exit "$fail"
