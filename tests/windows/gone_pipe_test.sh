#!/bin/sh
# stats.exe under wine with stdout a Linux pipe whose reader has gone, as
# for stats.exe | head once head has ended: wine fails a write there with
# ERROR_PIPE_NOT_CONNECTED, where a Windows pipe gives ERROR_NO_DATA (which
# the whole-program tests make).  The pipe's reading end is closed before
# stats.exe starts, so no write can reach it first.
# Usage: gone_pipe_test.sh EMULATOR... STATS_EXE
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '2\n1\n2\n' >"$out/in"
status=0
perl -e 'pipe(my $reader, my $writer) or die; close $reader; open(STDOUT, ">&", $writer) or die; exec @ARGV or die' \
    "$@" <"$out/in" 2>"$out/err" || status=$?
expected=$(printf 'stats: cannot write the report: Broken pipe\r\n_')
if [ "$status" != 1 ] || [ "$(cat "$out/err"; printf _)" != "$expected" ]; then
    printf 'status %s, stderr:\n' "$status"
    od -c "$out/err" | head -5
    exit 1
fi
