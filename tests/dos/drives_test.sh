#!/usr/bin/env bash
# STATS.COM reading its input from a file on drive E:, which must be read,
# not taken for NUL: a file's device word holds its drive number where a
# device's holds its flags, and E:'s number is NUL's bit.
# Usage: drives_test.sh STATS.COM RUN.COM
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/e"
cp "$1" "$work/c/STATS.COM"
cp "$2" "$work/c/RUN.COM"
printf '2 1 2\r\n' >"$work/e/IN"
printf '@echo off\r\nRUN STATS.COM E:\\IN E.OUT E.ERR E.ST\r\n' >"$work/c/T.BAT"
"$here/dosbox-run" "$work/c" T.BAT 120 "mount e \"$work/e\""

. "$here/check.sh"
check drive-e "$work/c/E.ST" 0
check drive-e "$work/c/E.ERR" ''
check drive-e "$work/c/E.OUT" $'Total Number of Elements: Enter [1] Number: Enter [2] Number: \r\nTotal Numbers: 2\r\nMean: 1.500000\r\nMedian: 1.500000\r\nMode: 1 2 \r\nRange: 1 - 2\r\nSample Variance: 0.500000\r\nPopulation Variance: 0.250000\r\nSample Stdandrd Deviation: 0.707107\r\nPopulation Standard Deviation: 0.500000'
exit $failed
