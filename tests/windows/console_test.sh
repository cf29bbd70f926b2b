#!/usr/bin/env bash
# stats at a console as a person uses it: typing into a terminal emulator
# (tmux) that shows the program's screen, and reading that screen.  Each
# step waits for what the screen shows, never for a fixed time.
# Usage: console_test.sh CASE COMMAND...   (COMMAND runs stats, e.g. under wine)
# Cases: refusal, empty-enter, editing, paste, pipe, errors-to-file, null,
# long, characters, astral, wide-line, ctrl-c.
set -euo pipefail
# The terminal and wine read what is typed as UTF-8, whatever the caller's
# locale, so that a typed e-acute reaches the console whole.
export LC_ALL=C.UTF-8
case_name=$1
shift
patience=30  # seconds for any one thing to show up

work=$(mktemp -d)
socket="$work/tmux"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
terminal() { tmux -S "$socket" "$@"; }

# The program in a window of 100 columns, alone or with its stdout through
# a pipe (`stats | more` at a console) to a program that copies each thing
# written on at once; once it ends, the window stays, with its screen.
# Windows cannot tell stats what the pipe holds, so a message waits a
# fixed time for the prompt to come out; that wait is a unit test's, and a
# relay slow to copy would only race it here.
# Its exit status is kept in a file by the shell that started it, not taken
# from the terminal: tmux, built with libutempter, loses now and then the
# signal that the window's process has ended, and never learns its status.
printf -v command '%q ' "$@"
if [ "$case_name" = pipe ]; then
    relay='while (sysread(STDIN, $b, 4096)) { syswrite(STDOUT, $b) }'
    command="{ $command; echo \$? >'$work/status'; } | perl -e '$relay'"
elif [ "$case_name" = errors-to-file ]; then
    command="$command 2>'$work/err'; echo \$? >'$work/status'"
elif [ "$case_name" = null ]; then
    command="$command >/dev/null; echo \$? >'$work/status'"
else
    command="$command; echo \$? >'$work/status'"
fi
printf '%s\n' "$command" >"$work/run"
terminal -f /dev/null new-session -d -x 100 -y 50 -s test "exec bash '$work/run'"
terminal set-option -t test remain-on-exit on
# What the program sends the terminal, escape sequences and all.
terminal pipe-pane -t test -o "cat >>'$work/sent'"

# The screen as the terminal shows it, without trailing spaces or tmux's
# own line once the program has ended; $(screen) drops the empty lines at
# its foot.
screen() { terminal capture-pane -p -J -S - -t test | sed -e 's/Pane is dead (.*)$//' -e 's/ *$//'; }

# Says what went wrong, and what the screen showed (SHOWN, or else now).
fail() {
    printf 'console_test %s: %s\n--- screen\n%s\n---\n' "$case_name" "$1" "${2-$(screen)}" >&2
    exit 1
}

# The screen as it must stand at the end, where the case knows it: each
# screen on the way there is the start of it, so that any other fails at
# once rather than after the wait for what will never show.
picture=
on_course() {
    [ -z "$picture" ] || [[ "$picture" == "$1"* ]] ||
        fail "the screen has gone wrong: it is not the start of
$picture" "$1"
}

# Waits until the screen shows TEXT, which may run over several lines.
await() {
    local deadline=$((SECONDS + patience)) shown
    until shown=$(screen) && on_course "$shown" && [[ "$shown" == *"$1"* ]]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no '$1' on the screen"
        sleep 0.05
    done
}

