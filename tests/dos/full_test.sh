#!/usr/bin/env bash
# STATS.COM writing its report to a full disk.  DOSBox's drivers take
# every write whole, even with no room left, so RUN.COM's /F makes the
# disk full instead: stdout's writes fall short once its room is used up,
# then write nothing, as DOS's do.  The report must then end the run with
# status 1 and the message, not loop for ever on the write that cannot be
# made (DOSBox's time limit stops that).  Room for the whole output, to
# the byte, must do.
# Usage: full_test.sh STATS.COM RUN.COM
set -euo pipefail
here=$(dirname "$0")
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp "$1" "$drive/STATS.COM"
cp "$2" "$drive/RUN.COM"
printf '2 1 2\r\n' >"$drive/IN"
output=$'Total Number of Elements: Enter [1] Number: Enter [2] Number: \r\nTotal Numbers: 2\r\nMean: 1.500000\r\nMedian: 1.500000\r\nMode: 1 2 \r\nRange: 1 - 2\r\nSample Variance: 0.500000\r\nPopulation Variance: 0.250000\r\nSample Stdandrd Deviation: 0.707107\r\nPopulation Standard Deviation: 0.500000'
prompts=$'Total Number of Elements: Enter [1] Number: Enter [2] Number: '
# Room for all of it (114h bytes), for one byte less, and for the prompts
# alone (3Eh), where the report's first write puts nothing.
[ ${#output} -eq $((0x114)) ] && [ ${#prompts} -eq $((0x3e)) ]
printf '@echo off\r\nRUN /F:114 STATS.COM IN A.OUT A.ERR A.ST\r\nRUN /F:113 STATS.COM IN B.OUT B.ERR B.ST\r\n'\
'RUN /F:3E STATS.COM IN C.OUT C.ERR C.ST\r\n' >"$drive/T.BAT"
"$here/dosbox-run" "$drive" T.BAT 120 || {
    echo "FAILED: the runs did not all end by themselves; those that did:" $(cd "$drive" && ls -- *.ST 2>/dev/null)
    exit 1
}

. "$here/check.sh"
message=$'stats: cannot write the report: No space left on device\r\n'
check room "$drive/A.ST" 0
check room "$drive/A.ERR" ''
check room "$drive/A.OUT" "$output"
check one-byte-short "$drive/B.ST" 1
check one-byte-short "$drive/B.ERR" "$message"
check one-byte-short "$drive/B.OUT" "${output:0:$((0x113))}"
check prompts-only "$drive/C.ST" 1
check prompts-only "$drive/C.ERR" "$message"
check prompts-only "$drive/C.OUT" "$prompts"
exit $failed
