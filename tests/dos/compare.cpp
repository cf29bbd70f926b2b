// COMPARE.COM: the float comparisons as the compiler makes them without a
// coprocessor, through the runtime's routines (__ltsf2, __lesf2, __gtsf2),
// on ordered pairs and on pairs with a NaN, which are false for each.  The
// exit status is the number of the first that gave the wrong answer, 0 if
// none did.
#include <stdint.h>

namespace {

// From bits the compiler cannot see, so that each comparison is made by
// the routine at run time.
float Float(uint32_t bits)
{
    volatile uint32_t kept = bits;
    return __builtin_bit_cast(float, static_cast<uint32_t>(kept));
}

// Each comparison in a function of its own, which the compiler can make
// only by the routine named after it.
__attribute__((noinline)) bool Greater(float a, float b)
{
    return a > b;
}

__attribute__((noinline)) bool Less(float a, float b)
{
    return a < b;
}

__attribute__((noinline)) bool LessOrEqual(float a, float b)
{
    return a <= b;
}

}  // namespace

int main()
{
    const float one = Float(0x3f800000);
    const float two = Float(0x40000000);
    const float zero = Float(0x00000000);
    const float minus_zero = Float(0x80000000);
    const float minus_one = Float(0xbf800000);
    const float minus_two = Float(0xc0000000);
    const float infinity = Float(0x7f800000);
    const float nan = Float(0x7fc00000);
    const float minus_nan = Float(0xffc00000);
    const bool right[] = {
        Greater(two, one), !Greater(one, two), !Greater(one, one), Greater(minus_one, minus_two),
        !Greater(minus_zero, zero), !Greater(zero, minus_zero), Greater(infinity, two),
        Less(one, two), !Less(two, one), !Less(one, one), !Less(zero, minus_zero),
        LessOrEqual(one, one), LessOrEqual(one, two), !LessOrEqual(two, one), LessOrEqual(minus_zero, zero),
        // Unordered: every comparison false, either way round.
        !Greater(nan, one), !Greater(one, nan), !Greater(nan, nan), !Greater(minus_nan, minus_one),
        !Greater(minus_one, minus_nan), !Greater(infinity, nan),
        !Less(nan, one), !Less(one, nan), !Less(minus_nan, infinity),
        !LessOrEqual(nan, one), !LessOrEqual(one, nan), !LessOrEqual(nan, nan),
    };
    for (unsigned i = 0; i < sizeof right / sizeof *right; ++i) {
        if (!right[i])
            return static_cast<int>(i + 1);
    }
    return 0;
}
