// IEEE 754 binary32 and binary64 arithmetic in integers, for a build
// whose processor may have no coprocessor (DOS): each routine takes and
// gives the bits of its floats and doubles.  Every result is the one
// IEEE 754 asks for, rounded to nearest with ties to even, with
// subnormals, signed zeros and infinities, as x86-64's SSE gives it: an
// invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf, the root of a
// negative number) gives the default NaN, FFF8000000000000h, and a NaN
// operand comes back quiet, the first one if both are.  No flags are
// kept, and no rounding mode other than to nearest is offered.
//
// Only the operations that the compiler calls for the program's code on
// DOS are here; floatabi.cpp gives them the compiler's names.  They need
// no helper routine (no 64-bit division), so that 16-bit real-mode code
// can use them; the same source is built natively, where the tests
// compare it with the host's arithmetic.
#ifndef STATS_SOFTFLOAT_H
#define STATS_SOFTFLOAT_H

#include <stdint.h>

uint64_t AddDoubles(uint64_t a, uint64_t b);
uint64_t SubtractDoubles(uint64_t a, uint64_t b);
uint64_t MultiplyDoubles(uint64_t a, uint64_t b);
uint64_t DivideDoubles(uint64_t a, uint64_t b);
uint64_t SquareRootOfDouble(uint64_t a);

// float to double, exactly.
uint64_t WidenFloat(uint32_t a);
// double to float, rounded.
uint32_t NarrowDouble(uint64_t a);
// A 32-bit integer as a double, exactly.
uint64_t DoubleOfInt(int32_t a);
// A float truncated toward zero to a 32-bit integer; a NaN, and a float
// beyond the integers' range, give INT32_MIN, as x86's CVTTSS2SI does.
int32_t TruncateFloat(uint32_t a);

// -1 when a < b, 0 when a == b (+0 and -0 are equal), 1 when a > b, and
// kUnordered when either is a NaN.
constexpr int kUnordered = 2;
int CompareFloats(uint32_t a, uint32_t b);

#endif
