#!/usr/bin/env bash
# Installs into a temporary prefix and checks what lands there: the program,
# which conducts a dialogue; its manual page, which renders cleanly and
# names the version; its copyright file and changelog.  Nothing is
# installed on the machine itself.
# Usage: install_test.sh BUILD_DIR VERSION [EMULATOR...]
#   EMULATOR: what runs a cross-built stats, such as qemu-aarch64 -L /usr/aarch64-linux-gnu
set -euo pipefail
build=$1
version=$2
shift 2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . ! -type d | sort)
expected=$'./bin/stats\n./share/doc/stats/changelog.gz\n./share/doc/stats/copyright\n./share/man/man1/stats.1.gz'
if [ "$installed" != "$expected" ]; then
    printf 'installed:\n%s\nexpected:\n%s\n' "$installed" "$expected"
    exit 1
fi

report=$(printf '2\n1\n2\n' | "$@" "$prefix/bin/stats")
expected_report='Total Number of Elements: Enter [1] Number: Enter [2] Number: 
Total Numbers: 2
Mean: 1.500000
Median: 1.500000
Mode: 1 2 
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000'
if [ "$report" != "$expected_report" ]; then
    printf 'the installed stats printed:\n%s\n' "$report"
    exit 1
fi

page=$(gzip -dc "$prefix/share/man/man1/stats.1.gz")
warnings=$(groff -man -Tutf8 -ww <<<"$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    printf 'the manual page does not render cleanly:\n%s\n' "$warnings"
    exit 1
fi
if ! grep -q "^\.TH STATS 1 .*\"stats $version\"" <<<"$page"; then
    echo "the manual page does not name version $version"
    exit 1
fi
echo "install: stats and its manual page, version $version"
