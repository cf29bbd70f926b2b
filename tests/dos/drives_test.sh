#!/usr/bin/env bash
# STATS.COM reading its input from files on drives B:, D: and E:, which
# must be read as files: a file's device word holds its drive number
# where a device's holds its flags.  E:'s number (4) is NUL's bit; B:'s
# (1) and D:'s (3) have the bit of the console's input, so that a 03h
# byte in a file there is no Ctrl-C typed, but a character like any other.
# Usage: drives_test.sh STATS.COM RUN.COM
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/b" "$work/d" "$work/e"
cp "$1" "$work/c/STATS.COM"
cp "$2" "$work/c/RUN.COM"
printf '2 1 2\r\n' >"$work/e/IN"
for drive in b d; do
    printf '2\r\n1\003\r\n' >"$work/$drive/IN"
done
printf '@echo off\r\nRUN STATS.COM E:\\IN E.OUT E.ERR E.ST\r\nRUN STATS.COM B:\\IN B.OUT B.ERR B.ST\r\n'\
'RUN STATS.COM D:\\IN D.OUT D.ERR D.ST\r\n' >"$work/c/T.BAT"
"$here/dosbox-run" "$work/c" T.BAT 120 "mount b \"$work/b\"" "mount d \"$work/d\"" "mount e \"$work/e\""

. "$here/check.sh"
check drive-e "$work/c/E.ST" 0
check drive-e "$work/c/E.ERR" ''
check drive-e "$work/c/E.OUT" $'Total Number of Elements: Enter [1] Number: Enter [2] Number: \r\nTotal Numbers: 2\r\nMean: 1.500000\r\nMedian: 1.500000\r\nMode: 1 2 \r\nRange: 1 - 2\r\nSample Variance: 0.500000\r\nPopulation Variance: 0.250000\r\nSample Stdandrd Deviation: 0.707107\r\nPopulation Standard Deviation: 0.500000'
for drive in B D; do
    check "ctrl-c-on-drive-$drive" "$work/c/$drive.ST" 1
    check "ctrl-c-on-drive-$drive" "$work/c/$drive.ERR" $'stats: line 2: \'1\\u0003\' is not a number such as 2.5, -3 or 1e6\r\n'
    check "ctrl-c-on-drive-$drive" "$work/c/$drive.OUT" 'Total Number of Elements: Enter [1] Number: '
done
exit $failed
