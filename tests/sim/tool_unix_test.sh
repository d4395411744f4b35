#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# vellora-sim as a Unix tool: --version and help for every command, a failed write for every command
# (a full disk reports one line and status 1; a closed pipe ends quietly), a failed read of the script
# (status 1), and an option value with a newline kept on one error line (status 2).
#   tool_unix_test.sh <vellora-sim> <version>
set -uo pipefail
sim=$1
version=$2
failures=0
fail() { echo "tool_unix_test: $*" >&2; failures=$((failures + 1)); }
game='{"order":"LMR","press":{"L":5,"M":12,"R":0}}'
err=$(mktemp)
trap 'rm -f "$err"' EXIT

[ "$("$sim" --version)" = "vellora-sim $version" ] || fail "--version does not print 'vellora-sim $version'"
for command in control trace simulate rates sheet guess outlook; do
    "$sim" "$command" --help | grep -q "^usage: vellora-sim $command" || fail "$command --help shows no usage"
    "$sim" help "$command" | grep -q "^usage: vellora-sim $command" || fail "help $command shows no usage"
done

# Every subcommand, and the help texts, with standard output on a full disk.
runs=(
    "--version"
    "--help"
    "control --reel L"
    "control --reel M --json"
    "simulate --games 50"
    "rates --games 20 --json"
    "sheet --setting 6"
    "outlook --games 100 --setting 2"
    "trace --seed 1"
    "guess --games 100 --big 1 --reg 1"
    "guess --games 100 --big 1 --reg 1 --timing auto --json"
)
for run in "${runs[@]}"; do
    # shellcheck disable=SC2086
    printf '%s\n' "$game" | "$sim" $run >/dev/full 2>"$err"
    status=$?
    [ "$status" -eq 1 ] || fail "'$run' > /dev/full exits $status, not 1"
    [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^vellora-sim: .*No space left on device' "$err" ||
        fail "'$run' > /dev/full: $(cat "$err")"
done

# A closed pipe ends the tool quietly, with SIGPIPE ignored as well (then the write fails with EPIPE).
bash -c "trap '' PIPE; yes '$game' | head -3000 | \"$sim\" trace --seed 1 --coin 99998 2>\"$err\" | head -1 >/dev/null
         exit \${PIPESTATUS[2]}"
status=$?
[ "$status" -ne 0 ] || fail "trace into a closed pipe exits 0"
[ ! -s "$err" ] || fail "trace into a closed pipe is not quiet: $(cat "$err")"

# A script that cannot be read is an error, not an empty script.
out=$("$sim" trace --seed 1 </ 2>"$err")
status=$?
[ "$status" -eq 1 ] && [ -z "$out" ] && grep -q '^vellora-sim: trace: cannot read the script: Is a directory$' "$err" ||
    fail "trace < directory: status $status, out '$out', err '$(cat "$err")'"
out=$("$sim" trace --seed 1 <&- 2>"$err")
status=$?
[ "$status" -eq 1 ] && [ -z "$out" ] && [ "$(wc -l <"$err")" -eq 1 ] ||
    fail "trace with stdin closed: status $status, out '$out', err '$(cat "$err")'"

# A newline in an option value cannot forge a second error line.
for run in "control --reel" "sheet --order" "simulate --games" "guess --games 10 --big 1 --reg"; do
    # shellcheck disable=SC2086
    "$sim" $run $'L\nvellora-sim: forged' 2>"$err"
    status=$?
    [ "$status" -eq 2 ] && [ "$(wc -l <"$err")" -eq 1 ] || fail "a newline in the value of $run: $(cat "$err")"
done

[ "$failures" -eq 0 ] && echo "tool_unix_test: passed"
exit $((failures > 0))
