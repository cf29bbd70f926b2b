// Each answer whole, as a count or a value: what is accepted, what is
// refused and why, and the float a value becomes.
#include "parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Copies the float's bytes into an integer of the same size, so that two values can be compared
// exactly where == would call them equal. memcpy is the defined way to do it; reading the float
// through a cast pointer would break the aliasing rules.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The text is a std::string, not a char pointer, so that a row can hold a NUL byte or be built to
// an exact length.
struct CountCase {
    std::string text;
    Refusal refusal;
    // Refused rows give 0, the value the test's own variable starts at, so a refusal that stored
    // any other count fails.
    std::int16_t max;  // when accepted
};

// The length limit is tested at its edge: 256 zeros are still judged as a number, too few, while
// one more zero makes the answer too long, whatever its value.
TEST(ParseCount, AcceptsOnlyWholeNumbersFromTwoToOneHundred)
{
    const CountCase cases[] = {
        {"5", Refusal::None, 5},
        {"+5", Refusal::None, 5},
        {"2", Refusal::None, 2},
        {"100", Refusal::None, 100},
        {"0002", Refusal::None, 2},
        {"1", Refusal::TooFew, 0},
        {"0", Refusal::TooFew, 0},
        {"-0", Refusal::TooFew, 0},
        {"-5", Refusal::TooFew, 0},
        {"-99999999999999999999", Refusal::TooFew, 0},
        {"101", Refusal::TooMany, 0},
        // Would wrap to 2 in 16 bits.
        {"65538", Refusal::TooMany, 0},
        // A digit guard one step early would stop at 100.
        {"1000", Refusal::TooMany, 0},
        // 2^64 + 5: wraps to 5 in 64 bits unless the digits stop counting.
        {"18446744073709551621", Refusal::TooMany, 0},
        {"99999999999999999999", Refusal::TooMany, 0},
        {"5.0", Refusal::NotWhole, 0},
        {"5x", Refusal::NotWhole, 0},
        {"0x5", Refusal::NotWhole, 0},
        {"1e1", Refusal::NotWhole, 0},
        {"+", Refusal::NotWhole, 0},
        {"-", Refusal::NotWhole, 0},
        {"+-5", Refusal::NotWhole, 0},
        {"", Refusal::NotWhole, 0},
        {std::string("5\0", 2), Refusal::NotWhole, 0},
        {std::string(256, '0') , Refusal::TooFew, 0},
        {std::string(257, '0'), Refusal::TooLong, 0},
    };
    for (const CountCase &c : cases) {
        std::int16_t max = 0;
        // The length goes in separately: "5\0" has length 2 and must be refused, though as a C
        // string it reads as "5".
        EXPECT_EQ(ParseCount(c.text.c_str(), c.text.size(), &max), c.refusal) << '"' << c.text << '"';
        EXPECT_EQ(max, c.max) << '"' << c.text << '"';
    }
}

struct ValueCase {
    std::string text;
    Refusal refusal;
    float value;  // when accepted
};

// The limit applies to the rounded float. Near 1e9 floats lie 64 apart, so 1000000001 becomes 1e9
// and passes, while -1000000100 becomes -1000000128 and is out of range.
TEST(ParseValue, AcceptsFiniteDecimalsWithinOneBillion)
{
    const ValueCase cases[] = {
        {"2.5", Refusal::None, 2.5f},
        {"-3", Refusal::None, -3},
        {"+.5", Refusal::None, 0.5f},
        {"5.", Refusal::None, 5},
        {"1e6", Refusal::None, 1e6f},
        {"1E+2", Refusal::None, 100},
        {"-1.5e-3", Refusal::None, -1.5e-3f},
        {"0.1", Refusal::None, 0.1f},
        {"1000000000", Refusal::None, 1e9f},
        {"-1e9", Refusal::None, -1e9f},
        // Rounds to 1e9 once held as a float.
        {"1000000001", Refusal::None, 1e9f},
        {"1e-50", Refusal::None, 0},
        {"-1e-50", Refusal::None, -0.0f},
        {"-0", Refusal::None, -0.0f},
        {"1e10", Refusal::OutOfRange, 0},
        {"-1000000100", Refusal::OutOfRange, 0},
        {"1e39", Refusal::OutOfRange, 0},
        {"1,5", Refusal::NotNumber, 0},
        {"1.2.3", Refusal::NotNumber, 0},
        {"--1", Refusal::NotNumber, 0},
        {"12abc", Refusal::NotNumber, 0},
        {"nan", Refusal::NotNumber, 0},
        {"inf", Refusal::NotNumber, 0},
        {"-Infinity", Refusal::NotNumber, 0},
        {"0x1p3", Refusal::NotNumber, 0},
        {".", Refusal::NotNumber, 0},
        {"-.", Refusal::NotNumber, 0},
        {"e5", Refusal::NotNumber, 0},
        {"1e", Refusal::NotNumber, 0},
        {"1e+", Refusal::NotNumber, 0},
        {"", Refusal::NotNumber, 0},
        {std::string("1\0", 2), Refusal::NotNumber, 0},
        {"1." + std::string(254, '0'), Refusal::None, 1},
        {"1." + std::string(255, '0'), Refusal::TooLong, 0},
        {std::string(257, '1'), Refusal::TooLong, 0},
    };
    for (const ValueCase &c : cases) {
        // Starts afresh at +0 for each case, which is also what refused rows expect, bit for bit.
        float value = 0;
        EXPECT_EQ(ParseValue(c.text.c_str(), c.text.size(), &value), c.refusal) << '"' << c.text << '"';
        // By the bits, which tell -0 from 0.
        EXPECT_EQ(Bits(value), Bits(c.value)) << '"' << c.text << '"';
    }
}

TEST(ParseValue, RoundsToTheNearestFloat)
{
    // 16777217 lies halfway between two floats; ties go to the even one.
    float value = 0;
    ASSERT_EQ(ParseValue("16777217", 8, &value), Refusal::None);
    EXPECT_EQ(value, 16777216.0f);
    // From 2^24 = 16777216 on, floats are 2 apart. This tie, between 16777218 and 16777220, goes
    // up where the one before went down, so neither truncating nor rounding ties upward passes
    // both.
    ASSERT_EQ(ParseValue("16777219", 8, &value), Refusal::None);
    EXPECT_EQ(value, 16777220.0f);
}

}  // namespace