# Waits until the screen shows TEXT as its last line: the program has
# printed it and waits for the answer.
await_prompt() {
    local deadline=$((SECONDS + patience)) shown
    until shown=$(screen) && on_course "$shown" && [ "${shown##*$'\n'}" = "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the screen does not end with '$1'"
        sleep 0.05
    done
}

# Waits until wine's console has taken the terminal: the terminal's own
# echo is off.
await_console() {
    local deadline=$((SECONDS + patience)) tty
    tty=$(terminal display-message -p -t test '#{pane_tty}')
    until [[ "$(stty -F "$tty" -a)" == *" -echo "* ]]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the console did not take the terminal"
        sleep 0.05
    done
}

# Types each argument as a line of its own, Enter after each, at once.
type_lines() {
    local line
    for line in "$@"; do
        terminal send-keys -t test -l -- "$line"
        terminal send-keys -t test Enter
    done
}

# The processes that hold the window's terminal open, with their commands.
holders() {
    local tty fd pid
    tty=$(terminal display-message -p -t test '#{pane_tty}')
    for fd in /proc/[0-9]*/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$tty" ] || continue
        pid=${fd#/proc/}
        pid=${pid%%/*}
        printf '%s %s; ' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# Waits for the program to end, with its exit status, and for the window
# to be marked dead: tmux marks it so once it has shown all that was sent
# to the terminal, and either learnt that the shell has ended or found
# the terminal closed by all.  Through the pipe, only stats' end counts:
# the case has seen the whole report on the screen already, and a wine
# service started meanwhile may hold the pipe open, and the reader with it,
# after stats has ended.
finish() {
    local deadline=$((SECONDS + patience)) dead=
    status=
    [ "$case_name" != pipe ] || dead=1
    until [ -n "$status" ] && [ "$dead" = 1 ]; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            [ -n "$status" ] || fail "the program did not end"
            fail "the program ended with status $status, but the window is not marked dead; the terminal is held open by: $(holders)"
        fi
        sleep 0.05
        on_course "$(screen)"
        [ "$case_name" = pipe ] || dead=$(terminal display-message -p -t test '#{pane_dead}')
        status=$(cat "$work/status" 2>/dev/null || true)
    done
}

# The screen as it must stand, trailing spaces left out; then the exit
# status.
expect() {
    local expected=$1 want_status=$2 seen
    seen=$(screen)
    if [ "$seen" != "$expected" ]; then
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$seen") >&2 || true
        fail "the screen differs (- expected, + seen)"
    fi
    [ "$status" = "$want_status" ] || fail "exit status $status, not $want_status"
}

# wine's console shows each write as one update, the cursor hidden while
# it draws: the text from FIRST to LAST (words, with no space in them) must
# come within one such update, with no cursor shown (ESC [?25h) inside.
one_write() {
    local sent
    sent=$(cat "$work/sent")
    sent=${sent#*"$1"}
    [[ "$sent" == *"$2"* ]] || fail "'$1' ... '$2' was not sent in one write"
    sent=${sent%%"$2"*}
    [[ "$sent" != *$'\e[?25h'* ]] || fail "'$1' ... '$2' came in more than one write: $(cat -v <<<"$sent")"
}

report_1_5_7='Total Numbers: 3
Mean: 4.333333
Median: 5.000000
Mode: 1 5 7
Range: 1 - 7
Sample Variance: 9.333334
Population Variance: 6.222223
Sample Stdandrd Deviation: 3.055051
Population Standard Deviation: 2.494438'

# Typed as a person does, each line once its prompt shows: 1 x 2 is
# refused at x, the 2 after it dropped, and the same prompt asked again.
type_refusal() {
    picture="Total Number of Elements: 3
Enter [1] Number: 1 x 2
Enter [2] Number:
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '2'
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    await_prompt 'Total Number of Elements:'
    type_lines 3
    await_prompt 'Enter [1] Number:'
    type_lines '1 x 2'
    await 'dropped'
    await_prompt 'Enter [2] Number:'
    type_lines 5
    await_prompt 'Enter [3] Number:'
    type_lines 7
    await 'Population Standard Deviation: 2.494438'
    finish
    expect "$picture" 0
}

case $case_name in
refusal)
    type_refusal
    # Each prompt, message and report reaches the console in one write.
    one_write "stats:" "'2'"
    one_write "Numbers:" "2.494438"
    ;;
empty-enter)
    # Enter alone asks again, at the count and at a value.
    picture="Total Number of Elements:
Total Number of Elements: 3
Enter [1] Number:
Enter [1] Number: 1
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    await_prompt 'Total Number of Elements:'
    type_lines ''
    await 'Total Number of Elements:
Total Number of Elements:'
    type_lines 3
    await_prompt 'Enter [1] Number:'
    type_lines ''
    await 'Enter [1] Number:
Enter [1] Number:'
    type_lines 1 5 7
    finish
    expect "$picture" 0
    ;;
paste)
    # All at once, ahead of the prompts that it answers.
    picture="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: x
stats: 'x' is not a number such as 2.5, -3 or 1e6
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    await_prompt 'Total Number of Elements:'
    type_lines 3 1 x 5 7
    finish
    expect "$picture" 0
    ;;
editing)
    # The console's own line editing, which Windows gives every program:
    # Left mends a typed answer (57, the 5 put before the 7), Up recalls
    # the one before.
    picture="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: 57
Enter [3] Number: 57

Total Numbers: 3
Mean: 38.333332
Median: 57.000000
Mode: 57
Range: 1 - 57
Sample Variance: 1045.333374
Population Variance: 696.888916
Sample Stdandrd Deviation: 32.331615
Population Standard Deviation: 26.398653"
    await_prompt 'Total Number of Elements:'
    type_lines 3
    await_prompt 'Enter [1] Number:'
    type_lines 1
    await_prompt 'Enter [2] Number:'
    terminal send-keys -t test 7 Left 5 Enter
    await_prompt 'Enter [3] Number:'
    terminal send-keys -t test Up
    await 'Enter [3] Number: 57'
    terminal send-keys -t test Enter
    finish
    expect "$picture" 0
    ;;
pipe)
    # The prompt passes through the pipe, the message does not: the
    # message waits until the prompt has come out.
    type_refusal
    ;;
errors-to-file)
    # stats 2>err.txt: the messages go to the file, and the prompt asked
    # again stands on a line of its own all the same, unless the Enter
    # after the refused answer (y) ended the line already.
    await_prompt 'Total Number of Elements:'
    type_lines 3
    await_prompt 'Enter [1] Number:'
    type_lines '1 x 2'
    deadline=$((SECONDS + patience))
    until grep -q dropped "$work/err" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no message in the file"
        sleep 0.05
    done
    # A console echoes typing only once the program reads it.
    type_lines y 5 7
    finish
    expect "Total Number of Elements: 3
Enter [1] Number: 1 x 2
Enter [2] Number:
Enter [2] Number: y
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7" 0
    expected_err=$(printf "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '2'\r\nstats: 'y' is not a number such as 2.5, -3 or 1e6\r\n_")
    seen_err=$(cat "$work/err"; printf _)
    [ "$seen_err" = "$expected_err" ] || fail "the file of messages holds: $(cat -v "$work/err")"
    ;;
null)
    # stats >NUL: no prompt shows, so after the echo of a line a message
    # starts at once.  Typed once the console has taken the terminal (its
    # echo off), so that only the console echoes, each line as it is read.
    picture="3
1 x 2
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '2'
5
7"
    await_console
    type_lines 3 '1 x 2' 5 7
    finish
    expect "$picture" 0
    ;;
long)
    # A message that quotes two long answers of e-acutes, and a report of
    # over a kilobyte, its mode listing 100 whole parts of 9 digits: each
    # reaches the console in one write.
    e9=$(printf 'é%.0s' {1..9})
    await_prompt 'Total Number of Elements:'
    type_lines "$e9$e9$e9$e9${e9}é $e9$e9${e9}end"
    await "end'"
    await_prompt 'Total Number of Elements:'
    values=()
    for ((k = 111; k >= 12; --k)); do values+=($((k << 23))); done
    type_lines 100 "${values[@]}"
    await 'Population Standard Deviation: 242146144.000000'
    finish
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    # The console breaks its long lines at the window's width itself.
    mode=$(printf '%s ' $(printf '%s\n' "${values[@]}" | sort -n))
    mode=$(fold -w 100 <<<"Mode: ${mode% }")
    [[ "$(screen)" == *"Enter [100] Number: 100663296

Total Numbers: 100
Mean: 515899392.000000
Median: 515899392.000000
$mode
Range: 100663296 - 931135488
Sample Variance: 59227027781189632.000000
Population Variance: 58634756086038528.000000
Sample Stdandrd Deviation: 243366032.000000
Population Standard Deviation: 242146144.000000" ]] || fail "the report is not whole on the screen"
    one_write "stats:" "end'"
    one_write "Numbers:" "242146144.000000"
    ;;
characters)
    # Read as the characters typed, whatever the console's code page,
    # shown as they are, and named: a minus sign (U+2212) is no '-', and a
    # narrow no-break space (U+202F), which code page 437 lacks, is no '?'.
    await_prompt 'Total Number of Elements:'
    type_lines 2
    await_prompt 'Enter [1] Number:'
    type_lines '½ é'
    await 'dropped'
    await_prompt 'Enter [1] Number:'
    type_lines '−3'
    await "U+2212"
    await_prompt 'Enter [1] Number:'
    nnbsp=$(printf '\342\200\257')
    type_lines "1${nnbsp}000"
    await "U+202F"
    await_prompt 'Enter [1] Number:'
    type_lines 1 2
    finish
    expect "Total Number of Elements: 2
Enter [1] Number: ½ é
stats: '½' is not a number such as 2.5, -3 or 1e6; '½' is U+00BD; dropped: 'é'
Enter [1] Number: −3
stats: '−3' is not a number such as 2.5, -3 or 1e6; '−' is U+2212, type '-'
Enter [1] Number: 1${nnbsp}000
stats: '1${nnbsp}000' is not a number such as 2.5, -3 or 1e6; '$nnbsp' is U+202F, type the number without it
Enter [1] Number: 1
Enter [2] Number: 2

Total Numbers: 2
Mean: 1.500000
Median: 1.500000
Mode: 1 2
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000" 0
    ;;
astral)
    # A character beyond U+FFFF comes from the console as two UTF-16
    # units, a surrogate pair: read as the one character, and named so.
    # wine's console draws each half of a pair on the terminal as U+FFFD,
    # in its echo and in the message alike.
    grin=$(printf '\360\237\230\200')
    halves=$(printf '\357\277\275\357\277\275')
    picture="Total Number of Elements: 2$halves
stats: the count '2$halves' is not a whole number from 2 to 100; '$halves' is U+1F600
Total Number of Elements: 2
Enter [1] Number: 1
Enter [2] Number: 2

Total Numbers: 2
Mean: 1.500000
Median: 1.500000
Mode: 1 2
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000"
    await_prompt 'Total Number of Elements:'
    type_lines "2$grin"
    await "U+1F600"
    await_prompt 'Total Number of Elements:'
    type_lines 2 1 2
    finish
    expect "$picture" 0
    ;;
wide-line)
    # A line of 1500 minus signs (U+2212), each one UTF-16 unit that takes
    # three bytes in UTF-8: more than the reader's buffer holds, so it is
    # read in parts that each fit, and refused as one answer.  Its echo is
    # left unchecked: wine's console draws now and then a character that
    # one of its writes to the terminal splits as two U+FFFD.
    minus=$(printf '\342\210\222')
    line=
    for ((k = 0; k < 1500; ++k)); do line+=$minus; done
    await_prompt 'Total Number of Elements:'
    type_lines "$line"
    await "is too long"
    await_prompt 'Total Number of Elements:'
    type_lines 2 1 2
    await 'Population Standard Deviation: 0.500000'
    finish
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    forty=${line:0:40}
    # The console breaks the message at the window's 100 columns.
    [[ "$(screen)" == *"
stats: the count '$forty...' is too long; an answer has at most 25
6 bytes; '$minus' is U+2212, type '-'
Total Number of Elements: 2
Enter [1] Number: 1
Enter [2] Number: 2

Total Numbers: 2
Mean: 1.500000
Median: 1.500000
Mode: 1 2
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000" ]] || fail "the refusal and the report are not on the screen as they must be"
    ;;
ctrl-c)
    # Ctrl-C at a prompt ends the run at once: no message, no report.
    # Windows ends it with status 0xC000013A; wine 8's handler with 0.
    # wine's console read goes on waiting through a Ctrl-C, where
    # Windows' comes back empty first, so wine cannot show that such a
    # read is not taken for the end of the input.
    picture='Total Number of Elements:'
    await_prompt 'Total Number of Elements:'
    terminal send-keys -t test C-c
    finish
    expect "$picture" 0
    ;;
*)
    echo "console_test: no case '$case_name'" >&2
    exit 2
    ;;
esac
