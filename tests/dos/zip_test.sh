#!/usr/bin/env bash
# Builds the DOS zip into a temporary directory and checks that it is a
# FreeDOS package: its paths, their 8.3 names, the program it holds, its
# texts' line ends and the LSM's fields.  Then builds it twice more, from
# the same sources in two other build directories, and checks that the two
# zips are byte for byte the same.
# Usage: zip_test.sh SOURCE_DIR BUILD_DIR VERSION PROGRAM
set -euo pipefail
source=$1
build=$2
version=$3
program=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$out/first" >/dev/null
zip="$out/first/STATS.ZIP"
[ -f "$zip" ] || { echo "cpack wrote no STATS.ZIP:"; ls "$out/first"; exit 1; }

# No top folder: the paths are relative to the FreeDOS directory.  These
# four must be there; anything else may only be sources.
entries=$(unzip -Z1 "$zip")
for required in APPINFO/STATS.LSM BIN/STATS.COM DOC/STATS/README.TXT DOC/STATS/LICENSE.TXT; do
    grep -qxF "$required" <<<"$entries" || { echo "the zip has no $required"; fail=1; }
done
while IFS= read -r entry; do
    case $entry in
        APPINFO/ | APPINFO/STATS.LSM | BIN/ | BIN/STATS.COM | DOC/ | DOC/STATS/ | DOC/STATS/*.TXT | SOURCE/ | SOURCE/STATS/*) ;;
        *) echo "the zip holds $entry, which is no part of a FreeDOS package"; fail=1 ;;
    esac
    # Each part of each name is 8.3, in upper case, as DOS writes it.
    IFS=/ read -ra parts <<<"${entry%/}"
    for part in "${parts[@]}"; do
        if ! [[ $part =~ ^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$ ]]; then
            echo "$entry: '$part' is not an 8.3 name"
            fail=1
        fi
    done
done <<<"$entries"

unzip -q "$zip" -d "$out/files"
files=$out/files
cmp -s "$files/BIN/STATS.COM" "$program" || { echo "BIN/STATS.COM is not the program built, $program"; fail=1; }

for text in APPINFO/STATS.LSM DOC/STATS/README.TXT DOC/STATS/LICENSE.TXT; do
    [ -f "$files/$text" ] || continue
    # Every line ends in CR LF, the last one too, and no CR stands alone.
    lines=$(tr -cd '\n' <"$files/$text" | wc -c)
    if [ "$lines" = 0 ] || [ "$lines" != "$(tr -cd '\r' <"$files/$text" | wc -c)" ] ||
       [ "$lines" != "$(grep -c $'\r$' "$files/$text")" ] || [ "$(tail -c 2 "$files/$text" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
        echo "$text has line ends other than CR LF"
        fail=1
    fi
done

# The LSM as FreeDOS's package tools read it: Begin3, one field a line,
# End; the fields every FreeDOS package's LSM gives.
lsm=$(tr -d '\r' <"$files/APPINFO/STATS.LSM" 2>/dev/null || true)
[ "$(head -n 1 <<<"$lsm")" = Begin3 ] || { echo "STATS.LSM does not begin with Begin3"; fail=1; }
[ "$(tail -n 1 <<<"$lsm")" = End ] || { echo "STATS.LSM does not end with End"; fail=1; }
if grep -vqE '^(Begin3|End|[A-Z][A-Za-z-]*: +[^ ].*)$' <<<"$lsm"; then
    printf 'STATS.LSM has a line that is not a field:\n%s\n' "$(grep -vE '^(Begin3|End|[A-Z][A-Za-z-]*: +[^ ].*)$' <<<"$lsm")"
    fail=1
fi
for field in Title Version Entered-date Description Keywords Author Maintained-by Platforms Copying-policy; do
    [ "$(grep -c "^$field: " <<<"$lsm")" = 1 ] || { echo "STATS.LSM does not give $field once"; fail=1; }
done
grep -qx "Version: *$version" <<<"$lsm" || { echo "STATS.LSM names no version $version"; fail=1; }
grep -qE '^Entered-date: *[0-9]{4}-[0-9]{2}-[0-9]{2}$' <<<"$lsm" || { echo "STATS.LSM's Entered-date is not a date"; fail=1; }

grep -q "^stats $version for DOS"$'\r$' "$files/DOC/STATS/README.TXT" || { echo "README.TXT names no version $version"; fail=1; }
# What a DOS user asks first is answered at its top: how to end the
# input, how to stop a run, and how to page the rest on an 80-column
# screen.
readme_top=$(head -n 5 "$files/DOC/STATS/README.TXT")
grep -q 'Ctrl-Z' <<<"$readme_top" || { echo "README.TXT does not say at its top how input ends"; fail=1; }
grep -q 'Ctrl-C' <<<"$readme_top" || { echo "README.TXT does not say at its top how to stop a run"; fail=1; }
grep -q 'MORE' <<<"$readme_top" || { echo "README.TXT does not say at its top how to page it"; fail=1; }
if tr -d '\r' <"$files/DOC/STATS/README.TXT" | LC_ALL=C awk 'length($0) > 80 { exit 1 }'; then :; else
    echo "README.TXT has a line wider than 80 columns"
    fail=1
fi
grep -q '^MIT License'$'\r$' "$files/DOC/STATS/LICENSE.TXT" || { echo "LICENSE.TXT is not the MIT licence"; fail=1; }

. "$(dirname "$0")/../packaging/zip_twice.sh"
zip_twice dos.cmake "STATS.ZIP"
exit $fail
