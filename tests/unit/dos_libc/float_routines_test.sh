#!/usr/bin/env bash
# On 32-bit ARM without a floating-point unit, every floating-point routine
# that the compiler calls for stats must be the project's own: one that
# stats imports from libgcc instead (a change that makes the compiler call
# a routine the project does not define) would bring back libgcc's
# arithmetic unseen.  The routines are those of the ARM run-time ABI
# (__aeabi_dadd, __aeabi_f2d...) and the GNU names (__adddf3...).
# Usage: float_routines_test.sh NM PROGRAM
set -euo pipefail
nm=$1
program=$2
imports=$("$nm" -D --undefined-only "$program" | awk '{ print $2 }')
if [ -z "$imports" ]; then
    echo "$program imports nothing: $nm cannot read it"
    exit 1
fi
taken=$(grep -E '^__(aeabi_(c?[dfh]|u?[il]2[dfh])[a-z0-9]*|[a-z]+[sd]f[0-9]*)(@|$)' <<<"$imports" || true)
if [ -n "$taken" ]; then
    printf 'stats takes these floating-point routines from the system, not from the project:\n%s\n' "$taken"
    exit 1
fi
echo "every floating-point routine of $program is its own"
