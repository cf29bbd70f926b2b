// Mean, variances and standard deviations.
//
// The running sums are floats on purpose: each step is widened to double,
// then rounded back to single precision, so the sixth printed decimal is the
// one single-precision arithmetic gives.  Leaving `float - float` to the
// compiler would round the deviation before squaring it and change it.
// Each of those roundings is written out (rounding.h), so that no
// compiler skips one by keeping the value in a wider register.
#include "statistics.h"

#include <cmath>

#include "rounding.h"

using rounding::ArithmeticState;
using rounding::EnterArithmetic;
using rounding::LeaveArithmetic;
using rounding::RoundToDouble;
using rounding::RoundToFloat;

namespace {

// Sum of squared deviations from the mean: the second of two passes, so the
// mean is known before any deviation is formed.
float SumOfSquares(const float *value, std::int16_t max)
{
    const float mean = CalculateMean(value, max);
    float temp = 0;
    for (std::int16_t i = 0; i < max; ++i) {
        const double deviation = RoundToDouble(static_cast<double>(value[i]) - mean);
        temp = RoundToFloat(deviation * deviation + temp);
    }
    return temp;
}

}  // namespace

float CalculateMean(const float *value, std::int16_t max)
{
    const ArithmeticState caller = EnterArithmetic();
    float sum = 0;
    for (std::int16_t i = 0; i < max; ++i)
        sum = RoundToFloat(static_cast<double>(value[i]) + sum);
    return LeaveArithmetic(caller, RoundToFloat(static_cast<double>(sum) / max));
}

float CalculateVariane(const float *value, std::int16_t max)
{
    const ArithmeticState caller = EnterArithmetic();
    return LeaveArithmetic(caller, RoundToFloat(static_cast<double>(SumOfSquares(value, max)) / max));
}

float CalculateSampleVariane(const float *value, std::int16_t max)
{
    const ArithmeticState caller = EnterArithmetic();
    return LeaveArithmetic(caller, RoundToFloat(static_cast<double>(SumOfSquares(value, max)) / (max - 1)));
}

float GetStandardDeviation(const float *value, std::int16_t max)
{
    const float variance = CalculateVariane(value, max);
    const ArithmeticState caller = EnterArithmetic();
    return LeaveArithmetic(caller, RoundToFloat(RoundToDouble(std::sqrt(static_cast<double>(variance)))));
}

float GetSampleStandardDeviation(const float *value, std::int16_t max)
{
    const float variance = CalculateSampleVariane(value, max);
    const ArithmeticState caller = EnterArithmetic();
    return LeaveArithmetic(caller, RoundToFloat(RoundToDouble(std::sqrt(static_cast<double>(variance)))));
}
