#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Compares two pictures pixel by pixel, exactly.
#   compare_pictures.sh <approved.png> <actual.png> [<difference.png>]
# Prints how many pixels differ and the box that holds them ("2 pixels differ in 3x1+120+40", width x height
# + left + top), and writes the difference picture (the approved one faded, the differing pixels red).
# Status 0 when every pixel is the same, 1 when some differ or the sizes do, 2 when a picture cannot be read.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: compare_pictures.sh <approved.png> <actual.png> [<difference.png>]" >&2; exit 2; }
approved=$1
actual=$2
difference=${3:-}

size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }
approved_size=$(size_of "$approved") || { echo "compare_pictures: cannot read $approved" >&2; exit 2; }
actual_size=$(size_of "$actual") || { echo "compare_pictures: cannot read $actual" >&2; exit 2; }
if [ "$approved_size" != "$actual_size" ]; then
    echo "the sizes differ: approved $approved_size, actual $actual_size"
    exit 1
fi

# The per-channel difference, listed pixel by pixel: a pixel differs when any channel is not 0.
read -r count box < <(
    convert "$approved" "$actual" -alpha off -compose difference -composite -depth 16 txt:- |
        awk '
            /^#/ { next }
            {
                match($0, /\([^)]*\)/)
                if (substr($0, RSTART + 1, RLENGTH - 2) ~ /^[0,]+$/) next
                split($1, at, /[,:]/)
                x = at[1] + 0; y = at[2] + 0
                if (n == 0 || x < l) l = x
                if (n == 0 || x > r) r = x
                if (n == 0 || y < t) t = y
                if (n == 0 || y > b) b = y
                n++
            }
            END { if (n == 0) print 0, "-"; else printf "%d %dx%d+%d+%d\n", n, r - l + 1, b - t + 1, l, t }')
if [ -n "$difference" ]; then
    compare -metric AE "$approved" "$actual" "$difference" >/dev/null 2>&1 || true
fi
if [ "$count" = 0 ]; then
    echo "0 pixels differ"
    exit 0
fi
if [ "$count" = 1 ]; then echo "1 pixel differs in $box"; else echo "$count pixels differ in $box"; fi
exit 1
