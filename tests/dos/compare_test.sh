#!/usr/bin/env bash
# The software arithmetic's float comparisons, as COMPARE.COM makes them
# under DOSBox: its exit status names the first that went wrong.
# Usage: compare_test.sh RUN.COM COMPARE.COM
set -euo pipefail
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2"
echo 'RUN COMPARE.COM NUL NUL NUL S' | dos_run 120
got=$(cat "$drive/S" 2>/dev/null || echo none)
if [ "$got" != 0 ]; then
    echo "FAILED: comparison $got (counted from 1 in compare.cpp) went wrong"
    exit 1
fi
