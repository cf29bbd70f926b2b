#!/bin/sh
# Runs two builds of samples_run over the same samples and compares them
# line by line: the reference, the x86-64 build, against a build for
# another processor, run as its tests are (under qemu-user, say).  Every
# sample must give the same line.
#
# Usage: samples_test.sh REFERENCE SAMPLES UNDER_TEST...
#   UNDER_TEST: the program, after the emulator and its arguments if any
set -eu
reference=$1
samples=$2
shift 2

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$reference" "$samples" >"$dir/reference"
"$@" "$samples" >"$dir/under_test"

# Counts the samples whose lines differ, and of those the ones whose
# report text differs too (it follows the first '|'); shows the first few.
awk -v samples="$samples" '
    NR == FNR { reference[FNR] = $0; next }
    { lines = FNR }
    reference[FNR] != $0 {
        ++differ
        if (substr(reference[FNR], index(reference[FNR], "|")) != substr($0, index($0, "|")))
            ++reports
        if (differ <= 3)
            printf "reference:  %s\nunder test: %s\n", reference[FNR], $0
    }
    END {
        printf "%d of %d samples differ, %d of them in the report\n", differ, samples, reports
        if (lines != samples) {
            printf "expected %d lines, got %d\n", samples, lines
            exit 2
        }
        if (differ > 0)
            exit 1
    }' "$dir/reference" "$dir/under_test"
