// The statistics against values worked out by hand (and, where single
// precision decides the last digits, by a float32 model in Python).
#include "statistics.h"

#include "float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#if defined(__SSE_MATH__)
#include <xmmintrin.h>
#endif

namespace {

std::int16_t Count(const std::vector<float> &values)
{
    return static_cast<std::int16_t>(values.size());
}

struct Moments {
    const char *name;
    std::vector<float> values;
    float mean, variance, samplevariance, devi, sampledevi;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Moments &c, std::ostream *os)
{
    *os << c.name;
}

class MomentsTest : public testing::TestWithParam<Moments> {};

TEST_P(MomentsTest, MatchesHandWorkedValues)
{
    const Moments &c = GetParam();
    const float *v = c.values.data();
    const std::int16_t max = Count(c.values);
    EXPECT_FLOAT_EQ(CalculateMean(v, max), c.mean);
    EXPECT_FLOAT_EQ(CalculateVariane(v, max), c.variance);
    EXPECT_FLOAT_EQ(CalculateSampleVariane(v, max), c.samplevariance);
    EXPECT_FLOAT_EQ(GetStandardDeviation(v, max), c.devi);
    EXPECT_FLOAT_EQ(GetSampleStandardDeviation(v, max), c.sampledevi);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, MomentsTest,
    testing::Values(
        Moments{"OneToFive", {1, 2, 3, 4, 5}, 3, 2, 2.5f, 1.4142135f, 1.5811388f},
        // Squared deviations 9 1 1 1 0 0 4 16: 32 in all.
        Moments{"Textbook", {2, 4, 4, 4, 5, 5, 7, 9}, 5, 4, 32.0f / 7, 2, 2.1380899f},
        // Squared deviations 4 4 1 1 0 0: 10 in all.
        Moments{"Unordered", {5, 1, 4, 2, 3, 3}, 3, 10.0f / 6, 2, 1.2909944f, 1.4142135f},
        Moments{"AllEqual", {7.25f, 7.25f, 7.25f, 7.25f}, 7.25f, 0, 0, 0, 0},
        Moments{"TwoExtremes", {-1e9f, 1e9f}, 0, 1e18f, 2e18f, 1e9f, 1.4142135e9f}),
    [](const auto &test) { return std::string(test.param.name); });

// Rounding each deviation to float before squaring it gives 3216.443848 and
// 2144.295898 here; widening first gives these.
TEST(MomentsPrecision, DeviationsAreSquaredInDouble)
{
    const float values[] = {39.2f, -46.7f, 60.4f};
    EXPECT_EQ(CalculateSampleVariane(values, 3), 3216.443359375f);
    EXPECT_EQ(CalculateVariane(values, 3), 2144.295654296875f);
}

// Each square is added to the running sum in double and rounded once;
// adding a square already rounded to float gives 1933.363403, 1288.908936
// and 35.901379 here (both from the float32 model).
TEST(MomentsPrecision, SquaresJoinTheSumBeforeRounding)
{
    const float values[] = {-92.5f, -13.3f, -86.0f};
    EXPECT_EQ(CalculateSampleVariane(values, 3), 1933.36328125f);
    EXPECT_EQ(CalculateVariane(values, 3), 1288.9088134765625f);
    EXPECT_EQ(GetStandardDeviation(values, 3), 35.90137481689453f);
}

TEST(MomentsDegenerate, DivisionsByZeroGiveNaN)
{
    const float values[] = {4};
    EXPECT_TRUE(std::isnan(CalculateMean(values, 0)));
    EXPECT_TRUE(std::isnan(CalculateVariane(values, 0)));
    EXPECT_TRUE(std::isnan(CalculateSampleVariane(values, 1)));
    EXPECT_EQ(CalculateVariane(values, 1), 0);
}

// The statistics compute as IEEE says whatever the caller left the
// floating-point unit doing, and give the caller its state back.
TEST(MomentsArithmetic, KeepsSubnormalsAndRoundsToNearestUnderTheCallersSse)
{
#if defined(__SSE_MATH__)
    // Rounding upward, subnormals read as zero and results flushed to it.
    const unsigned int before = _mm_getcsr();
    const unsigned int callers = (before & ~0x6000u) | 0x4000u | 0x8040u;
    _mm_setcsr(callers);
    // 2^-140 and 3 * 2^-140: their mean 2^-139, subnormal (0x400 times
    // 2^-149), is exact.
    const float tiny[] = {0x1p-140f, 0x3p-140f};
    const float mean = CalculateMean(tiny, 2);
    // 5/3 rounds down to nearest, 1.666666626930236816 (0x3fd55555); up,
    // to 0x3fd55556.
    const float thirds[] = {1, 2, 2};
    const float third = CalculateMean(thirds, 3);
    const unsigned int after = _mm_getcsr();
    _mm_setcsr(before);
    // By their bits: under -Ofast the process itself reads subnormals as
    // zero, and 0 would compare equal to 2^-139.
    EXPECT_EQ(Bits(mean), 0x00000400u);
    EXPECT_EQ(Bits(third), 0x3fd55555u);
    // The control bits; the exception flags (bits 0 to 5) may have been raised.
    EXPECT_EQ(after & ~0x3fu, callers & ~0x3fu);
#else
    GTEST_SKIP() << "this build does its floating point without SSE";
#endif
}

TEST(MomentsArithmetic, RoundsEachDoubleStepAsADoubleUnderTheCallersX87)
{
#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2_MATH__)
    // 64-bit precision, as Linux starts a process, and rounding upward.
    unsigned short before = 0;
    __asm__ volatile("fnstcw %0" : "=m"(before));
    const auto callers = static_cast<unsigned short>((before & ~0x0f00u) | 0x0300u | 0x0800u);
    __asm__ volatile("fldcw %0" : : "m"(callers));
    // 5001 - 3e-13 is 5001 in double, whose square lies halfway between two
    // floats and rounds to even, down; at 64 bits it lies just above.
    const float values[] = {-5001, 5001, 3e-13f};
    const float samplevariance = CalculateSampleVariane(values, 3);
    const float variance = CalculateVariane(values, 3);
    unsigned short after = 0;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(before));
    EXPECT_EQ(samplevariance, 25010000.0f);
    EXPECT_EQ(variance, 16673333.0f);
    EXPECT_EQ(after, callers);
#else
    GTEST_SKIP() << "this build does its floating point without the x87";
#endif
}

