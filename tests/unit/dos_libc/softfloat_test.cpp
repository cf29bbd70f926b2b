// The DOS runtime's software arithmetic on the cases where a shortcut goes
// wrong, each with its result worked out by hand from IEEE 754's rules
// (bits in hexadecimal).  softfloat_compare runs a million operands more
// against the host.
#include "float_text.h"
#include "softfloat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

namespace {

enum class Operation { Add, Subtract, Multiply, Divide };

struct BinaryCase {
    const char *what;
    Operation operation;
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t expected;
};

constexpr std::uint64_t kOne = 0x3ff0000000000000;
constexpr std::uint64_t kMinSubnormal = 0x0000000000000001;
constexpr std::uint64_t kMinNormal = 0x0010000000000000;
constexpr std::uint64_t kMax = 0x7fefffffffffffff;
constexpr std::uint64_t kInfinity = 0x7ff0000000000000;
constexpr std::uint64_t kDefaultNan = 0xfff8000000000000;
constexpr std::uint64_t kMinus = 0x8000000000000000;

TEST(SoftFloat, RoundsBinaryOperationsAsIeee)
{
    const BinaryCase cases[] = {
        // 2^-53 is half an ulp of 1: a tie, to the even neighbour.
        {"1 + 2^-53 ties down to 1", Operation::Add, kOne, 0x3ca0000000000000, kOne},
        {"(1 + 2^-52) + 2^-53 ties up to 1 + 2^-51", Operation::Add, 0x3ff0000000000001, 0x3ca0000000000000,
         0x3ff0000000000002},
        {"1 + (2^-53 + 2^-105) is past the tie", Operation::Add, kOne, 0x3ca0000000000001, 0x3ff0000000000001},
        {"1 - 2^-54 ties up to 1", Operation::Subtract, kOne, 0x3c90000000000000, kOne},
        {"0.1 + 0.2", Operation::Add, 0x3fb999999999999a, 0x3fc999999999999a, 0x3fd3333333333334},
        // Cancellation: exact, and +0 when the two are equal.
        {"(1 + 2^-52) - 1 = 2^-52", Operation::Subtract, 0x3ff0000000000001, kOne, 0x3cb0000000000000},
        {"1 - 1 = +0", Operation::Subtract, kOne, kOne, 0},
        {"-0 + -0 = -0", Operation::Add, kMinus, kMinus, kMinus},
        {"-0 + +0 = +0", Operation::Add, kMinus, 0, 0},
        {"-0 - +0 = -0", Operation::Subtract, kMinus, 0, kMinus},
        // Subnormals, in and out.
        {"least normal - least subnormal is subnormal", Operation::Subtract, kMinNormal, kMinSubnormal,
         0x000fffffffffffff},
        {"least subnormal + least subnormal", Operation::Add, kMinSubnormal, kMinSubnormal, 2},
        {"least normal * 0.5 is subnormal", Operation::Multiply, kMinNormal, 0x3fe0000000000000, 0x0008000000000000},
        {"least subnormal * 0.5 ties to 0", Operation::Multiply, kMinSubnormal, 0x3fe0000000000000, 0},
        {"least subnormal * 1.5 ties to 2 of them", Operation::Multiply, kMinSubnormal, 0x3ff8000000000000, 2},
        {"least subnormal * 0.75 rounds up to it", Operation::Multiply, kMinSubnormal, 0x3fe8000000000000,
         kMinSubnormal},
        {"least subnormal * 2^52 = least normal", Operation::Multiply, kMinSubnormal, 0x4330000000000000, kMinNormal},
        {"least normal / 2^52 = least subnormal", Operation::Divide, kMinNormal, 0x4330000000000000, kMinSubnormal},
        {"-least subnormal / 3 underflows to -0", Operation::Divide, kMinus | kMinSubnormal, 0x4008000000000000,
         kMinus},
        // Overflow, and the tie at its edge (largest + half its ulp).
        {"largest + largest overflows", Operation::Add, kMax, kMax, kInfinity},
        {"largest + half its ulp ties to infinity", Operation::Add, kMax, 0x7c90000000000000, kInfinity},
        {"largest + less than half its ulp stays", Operation::Add, kMax, 0x7c8fffffffffffff, kMax},
        {"-largest * 2 overflows", Operation::Multiply, kMinus | kMax, 0x4000000000000000, kMinus | kInfinity},
        {"largest / 0.5 overflows", Operation::Divide, kMax, 0x3fe0000000000000, kInfinity},
        // Division's remainder decides what its bits do not.
        {"1 / 3", Operation::Divide, kOne, 0x4008000000000000, 0x3fd5555555555555},
        {"2 / 3", Operation::Divide, 0x4000000000000000, 0x4008000000000000, 0x3fe5555555555555},
        {"1 / (1 + 2^-52)", Operation::Divide, kOne, 0x3ff0000000000001, 0x3feffffffffffffe},
        {"(1 + 2^-52) / (1 + 2^-51): just above 1 - 2^-52", Operation::Divide, 0x3ff0000000000001,
         0x3ff0000000000002, 0x3feffffffffffffe},
        {"a quotient whose last bits are those of a tie, and a remainder", Operation::Divide, 0x403985b15fecb317,
         0x403985b15fecb316, 0x3ff0000000000001},
        {"3 * (1 + 2^-52)", Operation::Multiply, 0x4008000000000000, 0x3ff0000000000001, 0x4008000000000002},
        // Infinities and invalid operations.
        {"inf - inf", Operation::Subtract, kInfinity, kInfinity, kDefaultNan},
        {"inf + -inf", Operation::Add, kInfinity, kMinus | kInfinity, kDefaultNan},
        {"inf + inf", Operation::Add, kInfinity, kInfinity, kInfinity},
        {"1 + -inf", Operation::Add, kOne, kMinus | kInfinity, kMinus | kInfinity},
        {"0 * inf", Operation::Multiply, 0, kInfinity, kDefaultNan},
        {"0 / 0", Operation::Divide, 0, kMinus, kDefaultNan},
        {"inf / inf", Operation::Divide, kInfinity, kInfinity, kDefaultNan},
        {"1 / -0", Operation::Divide, kOne, kMinus, kMinus | kInfinity},
        {"1 / inf", Operation::Divide, kOne, kInfinity, 0},
        {"-1 * 0", Operation::Multiply, kMinus | kOne, 0, kMinus},
        // NaNs come back quiet, the first one if both are.
        {"signalling NaN + 1", Operation::Add, 0x7ff0000000000001, kOne, 0x7ff8000000000001},
        {"1 * -quiet NaN", Operation::Multiply, kOne, 0xfff8000000000005, 0xfff8000000000005},
        {"NaN - other NaN", Operation::Subtract, 0x7ff8000000000007, 0xfff0000000000003, 0x7ff8000000000007},
        {"inf / NaN", Operation::Divide, kInfinity, 0x7ff4000000000000, 0x7ffc000000000000},
        // Subtracting a NaN does not flip its sign, as adding its negation would.
        {"1 - NaN", Operation::Subtract, kOne, 0x7ff8000000000005, 0x7ff8000000000005},
        {"1 - -signalling NaN", Operation::Subtract, kOne, 0xfff0000000000003, 0xfff8000000000003},
    };
    for (const BinaryCase &c : cases) {
        std::uint64_t got = 0;
        switch (c.operation) {
        case Operation::Add:
            got = AddDoubles(c.a, c.b);
            EXPECT_EQ(AddDoubles(c.b, c.a), got) << c.what << ", the other way round";
            break;
        case Operation::Subtract:
            got = SubtractDoubles(c.a, c.b);
            break;
        case Operation::Multiply:
            got = MultiplyDoubles(c.a, c.b);
            break;
        case Operation::Divide:
            got = DivideDoubles(c.a, c.b);
            break;
        }
        EXPECT_EQ(got, c.expected) << c.what << std::hex << ": got " << got << ", expected " << c.expected;
    }
}

// Products whose exact value lies just above a tie: the bits kept and the
// one that halves the last are those of a tie, and a single one further
// down, in one word of the 128-bit product of the significands, decides
// that it rounds up.  With significands A and B of 53 bits (1 + a * 2^-52
// is A = 2^52 + a), the product is 2^104 + (a + b) * 2^52 + a * b, and
// a * b = 2^51 + 2^k puts the tie's half at bit 51 and its one at bit k;
// the significands enter the 128-bit product as A * 2^10 and B * 2^11,
// which puts bits 0-10 of A * B in its low word and 11-42 in its middle
// one.  a + b is even in each, so a lost one would tie down to it.  The
// quotient 2^53 / (2^53 - 1) = 1 + 2^-53 + 2^-106 + ... has the same bits:
// only its remainder is left to say that it is past the tie.
TEST(SoftFloat, ReachesEveryWordOfTheProductAndTheQuotient)
{
    const BinaryCase cases[] = {
        // a = 3, b = (2^51 + 1) / 3 = AAAAAAAAAAABh: a * b = 2^51 + 1, the
        // one at bit 0, the low word's.
        {"(1 + 3 * 2^-52)(1 + AAAAAAAAAAABh * 2^-52)", Operation::Multiply, 0x3ff0000000000003, 0x3ff2aaaaaaaaaaab,
         0x3ff2aaaaaaaaaaaf},
        // a = 2, b = 2^50 + 2^10: a * b = 2^51 + 2^11, the middle word's
        // lowest bit.
        {"(1 + 2^-51)(1 + 2^-2 + 2^-42)", Operation::Multiply, 0x3ff0000000000002, 0x3ff4000000000400,
         0x3ff4000000000403},
        // a = 2^41, b = 2^10 + 2: a * b = 2^51 + 2^42, the middle word's
        // highest, which the product below 2 moves up into the kept bits.
        {"(1 + 2^-11)(1 + 2^-42 + 2^-51)", Operation::Multiply, 0x3ff0020000000000, 0x3ff0000000000402,
         0x3ff0020000000403},
        // At or above 2 the tie's half is at bit 52 instead: A = 2^53 - 3,
        // B = (5 * 2^52 - 5) / 3, and A * B = 2^53 * K + 2^52 + 5 with K
        // even, the one at bit 0 again.
        {"(2 - 3 * 2^-52)(1 + AAAAAAAAAAAA9h * 2^-52)", Operation::Multiply, 0x3ffffffffffffffd, 0x3ffaaaaaaaaaaaa9,
         0x400aaaaaaaaaaaa7},
        {"2^53 / (2^53 - 1)", Operation::Divide, 0x4340000000000000, 0x433fffffffffffff, 0x3ff0000000000001},
        {"1 / (1 - 2^-53)", Operation::Divide, kOne, 0x3fefffffffffffff, 0x3ff0000000000001},
    };
    for (const BinaryCase &c : cases) {
        const bool multiply = c.operation == Operation::Multiply;
        const std::uint64_t got = multiply ? MultiplyDoubles(c.a, c.b) : DivideDoubles(c.a, c.b);
        EXPECT_EQ(got, c.expected) << c.what << std::hex << ": got " << got << ", expected " << c.expected;
        // The host agrees, where it rounds each double step once.
#if FLT_EVAL_METHOD == 0
        volatile double a = DoubleOf(c.a);
        volatile double b = DoubleOf(c.b);
        const double host = multiply ? a * b : a / b;
        EXPECT_EQ(Bits(host), c.expected) << c.what << ", on the host";
#endif
    }
}

TEST(SoftFloat, RoundsTheSquareRoot)
{
    const std::uint64_t cases[][2] = {
        {0x4010000000000000, 0x4000000000000000},  // 4 -> 2
        {0x4000000000000000, 0x3ff6a09e667f3bcd},  // the root of 2
        {0x4008000000000000, 0x3ffbb67ae8584caa},  // the root of 3
        {0x3ff0000000000001, kOne},                // 1 + 2^-52 -> just below 1 + 2^-53, so 1
        {0x3ff0000000000002, 0x3ff0000000000001},  // 1 + 2^-51 -> 1 + 2^-52, just below the tie above
        {kMax, 0x5fefffffffffffff},
        {kMinSubnormal, 0x1e60000000000000},  // 2^-1074 -> 2^-537
        {kMinNormal, 0x2000000000000000},     // 2^-1022 -> 2^-511
        {0, 0},
        {kMinus, kMinus},  // -0 -> -0
        {kInfinity, kInfinity},
        {kMinus | kOne, kDefaultNan},
        {kMinus | kInfinity, kDefaultNan},
        {0x7ff0000000000001, 0x7ff8000000000001},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SquareRootOfDouble(c[0]), c[1]) << std::hex << c[0];
}

TEST(SoftFloat, ConvertsBetweenFloatDoubleAndInt)
{
    // float to double: exact, a subnormal float a normal double.
    EXPECT_EQ(WidenFloat(0x421ccccd), 0x40439999a0000000U);  // 39.2f, 39.200000762939453125
    EXPECT_EQ(WidenFloat(0x00000001), 0x36a0000000000000U);  // 2^-149
    EXPECT_EQ(WidenFloat(0x80400000), 0xb800000000000000U);  // -2^-127
    EXPECT_EQ(WidenFloat(0xff800000), kMinus | kInfinity);
    EXPECT_EQ(WidenFloat(0x7f800001), 0x7ff8000020000000U);  // quietened, the payload kept
    EXPECT_EQ(WidenFloat(0x80000000), kMinus);

    // double to float: rounded, ties to even, within the float's range.
    EXPECT_EQ(NarrowDouble(0x3ff0000010000000), 0x3f800000U);  // 1 + 2^-24 ties to 1
    EXPECT_EQ(NarrowDouble(0x3ff0000030000000), 0x3f800002U);  // 1 + 3 * 2^-24 ties to 1 + 2^-22
    EXPECT_EQ(NarrowDouble(0x3ff0000010000001), 0x3f800001U);  // past the tie
    EXPECT_EQ(NarrowDouble(0x47efffffe0000000), 0x7f7fffffU);  // the largest float
    EXPECT_EQ(NarrowDouble(0x47efffffefffffff), 0x7f7fffffU);  // just below half its ulp more
    EXPECT_EQ(NarrowDouble(0x47effffff0000000), 0x7f800000U);  // the tie goes to infinity
    EXPECT_EQ(NarrowDouble(0x36a0000000000000), 0x00000001U);  // 2^-149, the least subnormal float
    EXPECT_EQ(NarrowDouble(0x3690000000000000), 0x00000000U);  // 2^-150 ties to 0
    EXPECT_EQ(NarrowDouble(0x3690000000000001), 0x00000001U);  // past it
    EXPECT_EQ(NarrowDouble(0xb6a8000000000000), 0x80000002U);  // -3 * 2^-150 ties to -2^-148
    EXPECT_EQ(NarrowDouble(0x380fffffffffffff), 0x00800000U);  // rounds up to the least normal float
    EXPECT_EQ(NarrowDouble(0x3800000000000000), 0x00400000U);  // 2^-127, one exponent below the normal floats
    EXPECT_EQ(NarrowDouble(0x3810000000000000), 0x00800000U);  // 2^-126, the least normal float
    EXPECT_EQ(NarrowDouble(kMinus | kMinSubnormal), 0x80000000U);
    EXPECT_EQ(NarrowDouble(0x7ff0000020000001), 0x7fc00001U);  // quietened, the payload's top kept

    // int to double, exactly.
    EXPECT_EQ(DoubleOfInt(0), 0U);
    EXPECT_EQ(DoubleOfInt(-1), 0xbff0000000000000U);
    EXPECT_EQ(DoubleOfInt(2147483647), 0x41dfffffffc00000U);
    EXPECT_EQ(DoubleOfInt(-2147483647 - 1), 0xc1e0000000000000U);

    // float to int, toward zero; beyond the range, x86's INT32_MIN.
    EXPECT_EQ(TruncateFloat(0xbfc00000), -1);           // -1.5
    EXPECT_EQ(TruncateFloat(0x3f7fffff), 0);            // just below 1
    EXPECT_EQ(TruncateFloat(0x80000001), 0);            // -2^-149
    EXPECT_EQ(TruncateFloat(0x4e6e6b28), 1000000000);   // 1e9
    EXPECT_EQ(TruncateFloat(0x4effffff), 2147483520);   // the largest float below 2^31
    EXPECT_EQ(TruncateFloat(0x4f000000), -2147483647 - 1);  // 2^31
    EXPECT_EQ(TruncateFloat(0xcf000000), -2147483647 - 1);  // -2^31, in range
    EXPECT_EQ(TruncateFloat(0x7fc00000), -2147483647 - 1);  // NaN
    EXPECT_EQ(TruncateFloat(0xff800000), -2147483647 - 1);  // -inf
}

TEST(SoftFloat, ComparesFloats)
{
    const struct {
        std::uint32_t a;
        std::uint32_t b;
        int expected;
    } cases[] = {
        {0x3f800000, 0x40000000, -1},        // 1 < 2
        {0xbf800000, 0xc0000000, 1},         // -1 > -2
        {0xbf800000, 0x3f800000, -1},        // -1 < 1
        {0x80000000, 0x00000000, 0},         // -0 == +0
        {0x80000001, 0x00000000, -1},        // -2^-149 < 0
        {0x7f7fffff, 0x7f800000, -1},        // largest < inf
        {0xff800000, 0xff7fffff, -1},        // -inf < -largest
        {0x7fc00000, 0x7fc00000, kUnordered},  // NaN is not equal to itself
        {0x7f800001, 0x3f800000, kUnordered},
        {0x00000000, 0xffc00000, kUnordered},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompareFloats(c.a, c.b), c.expected) << std::hex << c.a << " " << c.b;
}

}  // namespace
