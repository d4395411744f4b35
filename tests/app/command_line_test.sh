#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop program's command line without any display: --version and --help answer, and an unknown
# option is one line on stderr with status 2 and no game (with no display a started game would fail
# otherwise).
#   command_line_test.sh <vellora> <version>
set -uo pipefail
vellora=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "command_line_test: $*" >&2; exit 1; }

[ "$("$vellora" --version)" = "vellora $version" ] || fail "--version does not print 'vellora $version'"
"$vellora" --help | grep -q -- "--data <dir>" || fail "--help does not list --data"
err=$("$vellora" --no-such-option 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "an unknown option gives status $status"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [[ "$err" == "vellora: "* ]] || fail "an unknown option: '$err'"
"$vellora" --help | grep -q -- "--help-all" && fail "--help offers --help-all"
"$vellora" --help-all >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--help-all without a display gives status $status"
"$vellora" --version >/dev/full 2>/dev/null && fail "--version > /dev/full exits 0"
echo "command_line_test: passed"
