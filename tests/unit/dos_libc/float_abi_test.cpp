// The floating-point routines that stats takes from the project on 32-bit
// ARM without a floating-point unit (dos/libc/aeabi.cpp), called by name on
// a host that does floating point itself: what the ARM run-time ABI has
// each return, with results worked out by hand, and a sample of operands
// against the host's own operations.
#include "float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

extern "C" {
double __aeabi_dadd(double a, double b);
double __aeabi_dsub(double a, double b);
double __aeabi_dmul(double a, double b);
double __aeabi_ddiv(double a, double b);
double __aeabi_f2d(float a);
float __aeabi_d2f(double a);
double __aeabi_i2d(std::int32_t a);
std::int32_t __aeabi_f2iz(float a);
float __aeabi_fadd(float a, float b);
int __aeabi_fcmplt(float a, float b);
int __aeabi_fcmple(float a, float b);
int __aeabi_fcmpgt(float a, float b);
}

namespace {

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// 1 where the comparison holds, else 0; a NaN is unordered, so each is 0.
TEST(FloatAbi, ComparisonsAnswerOneOrZero)
{
    const struct {
        float a, b;
        int less, less_or_equal, greater;
    } cases[] = {
        {1, 2, 1, 1, 0},
        {2, 1, 0, 0, 1},
        {1, 1, 0, 1, 0},
        {-0.0F, 0, 0, 1, 0},
        {0, -0.0F, 0, 1, 0},
        {-kInfinity, -FLT_MAX, 1, 1, 0},
        {FLT_TRUE_MIN, 0, 0, 0, 1},
        {kNan, 1, 0, 0, 0},
        {1, kNan, 0, 0, 0},
        {kNan, kNan, 0, 0, 0},
        {-kNan, kInfinity, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(__aeabi_fcmplt(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(__aeabi_fcmple(c.a, c.b), c.less_or_equal) << c.a << " <= " << c.b;
        EXPECT_EQ(__aeabi_fcmpgt(c.a, c.b), c.greater) << c.a << " > " << c.b;
    }
}

// The float sum is rounded once, to nearest with ties to even.
TEST(FloatAbi, FloatSumRoundsOnce)
{
    const struct {
        std::uint32_t a, b, sum;
    } cases[] = {
        {0x3f800000, 0x33800000, 0x3f800000},  // 1 + 2^-24: a tie, to even, down
        {0x3f800001, 0x33800000, 0x3f800002},  // (1 + 2^-23) + 2^-24: a tie, up
        {0x3f800000, 0x33800001, 0x3f800001},  // 1 + (2^-24 + 2^-47): past the tie
        {0x3f800000, 0xb3800000, 0x3f7fffff},  // 1 - 2^-24: just below 1, exact
        {0x3f800000, 0xbf800000, 0x00000000},  // 1 - 1 = +0
        {0x80000000, 0x80000000, 0x80000000},  // -0 + -0 = -0
        {0x00000001, 0x00000001, 0x00000002},  // subnormals add exactly
        {0x7f7fffff, 0x73000000, 0x7f800000},  // the largest + half its ulp: a tie, up to infinity
    };
    for (const auto &c : cases)
        EXPECT_EQ(Bits(__aeabi_fadd(FloatOf(c.a), FloatOf(c.b))), c.sum) << std::hex << c.a << " + " << c.b;
    EXPECT_TRUE(std::isnan(__aeabi_fadd(kInfinity, -kInfinity)));
    EXPECT_TRUE(std::isnan(__aeabi_fadd(kNan, 1)));
}

TEST(FloatAbi, ConversionsAreExactOrRoundOnce)
{
    EXPECT_EQ(__aeabi_f2iz(-1.5F), -1);
    EXPECT_EQ(__aeabi_f2iz(0.99999994F), 0);
    EXPECT_EQ(__aeabi_f2iz(-1e9F), -1000000000);
    EXPECT_EQ(__aeabi_f2iz(2147483520.0F), 2147483520);
    EXPECT_EQ(Bits(__aeabi_i2d(INT32_MIN)), 0xc1e0000000000000U);
    EXPECT_EQ(Bits(__aeabi_i2d(-1)), 0xbff0000000000000U);
    EXPECT_EQ(Bits(__aeabi_f2d(FLT_TRUE_MIN)), 0x36a0000000000000U);
    // 1 + 2^-24 lies halfway between two floats: to even, down.
    EXPECT_EQ(Bits(__aeabi_d2f(DoubleOf(0x3ff0000010000000))), 0x3f800000U);
    EXPECT_EQ(Bits(__aeabi_d2f(DoubleOf(0x3ff0000010000001))), 0x3f800001U);
}

bool SameOrBothNan(double a, double b)
{
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

TEST(FloatAbi, EachRoutineIsTheHostsOperation)
{
    if (FLT_EVAL_METHOD != 0)
        GTEST_SKIP() << "this host rounds each operation to a wider format, so it is no reference";
    std::mt19937_64 random_bits(20261231);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same sample each run
    for (int n = 0; n < 200000; ++n) {
        // Floats of any bits, and doubles near them, so that sums cancel.
        const float f = FloatOf(static_cast<std::uint32_t>(random_bits()));
        const float g = n % 2 == 0 ? FloatOf(static_cast<std::uint32_t>(random_bits())) : -f * 1.0000001F;
        const double x = DoubleOf(random_bits());
        const double y = n % 2 == 0 ? DoubleOf(random_bits()) : -x * (1 + 0x1p-40);
        ASSERT_TRUE(SameOrBothNan(__aeabi_dadd(x, y), x + y)) << std::hexfloat << x << " + " << y;
        ASSERT_TRUE(SameOrBothNan(__aeabi_dsub(x, -y), x - -y)) << std::hexfloat << x << " - " << -y;
        ASSERT_TRUE(SameOrBothNan(__aeabi_dmul(x, y), x * y)) << std::hexfloat << x << " * " << y;
        ASSERT_TRUE(SameOrBothNan(__aeabi_ddiv(x, y), x / y)) << std::hexfloat << x << " / " << y;
        ASSERT_TRUE(SameOrBothNan(__aeabi_f2d(f), static_cast<double>(f))) << std::hexfloat << f;
        ASSERT_TRUE(SameOrBothNan(__aeabi_d2f(x), static_cast<float>(x))) << std::hexfloat << x;
        ASSERT_TRUE(SameOrBothNan(__aeabi_fadd(f, g), f + g)) << std::hexfloat << f << " + " << g;
        ASSERT_EQ(__aeabi_fcmplt(f, g), f < g ? 1 : 0) << std::hexfloat << f << " < " << g;
        ASSERT_EQ(__aeabi_fcmple(f, g), f <= g ? 1 : 0) << std::hexfloat << f << " <= " << g;
        ASSERT_EQ(__aeabi_fcmpgt(f, g), f > g ? 1 : 0) << std::hexfloat << f << " > " << g;
        const auto whole = static_cast<std::int32_t>(random_bits());
        ASSERT_EQ(Bits(__aeabi_i2d(whole)), Bits(static_cast<double>(whole))) << whole;
        if (std::fabs(f) < 2147483648.0F) {
            ASSERT_EQ(__aeabi_f2iz(f), static_cast<std::int32_t>(f)) << std::hexfloat << f;
        }
    }
}

}  // namespace
