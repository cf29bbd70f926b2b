// Median, range and mode: the measures that rest on order and frequency.
#include "statistics.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "rounding.h"

namespace {

// Copies max values (1 to 100) into value in ascending order, so the
// caller's sample keeps its entered order.  Each value goes in after the
// equal ones already placed, so equal values keep their entered order: -0
// entered before 0 stays before it.
void SortCopy(const float *arrValue, std::int16_t max, float *value)
{
    for (int i = 0; i < max; ++i) {
        float *slot = std::upper_bound(value, value + i, arrValue[i]);
        std::copy_backward(slot, value + i, value + i + 1);
        *slot = arrValue[i];
    }
}

// Truncation toward zero: -1.5 has the whole part -1, not -2.
std::int32_t WholePart(float value)
{
    return static_cast<std::int32_t>(value);
}

}  // namespace

float CalculateMedian(const float *arrValue, std::int16_t max)
{
    if (max < 1 || max > 100)
        return 0;
    // The order too, since a processor that reads subnormals as zero would
    // take 1e-40 for 0.
    const rounding::ArithmeticState caller = rounding::EnterArithmetic();
    float value[100];
    SortCopy(arrValue, max, value);
    const float median = max % 2 == 1
        ? value[(max + 1) / 2 - 1]
        : rounding::RoundToFloat((static_cast<double>(value[max / 2]) + value[max / 2 - 1]) / 2);
    return rounding::LeaveArithmetic(caller, median);
}

const char *CalculateRange(const float *arrValue, std::int16_t max)
{
    // "-2147483648 - -2147483648" is the longest text there can be.
    static char range[128];
    range[0] = '\0';
    if (max < 1)
        return range;
    float smallest = arrValue[0];
    float largest = arrValue[0];
    for (std::int16_t i = 1; i < max; ++i) {
        if (arrValue[i] < smallest)
            smallest = arrValue[i];
        if (arrValue[i] > largest)
            largest = arrValue[i];
    }
    // Truncation keeps the order, so the extremes' whole parts are the
    // extremes of the whole parts.
    std::snprintf(range, sizeof range, "%d - %d", WholePart(smallest), WholePart(largest));
    return range;
}

const char *CalculateMode(const float *arrValue, std::int16_t max)
{
    // Room for every key of a full sample in the widest form the dialogue
    // lets through, "-1000000000 " (12 characters), and the NUL: a sample
    // without repeats lists all of its values.
    static char mode[100 * 12 + 1];
    if (max < 1 || max > 100)
        return nullptr;

    float value[100];
    SortCopy(arrValue, max, value);

    // Sorted values have non-decreasing whole parts: each value joins the
    // newest entry or starts the next, so the entries come in ascending
    // order of key.
    Collection map = {};
    std::int16_t highcount = 0;
    for (std::int16_t i = 0; i < max; ++i) {
        const std::int32_t key = WholePart(value[i]);
        if (map.m_maxElements == 0 || map.m_pair[map.m_maxElements - 1].key != key) {
            map.m_pair[map.m_maxElements].key = key;
            ++map.m_maxElements;
        }
        Pair &entry = map.m_pair[map.m_maxElements - 1];
        ++entry.value;
        if (entry.value > highcount)
            highcount = entry.value;
    }

    std::size_t length = 0;
    mode[0] = '\0';
    for (std::int16_t j = 0; j < map.m_maxElements; ++j) {
        if (map.m_pair[j].value == highcount)
            length += static_cast<std::size_t>(std::snprintf(mode + length, sizeof mode - length, "%d ", map.m_pair[j].key));
    }
    return mode;
}
