#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later

# outlook --check: every measured chance lies within 4 standard errors of the exact one; and bad options
# give status 2 with one error line.
#   outlook_check_test.sh <vellora-sim>
sim=$1
fail=0
json=$("$sim" outlook --games 200 --setting 4 --check 600 --seed 11 --json) || { echo "outlook failed"; exit 1; }
distances=$(printf '%s\n' "$json" | grep -o '"distance":[^,}]*' | cut -d: -f2)
count=$(printf '%s\n' "$distances" | grep -c .)
if [ "$count" -ne 8 ]; then
    echo "expected 8 measured chances, found $count"
    fail=1
fi
for d in $distances; do
    if ! awk -v d="$d" 'BEGIN { exit !(d > -4 && d < 4) }'; then
        echo "a measured chance lies $d standard errors from the exact one"
        fail=1
    fi
done
while IFS= read -r args; do
    # shellcheck disable=SC2086  # the words of a case are separate arguments
    err=$("$sim" outlook $args 2>&1 >/dev/null)
    "$sim" outlook $args >/dev/null 2>&1
    status=$?
    case "$err" in 'vellora-sim: '*) prefix=ok ;; *) prefix=bad ;; esac
    if [ "$status" -ne 2 ] || [ "$prefix" != ok ]; then
        echo "outlook $args: status $status, error '$err'"
        fail=1
    fi
done <<'CASES'
--games 0
--setting 3
--games 10 --from held
--games 10 --setting 7
--games 20000 --check 10
CASES
exit $fail
