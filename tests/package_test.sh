#!/usr/bin/env bash
# Builds the Debian package into a temporary directory and checks its
# contents and its control fields.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb="$out/stats_${version}_$(dpkg --print-architecture).deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sort)
expected='./usr/
./usr/bin/
./usr/bin/stats
./usr/share/
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/stats.1.gz'
if [ "$contents" != "$expected" ]; then
    printf 'package contents:\n%s\n' "$contents"
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
fail=0
check() {
    if ! grep -Eq "$2" <<<"$(field "$1")"; then
        printf '%s is "%s", expected /%s/\n' "$1" "$(field "$1")" "$2"
        fail=1
    fi
}
check Package '^stats$'
check Version "^${version//./\\.}$"
check Architecture "^$(dpkg --print-architecture)$"
check Maintainer '^.+ <.+@.+>$'
check Depends '(^|, )libc6 \(>= [0-9.]+\)'
check Description '^descriptive statistics of numbers typed at a console'
check Section '^math$'
exit $fail
