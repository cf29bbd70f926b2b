#ifndef STATS_MATH_H
#define STATS_MATH_H

// Correctly rounded, as IEEE 754 asks, by the software arithmetic in
// softfloat.cpp: the DOS build has no x87 code.
extern "C" double sqrt(double x);

inline double fabs(double x)
{
    return __builtin_fabs(x);
}

inline float fabs(float x)
{
    return __builtin_fabsf(x);
}

#define HUGE_VALF (__builtin_huge_valf())

#endif
