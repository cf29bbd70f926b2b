#!/bin/sh
# STATS.COM at the DOS console as a person uses it: DOSBox in a window of
# its own on a virtual X display (Xvfb), keys typed into that window
# (xdotool), and the text screen read back once the program has ended.
# Usage: console_test.sh CASE STATS.COM RUN.COM
# Cases: refusal, empty-enter, ctrl-z, ctrl-z-after-refusal,
# ctrl-z-after-answers, ctrl-c, report, keys, wrap.
#
# DOSBox shows nothing outside its window while it runs, so the keys are
# typed as soon as the program starts (a marker file that the session
# writes just before it says when) rather than after each prompt.  The
# console echoes a key only when the program reads it, so the screen is the
# same as if each line were typed after its prompt.  RUN.COM runs the
# program at the console and keeps its exit status and the text screen
# (B800:0000) in files.  Exits 77 (skipped) when a tool is missing.  With
# KEEP set, the temporary folder stays, for a look at what went wrong.
set -eu
case_name=$1
stats_com=$2
run_com=$3
patience=60  # seconds for any one thing to happen

for tool in dosbox Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "console_test: skipped: no $tool (apt-get install dosbox xvfb xdotool)"
        exit 77
    }
done

work=$(mktemp -d)
xvfb=
dosbox=
# Each is waited for: an X server still on its way out could remove the
# socket of the next one that takes its display number.
cleanup() {
    [ -z "$dosbox" ] || { kill "$dosbox" 2>/dev/null; wait "$dosbox" 2>/dev/null; } || true
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
    if [ -n "${KEEP:-}" ]; then
        echo "kept $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "console_test $case_name: $1" >&2
    if [ -f "$work/screen.txt" ]; then
        printf -- '--- screen\n' >&2
        cat "$work/screen.txt" >&2
        printf -- '---\n' >&2
    fi
    exit 1
}

# Whether the file holds a whole line: a display number of two digits may
# be seen half written.
has_line() {
    [ -f "$1" ] && [ "$(wc -l <"$1")" -ge 1 ]
}

# Waits until the file FILE holds a line, while the process PROCESS runs
# and for $patience seconds at most; if it does not, fails with MESSAGE and
# the log LOG.
await_file() {
    tries=$((patience * 20))
    until has_line "$1"; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ] || ! kill -0 "$4" 2>/dev/null; then
            sleep 0.2
            has_line "$1" || fail "$2: $(cat "$3")"
        fi
        sleep 0.05
    done
}

# Drive C: holds the program and the runner.
mkdir "$work/c" "$work/home"
cp "$stats_com" "$work/c/STATS.COM"
cp "$run_com" "$work/c/RUN.COM"

# A display of its own, on the first free number; Xvfb says which.  It
# must not reset when its last client leaves (xdotool's below, here), or
# DOSBox's connection may come in the middle of the reset and fail.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
await_file "$work/display" "Xvfb did not start" "$work/xvfb.log" "$xvfb"
DISPLAY=:$(cat "$work/display")
export DISPLAY
# Until it takes a client: the number may come before the server is ready.
tries=$((patience * 20))
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "no X server on $DISPLAY: $(cat "$work/xvfb.log")"
    sleep 0.05
done

# DOSBox keeps its own settings under HOME, so it gets one of its own.
# Keys are taken as characters (usescancodes=false), whatever the X
# keyboard's codes; the window's text screen is the usual 80 x 25.
cat >"$work/home/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
usescancodes=false
autolock=false
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[serial]
serial1=disabled
serial2=disabled
[dos]
keyboardlayout=none
[autoexec]
@echo off
mount c "$work/c" >NUL
c:
cls
echo go>GO.TXT
RUN STATS.COM . . . STATUS.TXT SCREEN.DAT
exit
CONF
HOME=$work/home SDL_AUDIODRIVER=dummy timeout "$patience" \
    dosbox -noconsole -conf "$work/home/dosbox.conf" >"$work/dosbox.log" 2>&1 </dev/null &
dosbox=$!
await_file "$work/c/GO.TXT" "the DOS session did not start" "$work/dosbox.log" "$dosbox"
window=$(timeout "$patience" xdotool search --sync --class dosbox | head -n 1) || fail "no DOSBox window"
# Keys go to the window that has the focus, with the pointer off it: over
# it, X hands them to SDL's inner window, which does not take them.
xdotool mousemove 1020 760
xdotool windowfocus --sync "$window"

# Types each argument as a line, Enter after each.  xdotool's own newline
# is not a key DOSBox knows, so Enter is a key of its own.
type_lines() {
    for line in "$@"; do
        [ -z "$line" ] || xdotool type --delay 20 -- "$line"
        xdotool key --delay 20 Return
    done
}

. "$(dirname "$0")/../terminal/screens.sh"

case $case_name in
refusal)
    # 1 x 2 is refused at x, the 2 after it dropped, and the same prompt
    # asked again; the message stands on a line of its own.
    type_lines 3 '1 x 2' 5 7
    status=0
    expected=$refusal_screen
    ;;
empty-enter)
    # Enter alone asks again, at the count and at a value.
    type_lines '' 3 '' 1 5 7
    status=0
    expected=$empty_enter_screen
    ;;
ctrl-z)
    # Ctrl-Z, then Enter, ends the input.  DOSBox echoes the Ctrl-Z as
    # the character 0x1A (MS-DOS shows ^Z), and the Enter after it ends
    # the line, so the message follows on the next, with no empty line.
    type_lines 3 1
    xdotool key --delay 20 ctrl+z Return
    status=1
    expected="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: $(printf '\032')
