#!/usr/bin/env bash
# STATS.COM whose stdout fails a write before the report, and then takes
# the report whole, as a disk may that a fault came and went on: RUN.COM's
# /W fails the first writes to handle 1.  What was lost is no longer
# there to be flushed, but it was lost all the same: the run must end with
# status 1 and "cannot write the report", not 0.
# Usage: fault_test.sh STATS.COM RUN.COM
set -euo pipefail
here=$(dirname "$0")
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp "$1" "$drive/STATS.COM"
cp "$2" "$drive/RUN.COM"
printf '2 1 2\r\n' >"$drive/IN"
report=$'\r\nTotal Numbers: 2\r\nMean: 1.500000\r\nMedian: 1.500000\r\nMode: 1 2 \r\nRange: 1 - 2\r\nSample Variance: 0.500000\r\nPopulation Variance: 0.250000\r\nSample Stdandrd Deviation: 0.707107\r\nPopulation Standard Deviation: 0.500000'
# The count's prompt lost, and all three prompts lost.
printf '@echo off\r\nRUN /W:1 STATS.COM IN A.OUT A.ERR A.ST\r\nRUN /W:3 STATS.COM IN B.OUT B.ERR B.ST\r\n' >"$drive/T.BAT"
"$here/dosbox-run" "$drive" T.BAT 120

. "$here/check.sh"
message=$'stats: cannot write the report\r\n'
check first-prompt "$drive/A.ST" 1
check first-prompt "$drive/A.ERR" "$message"
check first-prompt "$drive/A.OUT" "Enter [1] Number: Enter [2] Number: $report"
check every-prompt "$drive/B.ST" 1
check every-prompt "$drive/B.ERR" "$message"
check every-prompt "$drive/B.OUT" "$report"
exit $failed
