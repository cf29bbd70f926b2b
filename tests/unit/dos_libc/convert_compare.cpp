// The DOS runtime's exact conversions against glibc's strtof and snprintf
// on a large deterministic sample: random texts and values, and the kinds
// where rounding is hard (exact ties, long tails of digits, denormals, the
// edges of the float range).  Prints each difference and the counts;
// exits 1 on any difference, and 77 (skipped) on a big-endian host: the
// DOS library reads a double as a little-endian 386 lays it out.
// Usage: convert_compare [values of each function, default 1000000]
#include "convert.h"
#include "float_text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::mt19937_64 random_bits(20261223);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same sample each run

std::uint64_t Below(std::uint64_t bound)
{
    return random_bits() % bound;
}

int Between(int low, int high)
{
    return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
}

// A random finite float, every exponent as likely.
float RandomFloat()
{
    for (;;) {
        const float value = FloatOf(static_cast<std::uint32_t>(random_bits()));
        if (std::isfinite(value))
            return value;
    }
}

std::string RandomDigits(int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + Below(10));
    return digits;
}

// A decimal text near a float's rounding boundary or a random one.
std::string DecimalText()
{
    std::string text;
    switch (Below(8)) {
    case 0: {  // a random float as printf writes it, 1 to 12 digits
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*g", Between(1, 12), static_cast<double>(RandomFloat()));
        text = printed;
        break;
    }
    case 1:  // the exact value of a random float
        text = Exact(static_cast<double>(RandomFloat()));
        break;
    case 2:
    case 3: {  // an exact midpoint, then nothing, zeros, a last 1, or cut short
        const float value = Below(4) == 0 ? FloatOf(static_cast<std::uint32_t>(Below(0x01000000)))
                                          : RandomFloat();
        const float next = std::nextafter(value, std::numeric_limits<float>::infinity());
        if (!std::isfinite(next))
            return "340282356779733661637539395458142568448";
        const std::string mid = Exact((static_cast<double>(value) + static_cast<double>(next)) / 2);
        const std::size_t e = mid.find('e');
        std::string mantissa = mid.substr(0, e);
        if (mantissa.find('.') == std::string::npos)
            mantissa += '.';
        switch (Below(5)) {
        case 0:
            break;
        case 1:
            mantissa += std::string(static_cast<std::size_t>(Between(1, 120)), '0');
            break;
        case 2:
            mantissa += std::string(static_cast<std::size_t>(Between(0, 120)), '0') + "1";
            break;
        case 3:
            mantissa.resize(std::min(mantissa.size(), static_cast<std::size_t>(Between(3, 40))));
            break;
        default:
            mantissa += std::string(static_cast<std::size_t>(Between(1, 120)), '9');
            mantissa[mantissa.size() - 1] = static_cast<char>('0' + Below(10));
            break;
        }
        text = mantissa + mid.substr(e);
        break;
    }
    case 4: {  // up to 240 random digits, the point anywhere, an exponent
        const int count = Between(1, 240);
        text = RandomDigits(count);
        text.insert(static_cast<std::size_t>(Between(0, count)), ".");
        if (Below(2) == 0)
            text += "e" + std::to_string(Between(-50 - count, 40));
        break;
    }
    case 5:
    case 6: {  // the first digits of a boundary, then random ones
        const double boundaries[] = {
            std::ldexp(1.0, -150), std::ldexp(1.0, -149), 3 * std::ldexp(1.0, -150),   // the least denormals
            static_cast<double>(FLT_MIN), static_cast<double>(FLT_MIN) - std::ldexp(1.0, -150),
            static_cast<double>(FLT_MAX), std::ldexp(1.0, 128) - std::ldexp(1.0, 103),  // the overflow tie
        };
        const std::string exact = Exact(boundaries[Below(sizeof boundaries / sizeof boundaries[0])]);
        const std::size_t e = exact.find('e');
        text = exact.substr(0, static_cast<std::size_t>(Between(3, static_cast<int>(e)))) +
               RandomDigits(Between(0, 60)) + exact.substr(e);
        break;
    }
    default: {  // small numbers, leading and trailing zeros
        text = std::string(static_cast<std::size_t>(Between(0, 3)), '0') + std::to_string(Below(100000)) + "." +
               RandomDigits(Between(0, 8)) + std::string(static_cast<std::size_t>(Between(0, 3)), '0');
        break;
    }
    }
    const int sign = text[0] == '-' ? 0 : Between(0, 3);
    if (sign == 1)
        text = "-" + text;
    else if (sign == 2)
        text = "+" + text;
    return text;
}

