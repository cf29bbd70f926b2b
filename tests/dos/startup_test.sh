#!/usr/bin/env bash
# The startup's refusal on a machine without a 386: STATS.COM built to
# take the check's answer as no says so, in one line on stderr, and exits
# with status 1 before reading anything.  The real STATS.COM passes the
# check under DOSBox, and needs nothing else of the machine.  Nor more
# memory than its segment: a block of exactly 64 KB (1000h paragraphs) is
# enough, and one paragraph less is refused, before anything is read.
# Usage: startup_test.sh STATS.COM RUN.COM NO386.COM
set -euo pipefail
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2" "$3"
dos_run <<'EOF'
RUN NO386.COM IN A.OUT A.ERR A.ST
RUN STATS.COM IN C.OUT C.ERR C.ST
RUN /M:1000 STATS.COM IN D.OUT D.ERR D.ST
RUN /M:FFF STATS.COM IN E.OUT E.ERR E.ST
EOF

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
