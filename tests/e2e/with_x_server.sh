#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command inside a virtual X server of its own and returns the command's status.
#   with_x_server.sh WIDTHxHEIGHTxDEPTH command [arguments...]
# The server picks a free display number itself (-displayfd), so any number of these can start at once.
# Without -noreset the server resets between clients and loses pointer moves.
set -euo pipefail

screen=$1
shift
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
# The server writes its display number once it accepts clients.
for _ in $(seq 300); do
    [ -s "$ready" ] && break
    kill -0 "$server" 2>/dev/null || { echo "with_x_server: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$ready" ] || { echo "with_x_server: Xvfb did not become ready" >&2; exit 1; }
export DISPLAY=":$(head -1 "$ready")"
status=0
"$@" || status=$?
exit $status
