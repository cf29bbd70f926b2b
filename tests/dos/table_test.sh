#!/usr/bin/env bash
# Runs every case of the table that write_cases wrote against STATS.COM,
# all in one DOSBox session, and compares stdout, stderr and the exit
# status with what the case expects, byte for byte.
# Usage: table_test.sh CASES STATS.COM RUN.COM
set -euo pipefail
cases=$1
. "$(dirname "$0")/session.sh"
dos_drive "$2" "$3" "$cases"/dos/*
start=$(date +%s%N)
"$dos_tests/dosbox-run" "$drive" TABLE.BAT
echo "DOSBox ran $(wc -l <"$cases/cases") runs in $((($(date +%s%N) - start) / 1000000)) ms"

failed=0
fail() {
    echo "FAILED $name: $*"
    failed=$((failed + 1))
}
# Text that may hold any byte but NUL, with the ends kept.
slurp() {
    IFS= read -r -d '' text <"$1" || true
    printf '%s' "$text"
}
while read -r number name; do
    got=$drive/$number
    want=$cases/expect/$number
    if [ ! -e "$got.ST" ]; then
        fail "no exit status: it did not run to its end"
        continue
    fi
    status=$(<"$got.ST")
    [ "$status" = "$(<"$want.st")" ] || fail "exit status $status, expected $(<"$want.st")"
    if [ -e "$want.out" ]; then
        cmp -s "$got.OUT" "$want.out" || fail "stdout differs:$(diff <(od -c "$want.out") <(od -c "$got.OUT") | head -20)"
    fi
    for part in "$want".has*; do
        [ -e "$part" ] || continue
        [[ "$(slurp "$got.OUT")" == *"$(slurp "$part")"* ]] || fail "stdout lacks $(od -c "$part" | head -5)"
    done
    if [ -e "$want.err" ]; then
        cmp -s "$got.ERR" "$want.err" || fail "stderr differs:$(diff <(od -c "$want.err") <(od -c "$got.ERR") | head -20)"
    fi
done <"$cases/cases"
sed 's/^/skipped on DOS: /' "$cases/skipped"
if [ "$failed" -gt 0 ]; then
    echo "$failed of $(wc -l <"$cases/cases") runs failed"
    exit 1
fi
echo "all $(wc -l <"$cases/cases") runs passed"