stats: input ended after 1 of 3 numbers"
    ;;
ctrl-z-after-refusal)
    # The same Ctrl-Z after an answer that is refused: the refusal, then
    # the end, each on a line of its own.
    type_lines 3 1
    xdotool type --delay 20 x
    xdotool key --delay 20 ctrl+z Return
    status=1
    expected="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: x$(printf '\032')
stats: 'x' is not a number such as 2.5, -3 or 1e6
stats: input ended after 1 of 3 numbers"
    ;;
ctrl-z-after-answers)
    # Ctrl-Z after answers typed ahead on one line: the prompt shown for
    # the second stands after that line's echo, so the message starts a
    # line of its own.
    xdotool type --delay 20 '2 1'
    xdotool key --delay 20 ctrl+z Return
    status=1
    expected="Total Number of Elements: 2 1$(printf '\032')
Enter [1] Number:
stats: input ended after 1 of 2 numbers"
    ;;
ctrl-c)
    # Ctrl-C ends the run as DOS's own does, here at the Enter with which
    # DOSBox hands it over: no report, no refusal and no new prompt.
    type_lines 3 1
    xdotool key --delay 20 ctrl+c Return
    status=0
    expected="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: $(printf '\003')"
    ;;
report)
    # A whole run: every line of the report, after the last answer.
    type_lines 3 1 5 7
    status=0
    expected="Total Number of Elements: 3
Enter [1] Number: 1
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    ;;
keys)
    # A key with no character reaches the program as a NUL and its scan
    # code, and is named in the quote as the key; a control character by
    # its value.
    type_lines 3
    xdotool type --delay 20 4
    xdotool key --delay 20 ctrl+a Return F3 Return
    xdotool type --delay 20 7
    xdotool key --delay 20 Left
    xdotool type --delay 20 1
    xdotool key --delay 20 Return Up Return Delete Return
    type_lines 1 5 7
    status=0
    # DOSBox echoes Ctrl-A as its glyph (01h), F3 as that of 00h, and
    # each of the others as E0h.
    e0=$(printf '\340')
    expected="Total Number of Elements: 3
Enter [1] Number: 4$(printf '\001')
stats: '4<01h>' is not a number such as 2.5, -3 or 1e6
Enter [1] Number: ^@
stats: '<F3>' is not a number such as 2.5, -3 or 1e6
Enter [1] Number: 7${e0}1
stats: '7<Left>1' is not a number such as 2.5, -3 or 1e6
Enter [1] Number: $e0
stats: '<Up>' is not a number such as 2.5, -3 or 1e6
Enter [1] Number: $e0
stats: '<Del>' is not a number such as 2.5, -3 or 1e6
Enter [1] Number: 1
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    ;;
wrap)
    # A message longer than 79 columns breaks at its last space within
    # them, and goes on indented by two, on the screen; in a file it is
    # one line (the table's cases).
    # A message of 79 columns is one line; one of 80 is not.
    type_lines 3 'x 1 2 3 4 5 6 7 8 9' 'x 1 2 3 4 5 6 7 8 10' 'x 10 20 30 40 50 60 70 80 90 100 110 120 130' 1 5 7
    status=0
    expected="Total Number of Elements: 3
Enter [1] Number: x 1 2 3 4 5 6 7 8 9
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '1 2 3 4 5 6 7 8 9'
Enter [1] Number: x 1 2 3 4 5 6 7 8 10
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '1 2 3 4 5 6 7 8
  10'
Enter [1] Number: x 10 20 30 40 50 60 70 80 90 100 110 120 130
stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '10 20 30 40 50 60
  70 80 90 100 110 120 1...'
Enter [1] Number: 1
Enter [2] Number: 5
Enter [3] Number: 7

$report_1_5_7"
    ;;
*)
    echo "console_test: no case '$case_name'" >&2
    exit 2
    ;;
esac

ended=0
wait "$dosbox" || ended=$?
dosbox=
[ "$ended" -ne 124 ] || fail "the program did not end within $patience seconds: it still waits for input, or hangs"
[ "$ended" -eq 0 ] || fail "DOSBox failed (status $ended): $(cat "$work/dosbox.log")"
[ -s "$work/c/SCREEN.DAT" ] || fail "the runner kept no screen: $(cat "$work/dosbox.log")"

# The screen as text: each cell's character without its attribute (the
# glyph of 00h as ^@, which a shell's text cannot hold), each row without
# trailing blanks, and no empty rows at the foot.
LC_ALL=C od -An -v -tu1 -w160 "$work/c/SCREEN.DAT" |
    LC_ALL=C awk '{ row = ""; for (i = 1; i <= NF; i += 2) row = row ($i == 0 ? "^@" : sprintf("%c", $i)); sub(/ +$/, "", row); print row }' |
    LC_ALL=C awk '{ rows[NR] = $0; if ($0 != "") last = NR } END { for (i = 1; i <= last; ++i) print rows[i] }' \
        >"$work/screen.txt"
printf '%s\n' "$expected" >"$work/expected.txt"
if ! cmp -s "$work/expected.txt" "$work/screen.txt"; then
    diff "$work/expected.txt" "$work/screen.txt" >&2 || true
    fail "the screen differs (< expected, > seen)"
fi
seen_status=$(tr -d '\r\n' <"$work/c/STATUS.TXT")
[ "$seen_status" = "$status" ] || fail "exit status $seen_status, not $status"
echo "console_test $case_name: passed"
