#!/usr/bin/env bash
# stats at a Unix terminal, read through its line editor: keys typed into
# a terminal emulator (tmux, on a socket of this test's own), the screen
# read back from it.  Each step waits for what it needs (the screen to
# show a text, the editor to hold the terminal, the program to end),
# never for a fixed time.  Every case also checks that the terminal's
# settings (stty -g) are after the run what they were before it.
# Usage: line_editor_test.sh CASE STATS
# Cases: arrows, history, keys, utf8, bytes, redraw, paste, several,
# refused-on-line, errors-to-file, long, editrc, eof, refusal-eof,
# interrupt, term, hangup, stop, resize, dumb, to-file.
set -euo pipefail
case_name=$1
stats=$2
patience=60  # seconds for any one thing to show up
. "$(dirname "$0")/tmux.sh"

# The run, in a shell with job control, so that stats has a process group
# of its own (as at an interactive shell) and Ctrl-Z stops it alone: the
# terminal's settings before and after, and while it is stopped; `fg` once
# the test says so through a FIFO.  No ~/.editrc but the case's own.  A
# shell whose foreground job dies of SIGINT dies of it too, unless it
# handles it: a trap, not an ignored signal, which stats would inherit.
mkfifo "$work/resume"
mkdir "$work/home"
cat >"$work/run" <<'EOF'
set -m
trap : INT
work=$1
redirect=$2
shift 2
cd "$work"
stty -g >"$work/before"
# Only stats' own streams are redirected: the shell's stderr is the
# terminal through which it controls its jobs.
case $redirect in
    out) "$@" >"$work/out" ;;
    err) "$@" 2>"$work/err" ;;
    *) "$@" ;;
esac
status=$?
while [ "$status" = 148 ]; do
    stty -g >"$work/while-stopped"
    read -r _ <"$work/resume"
    fg >/dev/null
    status=$?
done
stty -g >"$work/after"
echo "$status" >"$work/status"
EOF
locale=C.UTF-8
term=screen
redirect=
case $case_name in
    bytes) locale=C ;;
    dumb) term=dumb ;;
    to-file) redirect=out ;;
    errors-to-file) redirect=err ;;
    editrc) printf 'bind -v\n' >"$work/home/.editrc" ;;
esac
printf -v command 'env -u EDITRC TERM=%q LC_ALL=%q HOME=%q bash %q %q %q %q' \
    "$term" "$locale" "$work/home" "$work/run" "$work" "${redirect:-none}" "$stats"
# tmux itself reads what is typed as UTF-8.
LC_ALL=C.UTF-8 start_terminal 80 40 "$command"

# The last line is TEXT, or ends with a blank and TEXT.
ends_with() {
    local shown
    shown=$(screen)
    shown=${shown##*$'\n'}
    [ "$shown" = "$1" ] || [[ "$shown" == *" $1" ]]
}
editing() { [[ "$(stty -F "$tty" -a 2>/dev/null)" == *" -icanon "* ]]; }
canonical() { [[ "$(stty -F "$tty" -a 2>/dev/null)" == *" icanon "* ]]; }
ended() { [ -s "$work/status" ]; }

# Waits for the prompt at the end of the screen's last line, then for the editor to
# hold the terminal: keys typed before that would be echoed by the
# terminal's own line mode.  The editor gives the terminal back between
# two lines, before the next prompt is written.
await_prompt() {
    until_true "the screen does not end with '$1'" ends_with "$1"
    until_true "the editor does not take the terminal at '$1'" editing
}

finish() {
    until_true "the program did not end" ended
    status=$(cat "$work/status")
    cmp -s "$work/before" "$work/after" ||
        fail "the terminal's settings differ after the run: $(cat "$work/before") before, $(cat "$work/after") after"
}

# stats: the child of the run's shell, itself the child of env's exec.
stats_pid() {
    local shell
    shell=$(terminal display-message -p -t test '#{pane_pid}')
    pgrep -P "$shell" | head -n 1
}

report_2_4='Total Numbers: 2
Mean: 3.000000
Median: 3.000000
Mode: 2 4
Range: 2 - 4
Sample Variance: 2.000000
Population Variance: 1.000000
Sample Stdandrd Deviation: 1.414214
Population Standard Deviation: 1.000000'
report_2_43='Total Numbers: 2
Mean: 22.500000
Median: 22.500000
Mode: 2 43
Range: 2 - 43
Sample Variance: 840.500000
Population Variance: 420.250000
Sample Stdandrd Deviation: 28.991379
Population Standard Deviation: 20.500000'

# The count 2, then the values 2 and 4, each once its prompt shows.
count_2() {
    await_prompt 'Total Number of Elements:'
    text 2
    keys Enter
}
values_2_4() {
    await_prompt 'Enter [1] Number:'
    text 2
    keys Enter
    await_prompt 'Enter [2] Number:'
    text 4
    keys Enter
}

# The count 2, then 2 x 9 on one line: 2 taken, x refused, 9 dropped.  And
# the second value typed as 3, with 4 put before it.
count_2_then_2_x_9() {
    count_2
    await_prompt 'Enter [1] Number:'
    text '2 x 9'
    keys Enter
}
mended_43() {
    await_prompt 'Enter [2] Number:'
    text 3
    keys Left
    text 4
    keys Enter
}

# Once the keys have made the count COUNT: its refusal, then the count 2
# and the values 2 and 4.
too_large_then_2_4() {
    count_2
    values_2_4
    expect "Total Number of Elements: $1
stats: the count '$1' is too large; at most 100 numbers
Total Number of Elements: 2
Enter [1] Number: 2
Enter [2] Number: 4

$report_2_4" 0
}

case $case_name in
arrows)
    # The cursor moved back over two characters: 4 goes in before them.
    await_prompt 'Total Number of Elements:'
    text 12
    keys Left Left
    text 4
    keys Enter
    too_large_then_2_4 412
    ;;
