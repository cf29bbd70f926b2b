#!/usr/bin/env bash
# Builds the Debian package into a temporary directory and checks its
# contents, its control fields and its documents; then builds it twice more,
# from the same sources in two other build directories, and checks that the
# two packages are byte for byte the same: without flags in the
# environment, and with those of Debian's dpkg-buildflags.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR VERSION C_COMPILER CXX_COMPILER
set -euo pipefail
source=$1
build=$2
version=$3
cc=$4
cxx=$5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
arch=$(dpkg --print-architecture)

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/first" >/dev/null
deb="$out/first/stats_${version}_$arch.deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sort)
expected='./usr/
./usr/bin/
./usr/bin/stats
./usr/share/
./usr/share/doc/
./usr/share/doc/stats/
./usr/share/doc/stats/changelog.gz
./usr/share/doc/stats/copyright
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
check Architecture "^$arch$"
check Maintainer '^.+ <.+@.+>$'
check Depends '(^|, )libc6 \(>= [0-9.]+\)'
check Description '^descriptive statistics of numbers typed at a console'
check Section '^math$'

dpkg-deb -x "$deb" "$out/files"
# Built with the line editor, stats needs libedit's library, and
# dpkg-shlibdeps says so.
if objdump -p "$out/files/usr/bin/stats" 2>/dev/null | grep -q 'NEEDED *libedit\.so\.2$'; then
    check Depends '(^|, )libedit2 \(>= [^)]+\)'
fi
doc="$out/files/usr/share/doc/stats"
if ! grep -q '^License: Expat$' "$doc/copyright"; then
    echo "the copyright file names no licence"
    fail=1
fi
gzip -dc "$doc/changelog.gz" >"$out/changelog"
if [ "$(dpkg-parsechangelog -l "$out/changelog" -S Version)" != "$version" ]; then
    echo "the changelog's newest entry is not version $version"
    fail=1
fi
# gzip -n stores neither a file name nor a time, which would vary.
if [ "$(od -An -tx1 -j3 -N5 "$doc/changelog.gz" | tr -d ' ')" != 0000000000 ]; then
    echo "changelog.gz holds a name or a time"
    fail=1
fi

# The same package from two build directories, as two builders would have:
# with no flags of their own, and with Debian's, whose -g writes the
# folder each compile ran in into the debugging information, and from
# there into the build ID that stripping keeps; their -ffile-prefix-map
# maps the source folder only, the one dpkg-buildflags is run in.
SOURCE_DATE_EPOCH=$(date -d "$(dpkg-parsechangelog -l "$source/doc/changelog" -S Date)" +%s)
export SOURCE_DATE_EPOCH
for flags in none debian; do
    for tree in one two; do
        (
            unset CPPFLAGS CFLAGS CXXFLAGS LDFLAGS
            if [ $flags = debian ]; then
                cd "$source"
                for variable in CPPFLAGS CFLAGS CXXFLAGS LDFLAGS; do
                    export "$variable=$(dpkg-buildflags --get $variable)"
                done
            fi
            CC=$cc CXX=$cxx cmake -S "$source" -B "$out/$flags-$tree" -DBUILD_TESTING=OFF >/dev/null
        )
        cmake --build "$out/$flags-$tree" --parallel --target stats documents >/dev/null
        cpack --config "$out/$flags-$tree/CPackConfig.cmake" -G DEB -B "$out/$flags-$tree-deb" >/dev/null
    done
    if ! cmp "$out/$flags-one-deb/stats_${version}_$arch.deb" "$out/$flags-two-deb/stats_${version}_$arch.deb"; then
        echo "two builds of the same sources, with flags $flags, gave different packages"
        fail=1
    fi
done
exit $fail
