// The report: the count line, then the eight statistics in the report's
// own order, each line after a line end and none with one after it, as
// the original program wrote them.  Composed whole and written at once.
#ifndef STATS_REPORT_H
#define STATS_REPORT_H

#include <cstdint>
#include <cstdio>

// What the statistics gave, each as the dialogue keeps it.
struct Statistics {
    float mean;
    const char *mode;
    float median;
    const char *range;
    float variance;
    float samplevariance;
    float devi;
    float sampledevi;
};

// Writes "\nTotal Numbers: N" and the eight lines to `out`, each real
// widened to double and printed with "%f", each text as it is, and
// flushes it.  False if that failed, with `error` the errno value that
// says why, or 0 where none is known.
bool WriteReport(std::FILE *out, std::int16_t max, const Statistics &statistics, int &error);

#endif