struct Order {
    const char *name;
    std::vector<float> values;
    float median;
    const char *range;
    const char *mode;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Order &c, std::ostream *os)
{
    *os << c.name;
}

class OrderTest : public testing::TestWithParam<Order> {};

TEST_P(OrderTest, MatchesHandWorkedValues)
{
    const Order &c = GetParam();
    const std::vector<float> entered = c.values;
    const std::int16_t max = Count(c.values);
    EXPECT_FLOAT_EQ(CalculateMedian(c.values.data(), max), c.median);
    EXPECT_STREQ(CalculateRange(c.values.data(), max), c.range);
    EXPECT_STREQ(CalculateMode(c.values.data(), max), c.mode);
    EXPECT_EQ(c.values, entered) << "the caller's values were reordered";
}

INSTANTIATE_TEST_SUITE_P(
    Samples, OrderTest,
    testing::Values(
        Order{"NoRepeatsListsAll", {1, 2, 3, 4, 5}, 3, "1 - 5", "1 2 3 4 5 "},
        Order{"EvenCountMiddlePair", {2, 4, 4, 4, 5, 5, 7, 9}, 4.5f, "2 - 9", "4 "},
        Order{"UnorderedInput", {5, 1, 4, 2, 3, 3}, 3, "1 - 5", "3 "},
        Order{"TiedTalliesAscending", {3, 2, 1, 2, 1}, 2, "1 - 3", "1 2 "},
        Order{"FractionalOdd", {3.5f, 1.25f, 2.75f}, 2.75f, "1 - 3", "1 2 3 "},
        Order{"TruncationNotFloor", {-1.5f, 0, 2.25f}, 0, "-1 - 2", "-1 0 2 "},
        Order{"FractionsShareWholePart", {2.5f, 3, 2.5f}, 2.5f, "2 - 3", "2 "},
        Order{"MixedFractions", {2.2f, 5, 2.7f}, 2.7f, "2 - 5", "2 "},
        Order{"NegativeFractionJoinsWhole", {-1, 4, -1.5f}, -1, "-1 - 4", "-1 "},
        Order{"KeysBeyondSixteenBits", {50000, -70000, 50000}, 50000, "-70000 - 50000", "50000 "},
        Order{"Extremes", {1e9f, -1e9f}, 0, "-1000000000 - 1000000000", "-1000000000 1000000000 "}),
    [](const auto &test) { return std::string(test.param.name); });

