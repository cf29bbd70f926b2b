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
. "$(dirname "$0")/session.sh"
dos_drive "$1" "$2"
output=$prompts_of_two$report_of_two
prompts=$prompts_of_two
# Room for all of it (114h bytes), for one byte less, and for the prompts
# alone (3Eh), where the report's first write puts nothing.
[ ${#output} -eq $((0x114)) ] && [ ${#prompts} -eq $((0x3e)) ]
dos_run 120 <<'EOF' || {
RUN /F:114 STATS.COM IN A.OUT A.ERR A.ST
RUN /F:113 STATS.COM IN B.OUT B.ERR B.ST
RUN /F:3E STATS.COM IN C.OUT C.ERR C.ST
EOF
    echo "FAILED: the runs did not all end by themselves; those that did:" $(cd "$drive" && ls -- *.ST 2>/dev/null)
    exit 1
}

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
