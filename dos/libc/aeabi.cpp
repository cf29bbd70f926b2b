// The routines that gcc and clang call for floating point on 32-bit ARM
// without a floating-point unit (Debian's armel), under the names of the
// ARM run-time ABI, on softfloat.cpp's arithmetic: so that armel's report
// is that arithmetic's, as STATS.COM's is, rather than libgcc's, whose
// addition misrounds some differences that cancel to just below a power
// of two (64 - 1.13e-8, say).  These are the ones the program's code
// calls; a test fails when stats takes another from libgcc.
//
// In this ABI a float or a double is passed and returned as an integer
// of its size is, so each routine only hands its bits on.
#include "softfloat.h"

namespace {

uint64_t BitsOf(double a)
{
    return __builtin_bit_cast(uint64_t, a);
}

uint32_t BitsOf(float a)
{
    return __builtin_bit_cast(uint32_t, a);
}

double DoubleOf(uint64_t bits)
{
    return __builtin_bit_cast(double, bits);
}

float FloatOf(uint32_t bits)
{
    return __builtin_bit_cast(float, bits);
}

}  // namespace

extern "C" {

double __aeabi_dadd(double a, double b)
{
    return DoubleOf(AddDoubles(BitsOf(a), BitsOf(b)));
}

double __aeabi_dsub(double a, double b)
{
    return DoubleOf(SubtractDoubles(BitsOf(a), BitsOf(b)));
}

double __aeabi_dmul(double a, double b)
{
    return DoubleOf(MultiplyDoubles(BitsOf(a), BitsOf(b)));
}

double __aeabi_ddiv(double a, double b)
{
    return DoubleOf(DivideDoubles(BitsOf(a), BitsOf(b)));
}

double __aeabi_f2d(float a)
{
    return DoubleOf(WidenFloat(BitsOf(a)));
}

float __aeabi_d2f(double a)
{
    return FloatOf(NarrowDouble(BitsOf(a)));
}

double __aeabi_i2d(int32_t a)
{
    return DoubleOf(DoubleOfInt(a));
}

// The program converts only floats within the int's range, where C
// defines the conversion.
int32_t __aeabi_f2iz(float a)
{
    return TruncateFloat(BitsOf(a));
}

// The compiler makes a float sum of the code's double sum of two floats
// rounded to float: the same value, since a double holds more than twice
// a float's digits, so that rounding twice is rounding once.  Here it is
// that double sum again.
float __aeabi_fadd(float a, float b)
{
    return FloatOf(NarrowDouble(AddDoubles(WidenFloat(BitsOf(a)), WidenFloat(BitsOf(b)))));
}

// 1 when the comparison holds, 0 when it does not or a NaN is unordered.
int __aeabi_fcmplt(float a, float b)
{
    return CompareFloats(BitsOf(a), BitsOf(b)) == -1 ? 1 : 0;
}

int __aeabi_fcmple(float a, float b)
{
    const int order = CompareFloats(BitsOf(a), BitsOf(b));
    return order == -1 || order == 0 ? 1 : 0;
}

int __aeabi_fcmpgt(float a, float b)
{
    return CompareFloats(BitsOf(a), BitsOf(b)) == 1 ? 1 : 0;
}

}  // extern "C"
