# Sourced by the tests that type at a program in a terminal emulator
# (tmux, on a socket of the test's own) and read its screen back: the
# line editor's at a Unix terminal, and the console's under wine.  Each
# step waits for what it needs, never for a fixed time: until_true polls,
# and fails after $patience seconds.  The test sets case_name and
# patience, and defines finish, which waits for the program's end and
# sets $status.

test_name=$(basename "$0" .sh)
work=$(mktemp -d)
socket="$work/tmux"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
terminal() { tmux -S "$socket" "$@"; }

# start_terminal COLUMNS ROWS COMMAND: COMMAND in a window of that size,
# which stays once it ends, with its screen.  What the program sends the
# terminal, escape sequences and all, is kept in $work/sent; $tty is the
# window's terminal.
start_terminal() {
    terminal -f /dev/null new-session -d -x "$1" -y "$2" -s test "$3"
    terminal set-option -t test remain-on-exit on
    terminal pipe-pane -t test -o "cat >>'$work/sent'"
    tty=$(terminal display-message -p -t test '#{pane_tty}')
}

# The screen as the terminal shows it, without trailing spaces or tmux's
# own line once the program has ended; $(screen) drops the empty lines at
# its foot.  visible: the window alone, without what has scrolled (or
# been cleared) off it.
capture() { terminal capture-pane -p -J "$@" -t test | sed -e 's/Pane is dead (.*)$//' -e 's/ *$//'; }
screen() { capture -S -; }
visible() { capture; }

# Says what went wrong, and what the screen showed (SHOWN, or else now).
fail() {
    printf '%s %s: %s\n--- screen\n%s\n---\n' "$test_name" "$case_name" "$1" "${2-$(screen)}" >&2
    exit 1
}

# Polls until COMMAND... succeeds, or fails with WHAT.
until_true() {
    local what=$1 deadline=$((SECONDS + patience))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what"
        sleep 0.05
    done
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

# Whether the screen shows TEXT, which may run over several lines.
shows() {
    local shown
    shown=$(screen) && on_course "$shown" && [[ "$shown" == *"$1"* ]]
}
await() { until_true "no '$1' on the screen" shows "$1"; }

keys() { terminal send-keys -t test "$@"; }
text() { terminal send-keys -t test -l -- "$1"; }
# Types each argument as a line of its own, Enter after each, at once.
type_lines() {
    local line
    for line in "$@"; do
        text "$line"
        keys Enter
    done
}

# Once the program has ended, the screen as it must stand, trailing spaces
# left out; then the exit status.
expect() {
    local expected=$1 want_status=$2 seen
    finish
    seen=$(screen)
    if [ "$seen" != "$expected" ]; then
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$seen") >&2 || true
        fail "the screen differs (- expected, + seen)"
    fi
    [ "$status" = "$want_status" ] || fail "exit status $status, not $want_status"
}
