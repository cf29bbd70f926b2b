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

// The values 1 to 5: the report of the original program's own example,
// each float as the statistics give it (sqrt(2) and sqrt(2.5) rounded to
// floats), each in a line of its own, so that two lines swapped show.
TEST(WriteReport, LinesInTheReportsOrder)
{
    const Statistics statistics{3.0f, "1 2 3 4 5 ", 3.0f, "1 - 5", 2.0f, 2.5f, 1.41421354f, 1.58113885f};
    EXPECT_EQ(Written(5, statistics), "\nTotal Numbers: 5"
                                      "\nMean: 3.000000"
                                      "\nMedian: 3.000000"
                                      "\nMode: 1 2 3 4 5 "
                                      "\nRange: 1 - 5"
                                      "\nSample Variance: 2.500000"
                                      "\nPopulation Variance: 2.000000"
                                      "\nSample Stdandrd Deviation: 1.581139"
                                      "\nPopulation Standard Deviation: 1.414214");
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
