#!/usr/bin/env bash
# scripts/check-hardening on what this tree builds, and on the checker
# itself: tiny programs built with every protection must pass, and one
# built without each protection in turn must fail, naming what it lacks.
# A checker that let one through would pass a build that had lost it.
# Usage: hardening_test.sh SOURCE_DIR build PROGRAM...
#        hardening_test.sh SOURCE_DIR checker C_COMPILER
# Exits 77 (skipped) where a tool it needs is missing.
set -euo pipefail
source_dir=$1
mode=$2
shift 2
check="$source_dir/scripts/check-hardening"

needs_hardening_check() {
    if ! command -v hardening-check >/dev/null; then
        echo "skipped: hardening-check (devscripts) is not installed"
        exit 77
    fi
}

if [ "$mode" = build ]; then
    for program in "$@"; do
        [[ "$program" == *.exe ]] || needs_hardening_check
    done
    exec "$check" "$@"
fi

cc=$1
needs_hardening_check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An array on the stack, for the canary, and a call the C library checks
# where _FORTIFY_SOURCE knows the buffer's size.
cat >"$work/tiny.c" <<'C'
#include <stdio.h>
int main(int argc, char **argv)
{
    char text[64];
    snprintf(text, sizeof text, "%s %d", argv[0], argc);
    puts(text);
    return 0;
}
C
# Nothing to fortify: hardening-check says "unknown", which is no yes.
echo 'int main(void) { return 0; }' >"$work/plain.c"
source=tiny.c
failed=0

# expect NAME WHAT COMPILER FLAGS...: builds NAME, and expects the checker
# to pass it when WHAT is empty, or else to fail it saying WHAT.
expect() {
    local name=$1 what=$2 compiler=$3 report
    shift 3
    "$compiler" "$@" "$work/$source" -o "$work/$name"
    if report=$("$check" "$work/$name"); then
        if [ -n "$what" ]; then
            printf '%s\nFAIL: the checker passed %s, which lacks %s\n' "$report" "$name" "$what"
            failed=1
        fi
    elif [ -z "$what" ]; then
        printf '%s\nFAIL: the checker refused %s, built with every protection\n' "$report" "$name"
        failed=1
    elif ! grep -qF "$work/$name: $what" <<<"$report"; then
        printf '%s\nFAIL: the checker refused %s without saying "%s"\n' "$report" "$name" "$what"
        failed=1
    else
        echo "refused $name: $what"
    fi
}

# The last of two flags wins, so each protection is taken away by adding
# its opposite after all of them.
elf=(-O2 -fstack-protector-strong -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fPIE -pie
    -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
expect hardened '' "$cc" "${elf[@]}"
expect lazy 'no Immediate binding' "$cc" "${elf[@]}" -Wl,-z,lazy
expect norelro 'no Read-only relocations' "$cc" "${elf[@]}" -Wl,-z,norelro
expect execstack 'the stack is executable' "$cc" "${elf[@]}" -Wl,-z,execstack
expect no-pie 'no Position Independent Executable' "$cc" "${elf[@]}" -fno-PIE -no-pie
expect no-stack-protector 'no Stack protected' "$cc" "${elf[@]}" -fno-stack-protector
expect no-fortify 'no Fortify Source functions' "$cc" "${elf[@]}" -U_FORTIFY_SOURCE
source=plain.c expect nothing-to-fortify 'no Fortify Source functions' "$cc" "${elf[@]}"

mingw=x86_64-w64-mingw32-gcc-posix
if command -v "$mingw" >/dev/null && command -v x86_64-w64-mingw32-objdump >/dev/null; then
    exe=(-O2 -fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    expect hardened.exe '' "$mingw" "${exe[@]}"
    expect fixed-base.exe 'no DYNAMIC_BASE' "$mingw" "${exe[@]}" -Wl,--disable-dynamicbase
    expect low-entropy.exe 'no HIGH_ENTROPY_VA' "$mingw" "${exe[@]}" -Wl,--disable-high-entropy-va
    expect no-nx.exe 'no NX_COMPAT' "$mingw" "${exe[@]}" -Wl,--disable-nxcompat
    expect no-stack-protector.exe 'no function calls __stack_chk_fail' "$mingw" "${exe[@]}" -fno-stack-protector
else
    echo "Windows programs left out: no $mingw (g++-mingw-w64-x86-64-posix)"
fi
exit $failed