history)
    # A refused answer recalled with Up, mended and sent again; Up twice
    # and Down once on the way, through the answers of this run only.
    count_2
    await_prompt 'Enter [1] Number:'
    text 1,5
    keys Enter
    await_prompt 'Enter [1] Number:'
    keys Up Up
    await 'Enter [1] Number: 2'
    keys Down
    await 'Enter [1] Number: 1,5'
    keys Left BSpace
    text .
    keys Enter
    await_prompt 'Enter [2] Number:'
    keys Up
    await 'Enter [2] Number: 1.5'
    keys BSpace BSpace BSpace
    text 2.5
    keys Enter
    expect "Total Number of Elements: 2
Enter [1] Number: 1,5
stats: '1,5' is not a number such as 2.5, -3 or 1e6; the decimal point is '.'
Enter [1] Number: 1.5
Enter [2] Number: 2.5

Total Numbers: 2
Mean: 2.000000
Median: 2.000000
Mode: 1 2
Range: 1 - 2
Sample Variance: 0.500000
Population Variance: 0.250000
Sample Stdandrd Deviation: 0.707107
Population Standard Deviation: 0.500000" 0
    ;;
keys)
    # One value mended by each key; the mode lists them all, sorted.  A
    # file named 8123 stands where completion would find it.
    : >"$work/8123"
    await_prompt 'Total Number of Elements:'
    text 10
    keys Enter
    step() {  # PROMPT_NUMBER KEYS...
        local number=$1
        shift
        await_prompt "Enter [$number] Number:"
        "$@"
        keys Enter
    }
    home_end() { text 23; keys Home; text 1; keys End; text 4; }          # 1234
    ctrl_a_e() { text 56; keys C-a; text 4; keys C-e; text 7; }           # 4567
    delete() { text 9x8; keys Left Left DC; }                             # 98
    ctrl_w() { text '5 1,5 '; keys C-w; text 6; }                         # 5 and 6
    ctrl_u() { text xy3; keys Left C-u; text 2; }                         # 23
    ctrl_k() { text 45xy; keys Left Left C-k; }                           # 45
    ctrl_d() { text 6x7; keys Left Left C-d; }                            # 67
    tab() { text 8; keys Tab; }                                           # 8
    backspace() { text 300; keys Left BSpace; }                           # 30
    step 1 home_end
    step 2 ctrl_a_e
    step 3 delete
    step 4 ctrl_w
    step 6 ctrl_u
    step 7 ctrl_k
    step 8 ctrl_d
    step 9 tab
    step 10 backspace
    finish
    [[ "$(screen)" == *$'\nMode: 5 6 8 23 30 45 67 98 1234 4567\n'* ]] || fail "the values are not those the keys make"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    ;;
utf8)
    # Each Backspace takes one character whole, whatever its bytes.
    count_2
    await_prompt 'Enter [1] Number:'
    text 'é'
    await 'Enter [1] Number: é'
    keys BSpace
    text 2
    keys Enter
    await_prompt 'Enter [2] Number:'
    text '−中é4'
    await 'Enter [2] Number: −中é4'
    keys Left BSpace BSpace BSpace
    until_true "three Backspaces did not leave the 4 alone" ends_with 'Enter [2] Number: 4'
    keys Enter
    expect "Total Number of Elements: 2
Enter [1] Number: 2
Enter [2] Number: 4

$report_2_4" 0
    ;;