// Equal values keep their entered order in the sorted copy; -0 and 0 are
// equal but print differently.
TEST(Median, EqualValuesKeepTheirOrder)
{
    const float negative_first[] = {-0.0f, 0.0f, 1};
    const float positive_first[] = {0.0f, -0.0f, 1};
    EXPECT_FALSE(std::signbit(CalculateMedian(negative_first, 3)));
    EXPECT_TRUE(std::signbit(CalculateMedian(positive_first, 3)));
}

TEST(Mode, HoldsOneHundredDistinctKeys)
{
    // Floats 64 apart near -1e9: -1000000000, -999999936, ..., -999993664.
    std::vector<float> values;
    for (int k = 0; k < 100; ++k)
        values.push_back(-1e9f + 64.0f * static_cast<float>(k));
    const std::string mode = CalculateMode(values.data(), 100);
    EXPECT_EQ(mode.size(), 12u + 99u * 11u);
    EXPECT_EQ(mode.substr(0, 23), "-1000000000 -999999936 ");
    EXPECT_EQ(mode.substr(mode.size() - 11), "-999993664 ");
}

TEST(Mode, EachCallBuildsItsTextAnew)
{
    const float first[] = {1, 1, 2};
    const float second[] = {7, 8, 8};
    EXPECT_STREQ(CalculateMode(first, 3), "1 ");
    EXPECT_STREQ(CalculateMode(first, 3), "1 ");
    EXPECT_STREQ(CalculateMode(second, 3), "8 ");
}

TEST(Guards, CountsOutsideTheSampleReadNothing)
{
    // Only the first slot exists: a count beyond it must not be followed.
    const float values[] = {6};
    const char *mode = CalculateMode(values, 1);
    ASSERT_STREQ(mode, "6 ");
    for (const std::int16_t max : std::initializer_list<std::int16_t>{0, -1, 101, 32767}) {
        EXPECT_EQ(CalculateMedian(values, max), 0) << max;
        EXPECT_EQ(CalculateMode(values, max), nullptr) << max;
    }
    EXPECT_STREQ(mode, "6 ") << "a refused call changed the last mode text";
    EXPECT_STREQ(CalculateRange(values, 0), "");
    EXPECT_STREQ(CalculateRange(values, -5), "");
}

TEST(Repeatability, SecondCallsGiveTheSameResults)
{
    const float values[] = {9.5f, -3, 4, 4, 0.25f};
    EXPECT_EQ(CalculateMean(values, 5), CalculateMean(values, 5));
    EXPECT_EQ(CalculateVariane(values, 5), CalculateVariane(values, 5));
    EXPECT_EQ(GetSampleStandardDeviation(values, 5), GetSampleStandardDeviation(values, 5));
    EXPECT_EQ(CalculateMedian(values, 5), CalculateMedian(values, 5));
    EXPECT_STREQ(CalculateRange(values, 5), "-3 - 9");
    EXPECT_STREQ(CalculateRange(values, 5), "-3 - 9");
}

}  // namespace
