#include "report.h"

#include "platform.h"

#include <cerrno>

void AddCountLine(Report &report, std::int16_t max)
{
    Add(report, "\nTotal Numbers: %d", max);
}

void AddStatisticsLines(Report &report, const Statistics &statistics)
{
    Add(report, "\nMean: %f", static_cast<double>(statistics.mean));
    Add(report, "\nMedian: %f", static_cast<double>(statistics.median));
    Add(report, "\nMode: %s", statistics.mode);
    Add(report, "\nRange: %s", statistics.range);
    Add(report, "\nSample Variance: %f", static_cast<double>(statistics.samplevariance));
    Add(report, "\nPopulation Variance: %f", static_cast<double>(statistics.variance));
    Add(report, "\nSample Stdandrd Deviation: %f", static_cast<double>(statistics.sampledevi));
    Add(report, "\nPopulation Standard Deviation: %f", static_cast<double>(statistics.devi));
}

bool WriteReport(std::FILE *out, const Report &report, int &error)
{
    // A write that fails may do so in fwrite, and fflush then has nothing
    // left to write, nor a reason to give.
    errno = 0;
    std::fwrite(report.text, 1, report.length, out);
    error = 0;
    if (std::fflush(out) == 0 && std::ferror(out) == 0)
        return true;
    error = ReasonOfFailedWrite(errno);
    return false;
}
