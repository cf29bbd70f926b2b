// The DOS runtime's exact conversions against glibc's strtof and snprintf
// on the cases where a shortcut goes wrong.  convert_compare runs them on a
// million values more.
#include "convert.h"
#include "float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The DOS library runs only as STATS.COM runs it, on a little-endian 386:
// FormatFixed reads a double's two words in that order.  A big-endian
// host skips each test.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define SKIP_ON_BIG_ENDIAN() GTEST_SKIP() << "the DOS library reads a double as a little-endian 386 lays it out"
#else
#define SKIP_ON_BIG_ENDIAN() static_cast<void>(0)
#endif

// Halfway between a float and the next one up, exactly.
std::string Midpoint(float value)
{
    const float next = std::nextafter(value, std::numeric_limits<float>::infinity());
    return Exact((static_cast<double>(value) + static_cast<double>(next)) / 2);
}

// Expects ParseFloat to read text as glibc's strtof does: the same bits,
// and the same end.
void ExpectAsStrtof(const std::string &text)
{
    char *end = nullptr;
    char *expected_end = nullptr;
    const float value = ParseFloat(text.c_str(), &end);
    const float expected = std::strtof(text.c_str(), &expected_end);
    EXPECT_EQ(Bits(value), Bits(expected)) << '"' << text << '"';
    EXPECT_EQ(end - text.c_str(), expected_end - text.c_str()) << '"' << text << '"';
}

TEST(ParseFloat, RoundsHardCasesAsStrtof)
{
    SKIP_ON_BIG_ENDIAN();
    const std::string zeros(200, '0');
    const std::string cases[] = {
        "0", "-0", "+0.0", "1", "0.1", "-2.5", "16777216", "16777217", "16777219",
        // Ties between 1 and its neighbours: to even, either way.
        "1.000000059604644775390625",      // to 1
        "1.000000178813934326171875",      // to 1 + 2^-22
        "0.99999997019767761230468750",    // to 1, from below
        // One digit past the tie decides; a reader that stops at 20 digits
        // or at 36 does not see it.
        "1.00000005960464477539062500000000001",
        "1.0000000596046447753906249999999999",
        "1.000000059604644775390625" + zeros + "1",
        "1.000000059604644775390625" + zeros,
        "1.000000178813934326171875" + zeros + "1",
        "1.000000059604644775390624" + std::string(200, '9'),
        // Overflow: the tie between FLT_MAX and 2^128 goes up, to infinity.
        "340282346638528859811704183484516925440",
        "340282356779733661637539395458142568447",
        "340282356779733661637539395458142568448",
        "3.4028235677973366e38", "3.4028236e38", "-3.4028236e38", "3.5e38", "-9.9e38", "1e39", "1e38",
        "9" + std::string(240, '9'),
        // Underflow: the tie at 2^-150 goes to 0, anything above it to the
        // least denormal.
        Exact(std::ldexp(1.0, -150)),
        Exact(std::ldexp(1.0, -150)) + "1",
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015626e-46",
        "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015624e-46",
        "7.0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418106079101562500000001e-46",
        Exact(3 * std::ldexp(1.0, -150)),  // between the two least: to even
        Exact(std::ldexp(1.0, -149)), "1e-45", "1.4e-45", "1e-46", "-1e-46", "1e-50",
        // Either side of the least normal, 2^-126.
        Midpoint(std::nextafter(FLT_MIN, 0.0f)), Midpoint(FLT_MIN), "1.17549435e-38", "1.1754942e-38",
        Midpoint(1e10f), Midpoint(3.0e-20f), Midpoint(7.0e37f),
        // Digits that only move the exponent, and exponents that saturate.
        "0." + std::string(250, '0') + "1e250", std::string(240, '0') + "1", "1" + std::string(38, '0'),
        "0.000000000000000000000000000000000000000000001e45", "123456789012345678901234567890e-30",
        "1e999999999999", "1e-999999999999", "0e999999999999", "-1e-999999999999",
        "1e2147483648", "1000e-2147483650",
        // Where the number ends.
        "  \t\n\v\f\r42", "1e", "1e+", "1e-x", "1.5e+3x", "5.", ".5", ".", "+.", "-", "", "+-1", ".e1", "e1",
        " ", "1..2", "12abc", "1,5",
    };
    for (const std::string &text : cases)
        ExpectAsStrtof(text);
}

