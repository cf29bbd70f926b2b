// The routines that clang calls for floating point when there is no x87
// to do it (-mno-80387), and the square root, on softfloat.cpp's
// arithmetic.  These are the ones the program's code needs; a change that
// makes the compiler call another fails to link until it is added here.
// The comparisons return what libgcc's do: below 0 for "less", 0 for
// "equal" and above 0 for "greater", with an unordered pair (a NaN) made
// to give false for the comparison the routine is named after.
#include <math.h>

// The arithmetic itself, in this unit, so that each entry point has the
// routine inlined: one call the less in each operation, which in 16-bit
// code passes its doubles on the stack.
#include "softfloat.cpp"

namespace {

uint64_t BitsOf(double value)
{
    return __builtin_bit_cast(uint64_t, value);
}

uint32_t BitsOf(float value)
{
    return __builtin_bit_cast(uint32_t, value);
}

double DoubleOf(uint64_t bits)
{
    return __builtin_bit_cast(double, bits);
}

int Compare(float a, float b, int unordered)
{
    const int order = CompareFloats(BitsOf(a), BitsOf(b));
    return order == kUnordered ? unordered : order;
}

}  // namespace

extern "C" {

double __adddf3(double a, double b)
{
    return DoubleOf(AddDoubles(BitsOf(a), BitsOf(b)));
}

double __subdf3(double a, double b)
{
    return DoubleOf(SubtractDoubles(BitsOf(a), BitsOf(b)));
}

double __muldf3(double a, double b)
{
    return DoubleOf(MultiplyDoubles(BitsOf(a), BitsOf(b)));
}

double __divdf3(double a, double b)
{
    return DoubleOf(DivideDoubles(BitsOf(a), BitsOf(b)));
}

double sqrt(double x)
{
    return DoubleOf(SquareRootOfDouble(BitsOf(x)));
}

double __extendsfdf2(float a)
{
    return DoubleOf(WidenFloat(BitsOf(a)));
}

float __truncdfsf2(double a)
{
    return __builtin_bit_cast(float, NarrowDouble(BitsOf(a)));
}

double __floatsidf(int32_t a)
{
    return DoubleOf(DoubleOfInt(a));
}

int32_t __fixsfsi(float a)
{
    return TruncateFloat(BitsOf(a));
}

// a < b, a <= b and a > b.
int __ltsf2(float a, float b)
{
    return Compare(a, b, 1);
}

int __lesf2(float a, float b)
{
    return Compare(a, b, 1);
}

int __gtsf2(float a, float b)
{
    return Compare(a, b, -1);
}

}  // extern "C"
