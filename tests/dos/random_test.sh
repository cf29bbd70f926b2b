#!/usr/bin/env bash
# STATS.COM under DOSBox against the x86-64 build on random and adversarial
# inputs (write_random makes them): stdout, stderr and the exit status the
# same byte for byte, with CR LF for each line end.  All runs go in one
# DOSBox session.
# Usage: random_test.sh HOST-STATS WRITE-RANDOM STATS.COM RUN.COM RUNS [SEED]
set -euo pipefail
host=$1
. "$(dirname "$0")/session.sh"
dos_drive "$3" "$4"
expect=$work/expect
mkdir "$expect"
"$2" "$drive" "$5" ${6:+"$6"}
while read -r n; do
    status=0
    "$host" <"$drive/$n.IN" >"$expect/$n.out" 2>"$expect/$n.err" || status=$?
    perl -pi -e 's/\n/\r\n/' "$expect/$n.out" "$expect/$n.err"
    printf '%s' "$status" >"$expect/$n.st"
done <"$drive/runs"
"$dos_tests/dosbox-run" "$drive" RANDOM.BAT

failed=0
while read -r n; do
    for part in out err st; do
        got=$drive/$n.${part^^}
        if ! cmp -s "$got" "$expect/$n.$part"; then
            echo "FAILED run $n: $part differs, for the input"
            head -c 400 "$drive/$n.IN"
            diff <(od -c "$expect/$n.$part") <(od -c "$got" 2>&1) | head -10
            failed=$((failed + 1))
        fi
    done
done <"$drive/runs"
runs=$(wc -l <"$drive/runs")
if [ "$failed" -gt 0 ]; then
    echo "$failed differences in $runs runs"
    exit 1
fi
echo "all $runs runs as the x86-64 build's"
