#!/usr/bin/env bash
# The software arithmetic's float comparisons, as COMPARE.COM makes them
# under DOSBox: its exit status names the first that went wrong.
# Usage: compare_test.sh RUN.COM COMPARE.COM
set -euo pipefail
here=$(dirname "$0")
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp "$1" "$drive/RUN.COM"
cp "$2" "$drive/COMPARE.COM"
printf '@echo off\r\nRUN COMPARE.COM NUL NUL NUL S\r\n' >"$drive/T.BAT"
"$here/dosbox-run" "$drive" T.BAT 120
got=$(cat "$drive/S" 2>/dev/null || echo none)
if [ "$got" != 0 ]; then
    echo "FAILED: comparison $got (counted from 1 in compare.cpp) went wrong"
    exit 1
fi
