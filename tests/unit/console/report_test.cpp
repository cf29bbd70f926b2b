// The report as it is written: its nine lines in their order, whole in
// one write however long the mode's line, and a write that fails.
#include "report.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

std::string Written(std::int16_t max, const Statistics &statistics)
{
    std::FILE *out = TemporaryStream();
    EXPECT_NE(out, nullptr);
    int error = -1;
    EXPECT_TRUE(WriteReport(out, max, statistics, error));
    EXPECT_EQ(error, 0);
    return Slurp(out);
}

// Each statistic a value of its own, exact in binary, so that two lines
// swapped, or a line given another's value, show.
TEST(WriteReport, LinesInTheReportsOrder)
{
    const Statistics statistics{1.25f, "7 ", 2.5f, "-3 - 4", 3.75f, 4.5f, 1.875f, 2.125f};
    EXPECT_EQ(Written(6, statistics), "\nTotal Numbers: 6"
                                      "\nMean: 1.250000"
                                      "\nMedian: 2.500000"
                                      "\nMode: 7 "
                                      "\nRange: -3 - 4"
                                      "\nSample Variance: 4.500000"
                                      "\nPopulation Variance: 3.750000"
                                      "\nSample Stdandrd Deviation: 2.125000"
                                      "\nPopulation Standard Deviation: 1.875000");
}

TEST(WriteReport, HoldsTheLongestModeWhole)
{
    // 100 whole parts of 11 characters, each with its space.
    std::string mode;
    for (int k = 0; k < 100; ++k)
        mode += "-1000000000 ";
    const Statistics statistics{-1e9f, mode.c_str(), -1e9f, "-1000000000 - -1000000000", 0, 0, 0, 0};
    EXPECT_EQ(Written(100, statistics), "\nTotal Numbers: 100"
                                        "\nMean: -1000000000.000000"
                                        "\nMedian: -1000000000.000000"
                                        "\nMode: " + mode +
                                        "\nRange: -1000000000 - -1000000000"
                                        "\nSample Variance: 0.000000"
                                        "\nPopulation Variance: 0.000000"
                                        "\nSample Stdandrd Deviation: 0.000000"
                                        "\nPopulation Standard Deviation: 0.000000");
}

TEST(WriteReport, FailsWhereTheWriteFails)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a device that refuses every write, as /dev/full does";
#else
    std::FILE *full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    int error = 0;
    EXPECT_FALSE(WriteReport(full, 2, Statistics{1, "1 ", 1, "1 - 1", 0, 0, 0, 0}, error));
    EXPECT_EQ(error, ENOSPC);
    std::fclose(full);
#endif
}

}  // namespace
