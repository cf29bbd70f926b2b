// The report: the count line, then the eight statistics in the report's
// own order, each line after a line end and none with one after it, as
// the original program wrote them.  Composed whole and written at once.
#ifndef STATS_REPORT_H
#define STATS_REPORT_H

#include "compose.h"

#include <cstdint>
#include <cstdio>

// Nine lines; the mode's may name 100 whole parts of up to 11 characters,
// each with a space.
using Report = Text<2048>;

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

// "\nTotal Numbers: N", which the report begins with.
void AddCountLine(Report &report, std::int16_t max);

// The eight lines: each real widened to double and printed with "%f",
// each text as it is.
void AddStatisticsLines(Report &report, const Statistics &statistics);

// Writes the report to `out` and flushes it; false if that failed, with
// `error` the errno value that says why, or 0 where none is known.
bool WriteReport(std::FILE *out, const Report &report, int &error);

#endif
