#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The help of both programs in the player's language, chosen from the locale as the game chooses its own:
# vellora --help, vellora-sim --help, and every command's help both ways (<command> --help, help <command>).
# Run once per locale setting with the language expected (ja or en). What is not help, the results and
# the error lines, is the same whatever the locale: it is compared with a run under the C locale.
#   help_language_test.sh <vellora> <vellora-sim> ja|en
set -uo pipefail
vellora=$1
sim=$2
expected=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "help_language_test ($expected): $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One help text: its status, its first line, and its language: Japanese text in a Japanese help, none at all
# (plain ASCII) in an English one.
check_help() {
  local what=$1 first=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err" || fail "$what: exit status $?"
  [ -s "$work/err" ] && fail "$what wrote to stderr: $(cat "$work/err")"
  local top
  top=$(head -1 "$work/out")
  if [ "$expected" = ja ]; then
    [[ "$top" == "使い方: $first"* ]] || fail "$what starts '$top', not '使い方: $first'"
  else
    [[ "$top" == "usage: $first"* || "$top" == "Usage: $first"* ]] || fail "$what starts '$top', not 'usage: $first'"
    LC_ALL=C grep -q '[^[:print:][:space:]]' "$work/out" && fail "$what is not all English: $(cat "$work/out")"
  fi
  return 0
}

check_help "vellora --help" "vellora [" "$vellora" --help
[ "$expected" = en ] && { head -1 "$work/out" | grep -qx 'Usage: vellora \[options\]' || fail "vellora --help: $(head -1 "$work/out")"; }
check_help "vellora-sim --help" "vellora-sim <" "$sim" --help
for command in control trace simulate rates sheet guess outlook history; do
  check_help "vellora-sim $command --help" "vellora-sim $command " "$sim" "$command" --help
  check_help "vellora-sim help $command" "vellora-sim $command " "$sim" help "$command"
  grep -q -- "--" "$work/out" || fail "vellora-sim help $command lists no option"
done

# The rest of the tool's output and its errors do not follow the locale.
same_as_c_locale() {
  local what=$1
  shift
  "$@" >"$work/here.out" 2>"$work/here.err"
  local status=$?
  env -u LANGUAGE LC_ALL=C "$@" >"$work/c.out" 2>"$work/c.err"
  [ $? -eq $status ] || fail "$what: another exit status than under the C locale"
  cmp -s "$work/here.out" "$work/c.out" || fail "$what: another output than under the C locale"
  cmp -s "$work/here.err" "$work/c.err" || fail "$what: another error than under the C locale"
}
same_as_c_locale "control" "$sim" control --reel M --flags BIG,MID --left 3
same_as_c_locale "guess" "$sim" guess --games 3000 --big 12 --reg 9
same_as_c_locale "an unknown command" "$sim" bogus
same_as_c_locale "help for an unknown command" "$sim" help bogus
same_as_c_locale "an unknown option" "$sim" simulate --games 5 --bogus
same_as_c_locale "the desktop program's unknown argument" "$vellora" stray
exit 0