// strtof's other forms are not numbers to it, or end at the "x" of "0x".
TEST(ParseFloat, ReadsOnlyTheDecimalForms)
{
    SKIP_ON_BIG_ENDIAN();
    const struct {
        const char *text;
        std::ptrdiff_t end;
    } cases[] = {{"0x10", 1}, {"-0X1p3", 2}, {"inf", 0}, {" -infinity", 0}, {"nan", 0}, {"NAN(1)", 0}};
    for (const auto &c : cases) {
        char *end = nullptr;
        EXPECT_EQ(Bits(ParseFloat(c.text, &end)), Bits(c.end == 2 ? -0.0f : 0.0f)) << c.text;
        EXPECT_EQ(end - c.text, c.end) << c.text;
    }
}

TEST(ParseFloat, LeavesEndAloneWhenItIsNull)
{
    SKIP_ON_BIG_ENDIAN();
    EXPECT_EQ(ParseFloat("2.5", nullptr), 2.5f);
}

// Expects FormatFixed to write what glibc's snprintf does with "%.*f".
void ExpectAsSnprintf(double value, int precision)
{
    char text[512];
    char expected[512];
    const std::size_t length = FormatFixed(value, precision, text, sizeof text);
    const int expected_length = std::snprintf(expected, sizeof expected, "%.*f", precision, value);
    EXPECT_STREQ(text, expected) << Exact(value) << " to " << precision;
    EXPECT_EQ(length, static_cast<std::size_t>(expected_length)) << Exact(value) << " to " << precision;
}

TEST(FormatFixed, WritesHardCasesAsSnprintf)
{
    SKIP_ON_BIG_ENDIAN();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 0.1, 2.0 / 3.0, 123.456,
        // Exact ties: to even, on the binary value.
        0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0625, 1e6 + 0.5, 4503599627370495.5,
        4294967295.5,  // up to 2^32: a carry out of the low 32 bits
        // The decimal text is a tie, the binary value is not.
        0.0000005, 0.0000015, 0.0000025, 1.0000005, 2.675, 1.005,
        // A carry through every digit.
        9.9999995, 9.99999951, 0.9999995, 99999.9999995, 999999999.5, 0.99999999995,
        // A minus sign on what rounds to zero.
        -1e-9, -0.0000004, -1e-300,
        // Large, small and special.
        1e15, 1e18, 123456789012345678.0, 9007199254740993.0, 1e22, 1e23, 1e308, DBL_MAX, -DBL_MAX,
        static_cast<double>(FLT_MAX), static_cast<double>(FLT_MIN), DBL_MIN, 5e-324, DBL_MIN - 5e-324,
        inf, -inf, nan, -nan,
    };
    for (const double value : cases)
        for (const int precision : {0, 1, 2, 3, 5, 6, 7, 9, 17, 20, kMaxFixedPrecision})
            ExpectAsSnprintf(value, precision);
}

// A NaN's payload may lie in either half of the double, and be as small
// as 1: each is "nan", never "inf".
TEST(FormatFixed, WritesEveryNanAsSnprintf)
{
    SKIP_ON_BIG_ENDIAN();
    const std::uint64_t nans[] = {0x7ff0000000000001u, 0x7ff0000100000000u, 0xfff0000000000001u,
                                  0x7ff8000000000000u, 0x7fffffffffffffffu};
    for (const std::uint64_t bits : nans) {
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        char text[16];
        char expected[16];
        FormatFixed(value, 6, text, sizeof text);
        std::snprintf(expected, sizeof expected, "%.6f", value);
        EXPECT_STREQ(text, expected) << std::hex << bits;
    }
}

TEST(FormatFixed, TakesNegativePrecisionAsSix)
{
    SKIP_ON_BIG_ENDIAN();
    char text[32];
    char expected[32];
    FormatFixed(2.0 / 3.0, -1, text, sizeof text);
    std::snprintf(expected, sizeof expected, "%.*f", -1, 2.0 / 3.0);
    EXPECT_STREQ(text, expected);
}

TEST(FormatFixed, CutsTextToRoomAsSnprintf)
{
    SKIP_ON_BIG_ENDIAN();
    for (const double value : {-123.456789, 1e300, -std::numeric_limits<double>::infinity()}) {
        for (std::size_t room = 0; room < 12; ++room) {
            char text[16];
            char expected[16];
            std::memset(text, 'x', sizeof text);
            std::memset(expected, 'x', sizeof expected);
            const std::size_t length = FormatFixed(value, 6, text, room);
            const int expected_length = std::snprintf(expected, room, "%.6f", value);
            EXPECT_EQ(std::memcmp(text, expected, sizeof text), 0) << value << " in " << room;
            EXPECT_EQ(length, static_cast<std::size_t>(expected_length)) << value << " in " << room;
        }
        // Only measured, as snprintf(NULL, 0, ...) measures.
        EXPECT_EQ(FormatFixed(value, 6, nullptr, 0), static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.6f", value)));
    }
}

}  // namespace
