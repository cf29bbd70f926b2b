#include "parse.h"

#include "answer.h"
#include "text.h"

#include <cmath>
#include <cstdlib>

namespace {

// Advances at over the digits from there; true if there was at least one.
bool SkipDigits(const char *text, std::size_t length, std::size_t &at)
{
    const std::size_t start = at;
    while (at < length && IsDigit(text[at]))
        ++at;
    return at > start;
}

// [+-]? (digits (. digits?)? | . digits) ([eE] [+-]? digits)?
// The decimal forms "%f" reads, without its hexadecimal, "inf" and "nan".
bool IsDecimal(const char *text, std::size_t length)
{
    std::size_t at = 0;
    if (at < length && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = SkipDigits(text, length, at);
    if (at < length && text[at] == '.') {
        ++at;
        digits = SkipDigits(text, length, at) || digits;
    }
    if (!digits)
        return false;
    if (at < length && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < length && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!SkipDigits(text, length, at))
            return false;
    }
    return at == length;
}

}  // namespace

Refusal ParseCount(const char *text, std::size_t length, std::int16_t *max)
{
    if (length > kMaxAnswer)
        return Refusal::TooLong;
    std::size_t at = 0;
    const bool negative = length > 0 && text[0] == '-';
    if (length > 0 && (text[0] == '+' || text[0] == '-'))
        ++at;
    if (at == length)
        return Refusal::NotWhole;
    // Past 100 the exact size no longer matters; stopping there keeps
    // 65538 from wrapping around to 2.
    long count = 0;
    for (; at < length; ++at) {
        if (!IsDigit(text[at]))
            return Refusal::NotWhole;
        if (count <= 100)
            count = count * 10 + (text[at] - '0');
    }
    if (negative)
        count = -count;
    if (count < 2)
        return Refusal::TooFew;
    if (count > 100)
        return Refusal::TooMany;
    *max = static_cast<std::int16_t>(count);
    return Refusal::None;
}

Refusal ParseValue(const char *text, std::size_t length, float *value)
{
    if (length > kMaxAnswer)
        return Refusal::TooLong;
    if (!IsDecimal(text, length))
        return Refusal::NotNumber;
    // strtof rounds the decimal text straight to the nearest float, as "%f"
    // does; a text too large for a float becomes infinity, too small zero.
    const float parsed = std::strtof(text, nullptr);
    if (!(std::fabs(parsed) <= 1e9f))
        return Refusal::OutOfRange;
    *value = parsed;
    return Refusal::None;
}
