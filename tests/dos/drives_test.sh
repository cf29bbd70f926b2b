#!/usr/bin/env bash
# STATS.COM reading its input from files on drives B:, D: and E:, which
# must be read as files: a file's device word holds its drive number
# where a device's holds its flags.  E:'s number (4) is NUL's bit; B:'s
# (1) and D:'s (3) have the bit of the console's input, so that a 03h
# byte in a file there is no Ctrl-C typed, but a character like any other.
# Usage: drives_test.sh STATS.COM RUN.COM
set -euo pipefail
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2"
mkdir "$work/b" "$work/d" "$work/e"
mv "$drive/IN" "$work/e/IN"
for letter in b d; do
    printf '2\r\n1\003\r\n' >"$work/$letter/IN"
done
dos_run 120 "mount b \"$work/b\"" "mount d \"$work/d\"" "mount e \"$work/e\"" <<'EOF'
RUN STATS.COM E:\IN E.OUT E.ERR E.ST
RUN STATS.COM B:\IN B.OUT B.ERR B.ST
RUN STATS.COM D:\IN D.OUT D.ERR D.ST
EOF

check drive-e "$drive/E.ST" 0
check drive-e "$drive/E.ERR" ''
check drive-e "$drive/E.OUT" "$prompts_of_two$report_of_two"
for letter in B D; do
    check "ctrl-c-on-drive-$letter" "$drive/$letter.ST" 1
    check "ctrl-c-on-drive-$letter" "$drive/$letter.ERR" $'stats: line 2: \'1<03h>\' is not a number such as 2.5, -3 or 1e6\r\n'
    check "ctrl-c-on-drive-$letter" "$drive/$letter.OUT" 'Total Number of Elements: Enter [1] Number: '
done
exit $failed
