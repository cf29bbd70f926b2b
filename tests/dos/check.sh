# Sourced by the DOS tests that run STATS.COM through RUN.COM: compares a
# file a run left with what it must hold, byte for byte, as od shows them
# (so a CR or a stray byte is seen), and notes a difference in $failed.
failed=0
check() {  # NAME FILE EXPECTED
    local got
    got=$(od -An -c "$2" 2>/dev/null || echo missing)
    if [ "$got" != "$(printf '%s' "$3" | od -An -c)" ]; then
        echo "FAILED $1: $(basename "$2") is$got"
        failed=1
    fi
}
