#include "report.h"

#include "compose.h"
#include "platform.h"

#include <cerrno>

// Nine lines; the mode's may name 100 whole parts of up to 11 characters,
// each with a space.
using Report = Text<2048>;

bool WriteReport(std::FILE *out, std::int16_t max, const Statistics &statistics, int &error)
{
    Report report{{}, 0};
    Add(report, "\nTotal Numbers: %d", max);
    Add(report, "\nMean: %f", static_cast<double>(statistics.mean));
    Add(report, "\nMedian: %f", static_cast<double>(statistics.median));
    Add(report, "\nMode: %s", statistics.mode);
    Add(report, "\nRange: %s", statistics.range);
    Add(report, "\nSample Variance: %f", static_cast<double>(statistics.samplevariance));
    Add(report, "\nPopulation Variance: %f", static_cast<double>(statistics.variance));
    Add(report, "\nSample Stdandrd Deviation: %f", static_cast<double>(statistics.sampledevi));
    Add(report, "\nPopulation Standard Deviation: %f", static_cast<double>(statistics.devi));
    // A write that fails may do so in fwrite, and fflush then has nothing
    // left to write, nor a reason to give.
    errno = 0;
    error = 0;
    std::fwrite(report.text, 1, report.length, out);
    if (std::fflush(out) == 0 && std::ferror(out) == 0)
        return true;
    error = ReasonOfFailedWrite(errno);
    return false;
}
