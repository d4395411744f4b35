#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The exact picture comparison of the approved screenshots: any change to a pixel of the cabinet, down to one
# level of one colour channel, is reported with its count and box, and fails the comparison.
#   compare_pictures_test.sh <approved cabinet picture>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
approved=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each case: a name, the ImageMagick operations that change the approved picture, the expected status and
# the expected report.
check() {
    local name=$1 operations=$2 want_status=$3 want_report=$4 status=0 report
    # shellcheck disable=SC2086  # the operations are several words
    convert "$approved" $operations "$work/$name.png"
    report=$(bash "$here/compare_pictures.sh" "$approved" "$work/$name.png" "$work/$name-difference.png") ||
        status=$?
    if [ "$status" != "$want_status" ] || [ "$report" != "$want_report" ]; then
        echo "compare_pictures_test: $name: status $status, \"$report\"; expected $want_status, \"$want_report\"" >&2
        failures=$((failures + 1))
    fi
    if [ "$want_status" = 1 ] && [ "$report" != "${report#the sizes}" ]; then return; fi
    if [ "$want_status" = 1 ] && [ ! -s "$work/$name-difference.png" ]; then
        echo "compare_pictures_test: $name: no difference picture" >&2
        failures=$((failures + 1))
    fi
}

size=$(identify -format '%wx%h' "$approved")
width=${size%x*}
height=${size#*x}

check unchanged "" 0 "0 pixels differ"
check one_pixel_inverted "-region 1x1+200+300 -negate" 1 "1 pixel differs in 1x1+200+300"
# One level of the green channel only (Xor with 257 flips the lowest bit of an 8-bit value kept in 16 bits).
check one_level_of_green "-region 1x1+17+5 -channel G -evaluate Xor 257 +channel" 1 "1 pixel differs in 1x1+17+5"
# The two opposite corners: the box spans the whole picture.
check two_corners "-region 1x1+0+0 -negate +region -region 1x1+$((width - 1))+$((height - 1)) -negate" \
    1 "2 pixels differ in ${width}x${height}+0+0"
check one_column_more "-gravity east -splice 1x0" 1 "the sizes differ: approved $size, actual $((width + 1))x$height"

[ "$failures" = 0 ] || exit 1
echo "compare_pictures_test: passed"
