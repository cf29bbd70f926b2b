// The statistics' arithmetic as the code writes it, whatever the compiler
// keeps in registers and whatever state the program left the processor in.
//
// - On the x87 (i386 without SSE2) every value lives in an 80-bit
//   register, and only a store to memory rounds it to float or double.
//   Compilers store when they run out of registers, not where the code
//   rounds: clang keeps three of every four sums of an unrolled loop in
//   registers.  RoundToFloat and RoundToDouble round through memory there,
//   at every point where the code stores a value; elsewhere they are the
//   plain conversion.
// - The x87 rounds each result to the precision field of its control word,
//   64 bits as Linux starts a process: a double step would round twice, to
//   64 bits and then to 53 on its store.  At 53 bits it rounds once, as a
//   double.  SSE's control register may flush subnormals to zero (as the
//   start-up code that -Ofast and -ffast-math link in makes it), and both
//   may round other than to nearest.  EnterArithmetic sets the unit the
//   arithmetic runs on to IEEE's double or single steps, rounding to
//   nearest, with subnormals kept, and LeaveArithmetic gives the caller back
//   the state it had; each function that computes a value brackets its
//   work with the two, so that every program that links the statistics
//   gets them.
//
// STATS_NO_FPU: the build does its floating point in software (the DOS
// build), where every value is already held as its type and no x87
// instruction may appear.
#ifndef STATS_ROUNDING_H
#define STATS_ROUNDING_H

#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2_MATH__) && !defined(STATS_NO_FPU)
#define STATS_X87_ARITHMETIC 1
#endif
#if defined(__SSE_MATH__) && !defined(STATS_NO_FPU)
#define STATS_SSE_ARITHMETIC 1
#include <xmmintrin.h>
#endif

namespace rounding {

inline float RoundToFloat(double value)
{
#ifdef STATS_X87_ARITHMETIC
    const volatile float stored = static_cast<float>(value);
    return stored;
#else
    return static_cast<float>(value);
#endif
}

inline double RoundToDouble(double value)
{
#ifdef STATS_X87_ARITHMETIC
    const volatile double stored = value;
    return stored;
#else
    return value;
#endif
}

// The caller's control words, to give back.
struct ArithmeticState {
    unsigned short x87;
    unsigned int sse;
};

// The "memory" clobbers keep every load of the values after the new state
// and every rounding store before the old one comes back.
inline ArithmeticState EnterArithmetic()
{
    ArithmeticState caller = {0, 0};
#ifdef STATS_X87_ARITHMETIC
    __asm__ volatile("fnstcw %0" : "=m"(caller.x87) : : "memory");
    // Precision 53 bits (10b in bits 8 and 9), rounding to nearest (00b in
    // bits 10 and 11); the exception masks stay the caller's.
    unsigned short x87 = static_cast<unsigned short>((caller.x87 & ~0x0f00u) | 0x0200u);
    if (x87 != caller.x87)
        __asm__ volatile("fldcw %0" : : "m"(x87) : "memory");
#endif
#ifdef STATS_SSE_ARITHMETIC
    caller.sse = _mm_getcsr();
    // Rounding to nearest (bits 13 and 14 clear), no flush to zero (bit
    // 15) and no subnormal input read as zero (bit 6).
    const unsigned int sse = caller.sse & ~0xe040u;
    if (sse != caller.sse) {
        _mm_setcsr(sse);
        __asm__ volatile("" : : : "memory");
    }
#endif
    return caller;
}

// Gives the caller its state back, once result is computed: the empty asm
// takes result from memory, so that its arithmetic cannot move past the
// restore.
inline float LeaveArithmetic(ArithmeticState caller, float result)
{
#if defined(STATS_X87_ARITHMETIC) || defined(STATS_SSE_ARITHMETIC)
    __asm__ volatile("" : "+m"(result) : : "memory");
#endif
#ifdef STATS_X87_ARITHMETIC
    __asm__ volatile("fldcw %0" : : "m"(caller.x87) : "memory");
#endif
#ifdef STATS_SSE_ARITHMETIC
    // The exception flags (bits 0 to 5) raised meanwhile stay raised.
    const unsigned int now = _mm_getcsr();
    const unsigned int back = (caller.sse & ~0x3fu) | (now & 0x3fu);
    if (back != now)
        _mm_setcsr(back);
#endif
    static_cast<void>(caller);
    return result;
}

}  // namespace rounding

#endif
