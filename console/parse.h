// An answer to the count or to a value: whether it is one, and which.
#ifndef STATS_PARSE_H
#define STATS_PARSE_H

#include <cstddef>
#include <cstdint>

enum class Refusal {
    None,
    TooLong,     // longer than kMaxAnswer
    NotWhole,    // a count that is not an optional sign and digits
    TooFew,      // a count below 2
    TooMany,     // a count above 100
    NotNumber,   // a value that is not a decimal real number
    OutOfRange,  // a value beyond +-1e9 once held as a float
};

// Both take text[0] to text[length - 1], with a NUL at text[length] when
// length is at most kMaxAnswer, and store the result only when accepted.
Refusal ParseCount(const char *text, std::size_t length, std::int16_t *max);
Refusal ParseValue(const char *text, std::size_t length, float *value);

#endif