bytes)
    # Under C, which codes nothing beyond ASCII, a byte beyond it still
    # reaches the answer, and is refused and named, as without the editor:
    # never dropped, so that "2é" is not taken as 2.  The editor decodes
    # what the terminal sends as UTF-8 there, so one Backspace takes é
    # whole.
    count_2
    await_prompt 'Enter [1] Number:'
    text '2é'
    keys Enter
    await_prompt 'Enter [1] Number:'
    text '2é'
    keys BSpace Enter
    await_prompt 'Enter [2] Number:'
    text 34
    keys Left BSpace Enter
    expect "Total Number of Elements: 2
Enter [1] Number: 2é
stats: '2\\u00e9' is not a number such as 2.5, -3 or 1e6; '\\u00e9' is U+00E9
Enter [1] Number: 2
Enter [2] Number: 4

$report_2_4" 0
    ;;
redraw)
    # Ctrl-L clears the screen and draws the prompt and the line again.
    count_2
    await_prompt 'Enter [1] Number:'
    text 2
    keys C-l
    until_true "Ctrl-L did not clear the screen" [ "$(visible)" = 'Enter [1] Number: 2' ]
    keys Enter
    await_prompt 'Enter [2] Number:'
    text 4
    keys Enter
    finish
    [[ "$(screen)" == *"
Enter [1] Number: 2
Enter [2] Number: 4

$report_2_4" ]] || fail "the screen is not that after Ctrl-L"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    ;;
paste)
    # Five lines at once, one of them refused: each answer after its own
    # prompt, and the message on a line of its own between the refused
    # answer and the prompt asked again, though more lines wait.  Then the
    # last two.
    await_prompt 'Total Number of Elements:'
    printf '5\n1\nx\n2\n3\n' | terminal load-buffer -
    terminal paste-buffer -t test
    await_prompt 'Enter [4] Number:'
    printf '4\n5\n' | terminal load-buffer -
    terminal paste-buffer -t test
    expect "Total Number of Elements: 5
Enter [1] Number: 1
Enter [2] Number: x
stats: 'x' is not a number such as 2.5, -3 or 1e6
Enter [2] Number: 2
Enter [3] Number: 3
Enter [4] Number: 4
Enter [5] Number: 5

Total Numbers: 5
Mean: 3.000000
Median: 3.000000
Mode: 1 2 3 4 5
Range: 1 - 5
Sample Variance: 2.500000
Population Variance: 2.000000
Sample Stdandrd Deviation: 1.581139
Population Standard Deviation: 1.414214" 0
    ;;
several)
    # Several numbers on one line answer several prompts, which then
    # stand side by side on the next line, wrapped past the window's 80
    # columns; the answer to the last of them is edited after them.  An
    # empty Enter asks again.
    await_prompt 'Total Number of Elements:'
    text '6 1 2 3 4'
    keys Enter
    await_prompt 'Enter [1] Number: Enter [2] Number: Enter [3] Number: Enter [4] Number: Enter [5] Number:'
    text 5
    keys Left
    text 6
    keys Enter
    await_prompt 'Enter [6] Number:'
    keys Enter
    await_prompt 'Enter [6] Number:'
    text 7
    keys Enter
    finish
    [[ "$(screen)" == "Total Number of Elements: 6 1 2 3 4
Enter [1] Number: Enter [2] Number: Enter [3] Number: Enter [4] Number: Enter [5] Number: 65
Enter [6] Number:
Enter [6] Number: 7

Total Numbers: 6
"*"
Mode: 1 2 3 4 7 65
"* ]] || fail "the screen is not that of several answers on a line"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    ;;
refused-on-line)
    # A refusal after an answer taken from the same line: the message on a
    # line of its own, and the prompt asked again after it, where the
    # editor draws it as it stands.
    count_2_then_2_x_9
    mended_43
    expect "Total Number of Elements: 2
Enter [1] Number: 2 x 9
Enter [2] Number:
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '9'
Enter [2] Number: 43

$report_2_43" 0
    ;;
errors-to-file)
    # stats 2>err.txt: the message goes to the file, and the prompt asked
    # again starts a line of its own, where the editor draws it alone.
    count_2_then_2_x_9
    await 'Enter [2] Number:
Enter [2] Number:'
    mended_43
    expect "Total Number of Elements: 2
Enter [1] Number: 2 x 9
Enter [2] Number:
Enter [2] Number: 43

$report_2_43" 0
    [ "$(cat "$work/err")" = "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '9'" ] ||
        fail "the message file holds: $(cat "$work/err")"
    ;;
