// What the tests that compare floating-point results need of a value's
// bits and a double's exact value: the conversion tests and the software
// arithmetic against the host's, and the samples across processors.
#ifndef STATS_TESTS_FLOAT_TEXT_H
#define STATS_TESTS_FLOAT_TEXT_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline std::uint64_t Bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatOf(std::uint32_t bits)
{
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double DoubleOf(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The exact decimal value of a double in glibc's "%e" form, trailing
// zeros dropped: every double has at most 767 significant digits.
inline std::string Exact(double value)
{
    char text[800];
    std::snprintf(text, sizeof text, "%.700e", value);
    std::string s = text;
    const std::size_t e = s.find('e');
    std::size_t last = e;
    while (s[last - 1] == '0')
        --last;
    if (s[last - 1] == '.')
        --last;
    return s.substr(0, last) + s.substr(e);
}

#endif
