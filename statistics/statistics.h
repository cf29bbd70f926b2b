// Descriptive statistics over a sample of at most 100 single-precision values.
//
// Every function takes the address of the first value and the count `max`,
// only reads the values, and reads none beyond value[max - 1].  Sums run in
// single precision, rounded after every step; each expression is evaluated
// in double before its result is stored.  The values are finite and their
// whole parts fit in 32 bits; the dialogue keeps them within +-1e9.
//
// The names and spellings are the original program's, kept as they stand:
// CalculateVariane and CalculateSampleVariane, GetStandardDeviation, the
// count max and the values arrValue, the record tags _Pair and _Collection
// used as Pair and Collection, and the capacity written as the literal 100
// wherever it applies rather than once under a name.  So is the report's
// "Sample Stdandrd Deviation": the report is the original's, byte for
// byte, and whatever reads it reads that line as it was.
#ifndef STATS_STATISTICS_H
#define STATS_STATISTICS_H

#include <cstdint>

// One entry of the mode's frequency table: a whole part and how many values
// of the sample have it.
typedef struct _Pair {  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
    std::int32_t key;
    std::int16_t value;
} Pair;

// The frequency table: the first m_maxElements entries of m_pair are in use.
typedef struct _Collection {  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
    Pair m_pair[100];
    std::int16_t m_maxElements;
} Collection;

// Arithmetic mean.  A count of 0 gives NaN (0 / 0).
float CalculateMean(const float *value, std::int16_t max);

// Population variance: squared deviations from the mean, summed, over max.
// A count of 0 gives NaN.
float CalculateVariane(const float *value, std::int16_t max);

// Sample variance: as the population variance, but over max - 1.
// A count of 1 gives NaN.
float CalculateSampleVariane(const float *value, std::int16_t max);

// Square roots of the two variances above, taken in double precision.
float GetStandardDeviation(const float *value, std::int16_t max);
float GetSampleStandardDeviation(const float *value, std::int16_t max);

// Median of the values in any order; the caller's order is left alone.
// An even count gives the mean of the two middle values.
// A count outside 1 to 100 gives 0.
float CalculateMedian(const float *arrValue, std::int16_t max);

// "small - big": the whole parts (truncated toward zero) of the smallest and
// the largest value.  The text is overwritten by the next call.
// A count below 1 gives an empty text.
const char *CalculateRange(const float *arrValue, std::int16_t max);

// Every whole part (truncated toward zero) that shares the highest tally,
// ascending, each followed by one space: "1 2 " for 1, 1, 2, 2.5, 3.
// The text is rebuilt by every call.  A count outside 1 to 100 gives a null
// address and leaves the previous text alone.
const char *CalculateMode(const float *arrValue, std::int16_t max);

#endif