long)
    # An answer past 256 bytes is refused as ever, and asked again.
    await_prompt 'Total Number of Elements:'
    text "$(printf '%0300d' 0)"
    keys Enter
    await 'is too long'
    count_2
    values_2_4
    finish
    [[ "$(screen)" == *"stats: the count '0000000000000000000000000000000000000000...' is too long; an answer has at most 256 bytes
Total Number of Elements: 2
Enter [1] Number: 2"* ]] || fail "the long answer was not refused as it should be"
    ;;
editrc)
    # ~/.editrc chooses vi: Escape, then i inserts before the last digit.
    await_prompt 'Total Number of Elements:'
    text 12
    keys Escape
    text i4
    keys Enter
    too_large_then_2_4 142
    ;;
eof)
    # Ctrl-D on an empty line ends the input; in the middle of a line it
    # deleted the character under the cursor (see keys).
    count_2
    await_prompt 'Enter [1] Number:'
    keys C-d
    expect "Total Number of Elements: 2
Enter [1] Number:
stats: input ended after 0 of 2 numbers" 1
    ;;
refusal-eof)
    count_2
    await_prompt 'Enter [1] Number:'
    text x
    keys Enter
    await_prompt 'Enter [1] Number:'
    keys C-d
    expect "Total Number of Elements: 2
Enter [1] Number: x
stats: 'x' is not a number such as 2.5, -3 or 1e6
Enter [1] Number:
stats: input ended after 0 of 2 numbers" 1
    ;;
interrupt)
    count_2
    await_prompt 'Enter [1] Number:'
    text 3
    keys C-c
    finish
    [ "$status" = 130 ] || fail "exit status $status after Ctrl-C, not 130"
    ;;
term | hangup)
    signal=TERM
    [ "$case_name" = hangup ] && signal=HUP
    count_2
    await_prompt 'Enter [1] Number:'
    text 3
    await 'Enter [1] Number: 3'
    kill -s "$signal" "$(stats_pid)"
    finish
    want=$((128 + $(kill -l "$signal")))
    [ "$status" = "$want" ] || fail "exit status $status after SIG$signal, not $want"
    ;;
stop)
    # Ctrl-Z gives the terminal back as it was found; after fg the prompt
    # and the line typed so far are drawn again, and editing goes on.
    count_2
    await_prompt 'Enter [1] Number:'
    text 3
    await 'Enter [1] Number: 3'
    keys C-z
    until_true "Ctrl-Z did not stop the program" [ -s "$work/while-stopped" ]
    cmp -s "$work/before" "$work/while-stopped" || fail "the terminal's settings differ while the program is stopped"
    sent=$(wc -c <"$work/sent")
    echo >"$work/resume"
    until_true "the line was not drawn again after fg" \
        eval '[[ "$(tail -c +$((sent + 1)) "$work/sent")" == *"Enter [1] Number: 3"* ]]'
    until_true "the editor does not take the terminal after fg" editing
    keys Left
    text 2
    keys Enter
    await_prompt 'Enter [2] Number:'
    text 4
    keys Enter
    finish
    [[ "$(screen)" == *"Mode: 4 23"* ]] || fail "the line was not edited on after fg"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    ;;
resize)
    # A narrower window: libedit takes its size at once, and draws the
    # prompt and the line anew, from the row's start, at the next key that
    # changes the line.  Editing goes on in the new width.  The kernel
    # signals the resize before tmux types the keys after it.
    count_2
    await_prompt 'Enter [1] Number:'
    text 3
    await 'Enter [1] Number: 3'
    sent=$(wc -c <"$work/sent")
    terminal resize-window -t test -x 50 -y 30
    keys Left
    text 2
    until_true "the line was not drawn again after the resize" \
        eval '[[ "$(tail -c +$((sent + 1)) "$work/sent")" == *$'"'"'\r'"'"'"Enter [1] Number: 23"* ]]'
    keys Enter
    await_prompt 'Enter [2] Number:'
    text 4
    keys Enter
    finish
    [[ "$(screen)" == *"Mode: 4 23"* ]] || fail "the line was not edited on after the resize"
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    ;;
dumb | to-file)
    # No editor: the terminal's own line mode, as ever, takes the arrow's
    # bytes into the answer.  Typed ahead of the prompt or not, the
    # terminal holds the line for stats.
    until_true "the terminal is not in its own line mode" canonical
    text 12
    keys Left
    text 4
    keys Enter
    await "stats: the count '12\u001b[D4' is not a whole number from 2 to 100"
    text 2
    keys Enter
    text '2 4'
    keys Enter
    finish
    [ "$status" = 0 ] || fail "exit status $status, not 0"
    if [ "$case_name" = to-file ]; then
        expected="Total Number of Elements: Total Number of Elements: Enter [1] Number: Enter [2] Number: 
${report_2_4/Mode: 2 4/Mode: 2 4 }"
        [ "$(cat "$work/out")" = "$expected" ] || fail "stdout differs: $(cat -A "$work/out")"
    fi
    ;;
*)
    echo "no such case: $case_name" >&2
    exit 2
    ;;
esac
