#!/usr/bin/env bash
# The startup's refusal on a machine without a 386: STATS.COM built to
# take the check's answer as no says so, in one line on stderr, and exits
# with status 1 before reading anything.  The real STATS.COM passes the
# check under DOSBox, and needs nothing else of the machine.  Nor more
# memory than its segment: a block of exactly 64 KB (1000h paragraphs) is
# enough, and one paragraph less is refused, before anything is read.
# Usage: startup_test.sh STATS.COM RUN.COM NO386.COM
set -euo pipefail
here=$(dirname "$0")
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp "$1" "$drive/STATS.COM"
cp "$2" "$drive/RUN.COM"
cp "$3" "$drive/NO386.COM"
printf '2 1 2\r\n' >"$drive/IN"
printf '@echo off\r\nRUN NO386.COM IN A.OUT A.ERR A.ST\r\nRUN STATS.COM IN C.OUT C.ERR C.ST\r\n'\
'RUN /M:1000 STATS.COM IN D.OUT D.ERR D.ST\r\nRUN /M:FFF STATS.COM IN E.OUT E.ERR E.ST\r\n' >"$drive/T.BAT"
"$here/dosbox-run" "$drive" T.BAT

. "$here/check.sh"
check no-386 "$drive/A.ERR" $'stats: needs a 386 or newer processor\r\n'
check no-386 "$drive/A.OUT" ''
check no-386 "$drive/A.ST" 1
check 386 "$drive/C.ERR" ''
check 386 "$drive/C.ST" 0
check 64-kb "$drive/D.ERR" ''
check 64-kb "$drive/D.ST" 0
check under-64-kb "$drive/E.ERR" $'stats: needs 64 KB of free memory\r\n'
check under-64-kb "$drive/E.OUT" ''
check under-64-kb "$drive/E.ST" 1
exit $failed
