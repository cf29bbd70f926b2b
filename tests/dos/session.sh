# Sourced by the DOS tests that run programs through RUN.COM in one DOSBox
# session: drive C: with the programs on it, the batch file that runs
# them, and check (check.sh) for what each run left.  Also the input most
# of them give STATS.COM, and what it prints for that, with CR LF ends.
dos_tests=$(dirname "${BASH_SOURCE[0]}")
. "$dos_tests/check.sh"

# The answers 2, 1 and 2, on one line: the prompts and the report that
# STATS.COM writes for them, as a file holds them.
two_values=$'2 1 2\r\n'
prompts_of_two=$'Total Number of Elements: Enter [1] Number: Enter [2] Number: '
report_of_two=$'\r\nTotal Numbers: 2\r\nMean: 1.500000\r\nMedian: 1.500000\r\nMode: 1 2 \r\nRange: 1 - 2\r\nSample Variance: 0.500000\r\nPopulation Variance: 0.250000\r\nSample Stdandrd Deviation: 0.707107\r\nPopulation Standard Deviation: 0.500000'

# dos_drive PROGRAM...: $drive, drive C:, a new folder in $work (which
# goes when the test ends), with each PROGRAM in it under its own name,
# and IN holding $two_values.  Other folders in $work may be mounted as
# other drives.
dos_drive() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    drive=$work/c
    mkdir "$drive"
    cp -- "$@" "$drive/"
    printf '%s' "$two_values" >"$drive/IN"
}

# dos_run [SECONDS [COMMAND...]] < LINES: the batch file T.BAT on drive C:,
# echo off and then each line of LINES with a CR LF end, run by DOSBox;
# each COMMAND (mount e FOLDER ...) first.  Fails as dosbox-run does.
dos_run() {
    { printf '@echo off\r\n'; sed 's/$/\r/'; } >"$drive/T.BAT"
    "$dos_tests/dosbox-run" "$drive" T.BAT "$@"
}