// A double of one kind or another, up to 1e18 mostly.
double FixedValue()
{
    switch (Below(8)) {
    case 0:
        return static_cast<double>(RandomFloat());
    case 1: {  // any bit pattern: up to DBL_MAX, denormals, inf and nan
        return DoubleOf(random_bits());
    }
    case 2:
    case 3: {  // random bits, magnitude up to 1e18
        const double value = DoubleOf(random_bits());
        if (!std::isfinite(value))
            return value;
        int exponent = 0;
        return std::ldexp(std::frexp(value, &exponent), Between(-40, 59));
    }
    case 4: {  // a binary tie at some decimal place: m / 2^k
        const std::uint64_t m = random_bits() >> Between(11, 60);
        return std::ldexp(static_cast<double>(m | 1), -Between(1, 12)) * (Below(2) == 0 ? 1 : -1);
    }
    case 5: {  // a decimal tie or carry, as read by glibc: 9.9999995 and such
        std::string text = std::to_string(Below(1000)) + "." + RandomDigits(Between(0, 9)) + "5";
        if (Below(2) == 0)
            text = std::string(static_cast<std::size_t>(Between(1, 12)), '9') + "." + std::string(static_cast<std::size_t>(Between(1, 12)), '9') + RandomDigits(Between(0, 3));
        return std::strtod(text.c_str(), nullptr);
    }
    case 6: {  // float-sized edges
        const double edges[] = {static_cast<double>(FLT_MAX), static_cast<double>(FLT_MIN), 0.0, -0.0,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                                DBL_MAX, DBL_MIN, 5e-324};
        return edges[Below(sizeof edges / sizeof edges[0])];
    }
    default:  // a statistic of floats, as the report writes them
        return static_cast<double>(RandomFloat()) / static_cast<double>(Between(1, 100));
    }
}

}  // namespace

int main(int argc, char **argv)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    std::puts("convert_compare: skipped: the DOS library reads a double as a little-endian 386 lays it out");
    return 77;
#endif
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    long parse_differences = 0;
    for (long i = 0; i < count; ++i) {
        const std::string text = DecimalText();
        char *end = nullptr;
        char *expected_end = nullptr;
        const float value = ParseFloat(text.c_str(), &end);
        const float expected = std::strtof(text.c_str(), &expected_end);
        if (Bits(value) != Bits(expected) || end != expected_end) {
            if (++parse_differences <= 20)
                std::printf("ParseFloat(\"%s\") = %08x end %td, strtof %08x end %td\n", text.c_str(),
                            static_cast<unsigned>(Bits(value)), end - text.c_str(),
                            static_cast<unsigned>(Bits(expected)), expected_end - text.c_str());
        }
    }
    long format_differences = 0;
    for (long i = 0; i < count; ++i) {
        const double value = FixedValue();
        const int precision = Between(0, 9);
        char text[512];
        char expected[512];
        const std::size_t length = FormatFixed(value, precision, text, sizeof text);
        const int expected_length = std::snprintf(expected, sizeof expected, "%.*f", precision, value);
        if (std::strcmp(text, expected) != 0 || length != static_cast<std::size_t>(expected_length)) {
            if (++format_differences <= 20)
                std::printf("FormatFixed(%a, %d) = \"%s\", snprintf \"%s\"\n", value, precision, text, expected);
        }
    }
    std::printf("ParseFloat: %ld differences from strtof in %ld texts\n", parse_differences, count);
    std::printf("FormatFixed: %ld differences from snprintf in %ld values\n", format_differences, count);
    return parse_differences == 0 && format_differences == 0 ? 0 : 1;
}
