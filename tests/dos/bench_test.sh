#!/usr/bin/env bash
# The benchmark runs, twice alike within 1 %, and STATS.COM's report in it
# is the x86-64 build's, with CR LF line ends.  The input is bench/run's
# "every-key": 100 values in mixed order, each with a whole part of its
# own, so that the Mode line lists all of them.
# Usage: bench_test.sh HOST_STATS STATS.COM RUN.COM
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { printf "100\r\n"; for (i = 1; i <= 100; i++) printf "%.2f\r\n", ((i * 73) % 100) * 1.25 + 10.5 }' >"$work/in"
"$1" <"$work/in" 2>/dev/null | sed 's/$/\r/' | head -c -1 >"$work/report"
"$here/bench" "$2" "$3" "$work/in" "$work/report"
