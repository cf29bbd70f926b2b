#!/usr/bin/env bash
# Builds the Windows zip into a temporary directory and checks what it
# holds; then builds it twice more, from the same sources in two other
# build directories, and checks that the two zips are byte for byte the
# same.
# The zip's own stats.exe, the stripped one users get, runs the shared
# table of whole runs byte for byte.
# Usage: zip_test.sh SOURCE_DIR BUILD_DIR VERSION OBJDUMP RUN_TESTS [EMULATOR...]
set -euo pipefail
source=$1
build=$2
version=$3
objdump=$4
run_tests=$5
shift 5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
name="stats-$version-win64"

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$out/first" >/dev/null
zip="$out/first/$name.zip"

contents=$(unzip -Z1 "$zip" | sort)
expected="$name/LICENSE.txt
$name/README.txt
$name/stats.exe"
if [ "$contents" != "$expected" ]; then
    printf 'zip contents:\n%s\n' "$contents"
    exit 1
fi

fail=0
unzip -q "$zip" -d "$out/files"
for text in LICENSE.txt README.txt; do
    # Every line ends in CR LF: no LF without its CR.
    if [ "$(tr -cd '\n' <"$out/files/$name/$text" | wc -c)" != "$(grep -c $'\r$' "$out/files/$name/$text")" ]; then
        echo "$text has line ends other than CR LF"
        fail=1
    fi
done
grep -q "^stats $version for Windows"$'\r$' "$out/files/$name/README.txt" || { echo "README.txt names no version $version"; fail=1; }
grep -q 'Ctrl-Z' "$out/files/$name/README.txt" || { echo "README.txt does not say how input ends"; fail=1; }
grep -q '^MIT License'$'\r$' "$out/files/$name/LICENSE.txt" || { echo "LICENSE.txt is not the MIT licence"; fail=1; }

# The zip's stats.exe is stripped, as the READMEs say; the build tree's
# keeps its symbols, for a debugger.
symbols() { "$objdump" -t "$1" | grep -c '^\[' || true; }
[ "$(symbols "$out/files/$name/stats.exe")" = 0 ] || { echo "the zip's stats.exe has symbols"; fail=1; }
[ "$(symbols "$build/stats.exe")" != 0 ] || { echo "the build tree's stats.exe has no symbols"; fail=1; }

if ! STATS_UNDER_TEST="$out/files/$name/stats.exe" "$@" "$run_tests" --gtest_filter='Reports/RunTest.*' \
     --gtest_brief=1 >"$out/table.log" 2>&1; then
    echo "the zip's stats.exe fails the table's runs:"
    cat "$out/table.log"
    fail=1
fi

# The same zip from two build directories, as two builders would have.
export SOURCE_DATE_EPOCH=1766448000
for tree in one two; do
    cmake -S "$source" -B "$out/$tree" --toolchain "$source/cmake/mingw-w64.cmake" -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$out/$tree" --parallel --target stats >/dev/null
    cpack --config "$out/$tree/CPackConfig.cmake" -G ZIP -B "$out/$tree-zip" >/dev/null
done
if ! cmp "$out/one-zip/$name.zip" "$out/two-zip/$name.zip"; then
    echo "two builds of the same sources gave different zips"
    fail=1
fi
exit $fail
