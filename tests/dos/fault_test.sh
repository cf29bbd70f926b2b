#!/usr/bin/env bash
# STATS.COM whose stdout fails a write before the report, and then takes
# the report whole, as a disk may that a fault came and went on: RUN.COM's
# /W fails the first writes to handle 1.  What was lost is no longer
# there to be flushed, but it was lost all the same: the run must end with
# status 1 and "cannot write the report", not 0.
# Usage: fault_test.sh STATS.COM RUN.COM
set -euo pipefail
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2"
report=$report_of_two
# The count's prompt lost, and all three prompts lost.
dos_run 120 <<'EOF'
RUN /W:1 STATS.COM IN A.OUT A.ERR A.ST
RUN /W:3 STATS.COM IN B.OUT B.ERR B.ST
EOF

message=$'stats: cannot write the report\r\n'
check first-prompt "$drive/A.ST" 1
check first-prompt "$drive/A.ERR" "$message"
check first-prompt "$drive/A.OUT" "Enter [1] Number: Enter [2] Number: $report"
check every-prompt "$drive/B.ST" 1
check every-prompt "$drive/B.ERR" "$message"
check every-prompt "$drive/B.OUT" "$report"
exit $failed
