// The host's own double arithmetic, for comparing the software arithmetic
// with.  On x86-64 each operation is the one SSE instruction, with the
// operands in the order given: a compiler takes x + y and x * y for
// commutative and may swap them, which changes nothing but the NaN that
// comes back when both are NaNs.  There the host is the reference for a
// NaN's bits too (its payload, the operand kept, the default NaN's sign);
// elsewhere (the x87, other processors) a NaN is only a NaN.
#ifndef STATS_TESTS_HOST_ARITHMETIC_H
#define STATS_TESTS_HOST_ARITHMETIC_H

#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && defined(__SSE2_MATH__)

constexpr bool kHostNansAreSse = true;

inline double HostAdd(double x, double y)
{
    __asm__("addsd %1, %0" : "+x"(x) : "x"(y));
    return x;
}

inline double HostSubtract(double x, double y)
{
    __asm__("subsd %1, %0" : "+x"(x) : "x"(y));
    return x;
}

inline double HostMultiply(double x, double y)
{
    __asm__("mulsd %1, %0" : "+x"(x) : "x"(y));
    return x;
}

inline double HostDivide(double x, double y)
{
    __asm__("divsd %1, %0" : "+x"(x) : "x"(y));
    return x;
}

inline double HostSquareRoot(double x)
{
    double root = 0;
    __asm__("sqrtsd %1, %0" : "=x"(root) : "x"(x));
    return root;
}

#else

constexpr bool kHostNansAreSse = false;

inline double HostAdd(double x, double y)
{
    return x + y;
}

inline double HostSubtract(double x, double y)
{
    return x - y;
}

inline double HostMultiply(double x, double y)
{
    return x * y;
}

inline double HostDivide(double x, double y)
{
    return x / y;
}

inline double HostSquareRoot(double x)
{
    return std::sqrt(x);
}

#endif

// What the software arithmetic documents for a float truncated to a
// 32-bit integer: INT32_MIN for a NaN and beyond the integers' range, as
// CVTTSS2SI gives it, where a C++ conversion is undefined.
inline std::int32_t HostTruncate(float value)
{
    return std::fabs(value) < 2147483648.0F ? static_cast<std::int32_t>(value) : INT32_MIN;
}

#endif
