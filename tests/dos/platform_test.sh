#!/usr/bin/env bash
# What the DOS platform unit says about the streams, started by RUN.COM
# with each stream on the console, a file or NUL: only the console is a
# screen, and stdout and stderr are one when both are the console or when
# they share one open file.
# Usage: platform_test.sh RUN.COM PLATFORM.COM
set -euo pipefail
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2"

# name, stdin, stdout, stderr (as RUN takes them), expected answer: the sum
# of 1 typed, 2 stdout on screen, 4 stderr on screen, 8 pipe, 16 one.
cases=(
    "console . . . 23"
    "file-in IN . . 22"
    "null-in NUL . . 22"
    "files IN O1 E1 0"
    "null-out IN NUL E2 0"
    "null-err IN O3 NUL 0"
    "null-out-console-err IN NUL . 4"
    "file-out-console-err IN O4 . 4"
    "console-out-file-err . . E5 3"
    "one-file IN O6 = 16"
    "one-null IN NUL = 16"
)
for i in "${!cases[@]}"; do
    read -r name in out err expected <<<"${cases[$i]}"
    echo "RUN PLATFORM.COM $in $out $err S$i"
done | dos_run

for i in "${!cases[@]}"; do
    read -r name in out err expected <<<"${cases[$i]}"
    got=$(cat "$drive/S$i" 2>/dev/null || echo none)
    if [ "$got" != "$expected" ]; then
        echo "FAILED $name: answer $got, expected $expected"
        failed=1
    fi
done
exit $failed
