// The routines that clang calls for floating point when there is no x87
// to do it (-mno-80387), and the square root, on softfloat.cpp's
// arithmetic.  These are the ones the program's code needs; a change that
// makes the compiler call another fails to link until it is added here.
// The comparisons return what libgcc's do: below 0 for "less", 0 for
// "equal" and above 0 for "greater", with an unordered pair (a NaN) made
// to give false for the comparison the routine is named after.
#include <math.h>

// The arithmetic itself, in this unit: an alias names a routine defined
// in its own unit.
#include "softfloat.cpp"

// Without an x87, clang passes and returns a float or a double as it
// does an integer of its size (on the stack, in EAX or EDX:EAX), so the
// routines of softfloat.cpp that take and give their bits are the
// compiler's routines as they are, under their names.
#define STATS_SAME_AS(routine) __attribute__((alias(#routine)))

extern "C" {

double __adddf3(double a, double b) STATS_SAME_AS(_Z10AddDoublesyy);
double __subdf3(double a, double b) STATS_SAME_AS(_Z15SubtractDoublesyy);
double __muldf3(double a, double b) STATS_SAME_AS(_Z15MultiplyDoublesyy);
double __divdf3(double a, double b) STATS_SAME_AS(_Z13DivideDoublesyy);
double sqrt(double x) STATS_SAME_AS(_Z18SquareRootOfDoubley);
double __extendsfdf2(float a) STATS_SAME_AS(_Z10WidenFloatj);
float __truncdfsf2(double a) STATS_SAME_AS(_Z12NarrowDoubley);
double __floatsidf(int32_t a) STATS_SAME_AS(_Z11DoubleOfInti);
int32_t __fixsfsi(float a) STATS_SAME_AS(_Z13TruncateFloatj);

// a < b and a <= b: kUnordered (2) is not below 0, so it is false for
// both.
int __ltsf2(float a, float b) STATS_SAME_AS(_Z13CompareFloatsjj);
int __lesf2(float a, float b) STATS_SAME_AS(_Z13CompareFloatsjj);

// a > b: an unordered pair must not be above 0.
int __gtsf2(float a, float b)
{
    const int order = CompareFloats(__builtin_bit_cast(uint32_t, a), __builtin_bit_cast(uint32_t, b));
    return order == kUnordered ? -1 : order;
}

}  // extern "C"
