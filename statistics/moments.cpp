// Mean, variances and standard deviations.
//
// The running sums are floats on purpose: each step is widened to double,
// then rounded back to single precision, so the sixth printed decimal is the
// one single-precision arithmetic gives.  Leaving `float - float` to the
// compiler would round the deviation before squaring it and change it.
#include "statistics.h"

#include <cmath>

namespace {

// Sum of squared deviations from the mean: the second of two passes, so the
// mean is known before any deviation is formed.
float SumOfSquares(const float *value, std::int16_t max)
{
    const float mean = CalculateMean(value, max);
    float temp = 0;
    for (std::int16_t i = 0; i < max; ++i) {
        const double deviation = static_cast<double>(value[i]) - mean;
        temp = static_cast<float>(deviation * deviation + temp);
    }
    return temp;
}

}  // namespace

float CalculateMean(const float *value, std::int16_t max)
{
    float sum = 0;
    for (std::int16_t i = 0; i < max; ++i)
        sum = static_cast<float>(static_cast<double>(value[i]) + sum);
    return static_cast<float>(static_cast<double>(sum) / max);
}

float CalculateVariane(const float *value, std::int16_t max)
{
    return static_cast<float>(static_cast<double>(SumOfSquares(value, max)) / max);
}

float CalculateSampleVariane(const float *value, std::int16_t max)
{
    return static_cast<float>(static_cast<double>(SumOfSquares(value, max)) / (max - 1));
}

float GetStandardDeviation(const float *value, std::int16_t max)
{
    return static_cast<float>(std::sqrt(static_cast<double>(CalculateVariane(value, max))));
}

float GetSampleStandardDeviation(const float *value, std::int16_t max)
{
    return static_cast<float>(std::sqrt(static_cast<double>(CalculateSampleVariane(value, max))));
}
