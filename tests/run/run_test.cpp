// The real binary with its whole input from a file: standard output,
// standard error and exit status, byte for byte.
#include "process.h"
#include "run_cases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

namespace {

class RunTest : public testing::TestWithParam<Case> {};

TEST_P(RunTest, PrintsExactly)
{
    const Case &c = GetParam();
    const Finished run = RunStats(c.input);
    EXPECT_EQ(run.out, Native(c.out));
    EXPECT_EQ(run.err, Native(c.err));
    EXPECT_EQ(run.status, c.status);
}

const std::string kNotNumber = kNotANumber;

INSTANTIATE_TEST_SUITE_P(Reports, RunTest, testing::ValuesIn(RunCases()),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(Run, HundredValuesListEveryOneInTheMode)
{
    std::string input = "100\n";
    std::string mode;
    for (int i = 1; i <= 100; ++i) {
        input += std::to_string(i) + "\n";
        mode += std::to_string(i) + " ";
    }
    const Finished run = RunStats(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(Native("\nMode: " + mode + "\nRange: 1 - 100\n")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(Native("\nMedian: 50.500000\n")), std::string::npos) << run.out;
}

// 100 whole parts of 9 digits each, all listed in the mode: a report of
// over a kilobyte, whole.  Multiples of 2^23, so every sum and square is
// exact in single precision but the sample variance and the deviations.
TEST(Run, LongestModeLineKeepsTheWholeReport)
{
    std::string input = "100\n";
    std::string mode;
    for (int k = 111; k >= 12; --k)
        input += std::to_string(k << 23) + "\n";
    for (int k = 12; k <= 111; ++k)
        mode += std::to_string(k << 23) + " ";
    const std::string report = "\nTotal Numbers: 100"
                               "\nMean: 515899392.000000"
                               "\nMedian: 515899392.000000"
                               "\nMode: " + mode +
                               "\nRange: 100663296 - 931135488"
                               "\nSample Variance: 59227027781189632.000000"
                               "\nPopulation Variance: 58634756086038528.000000"
                               "\nSample Stdandrd Deviation: 243366032.000000"
                               "\nPopulation Standard Deviation: 242146144.000000";
    ASSERT_GT(report.size(), 1024u);
    const Finished run = RunStats(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Native(Prompts(100) + report));
}

TEST(Run, HugeAnswerIsRefusedWithoutBeingHeld)
{
    const Finished run = RunStats("2\n" + std::string(8 << 20, '1') + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Native("stats: line 2: '" + std::string(40, '1') + "...' is too long; an answer has at most 256 bytes\n"));
}

// An answer with no end: from a file nobody can answer again, so the run
// ends as soon as the answer is known to be too long.
TEST(Run, EndlessAnswerEndsTheRunAtOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that reads on without end, as /dev/zero does";
#endif
    const Finished run = RunStatsReading("/dev/zero", kEndsBy);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(0));
    std::string zeros;
    for (int k = 0; k < 40; ++k)
        zeros += "\\u0000";
    EXPECT_EQ(run.err, "stats: line 1: the count '" + zeros + "...' is too long; an answer has at most 256 bytes\n");
}

TEST(Run, ReportToAClosedStdoutFails)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows runner gives no closed standard output, as >&- does";
#endif
    const Finished closed = RunStats("2\n1\n2\n", Output::Closed);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "stats: cannot write the report: Bad file descriptor\n");
}

// The write that fails may be fwrite's, after which fflush has nothing
// left to write: its reason is still named.
TEST(Run, ReportToAFullDeviceFails)
{
    if (!HasFullDevice())
        GTEST_SKIP() << "no full device, as /dev/full is, to write to: Windows has none (wine shows Linux's)";
    const Finished full = RunStats("2\n1\n2\n", Output::Full);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, Native("stats: cannot write the report: No space left on device\n"));
}

// As in `stats <data 2>&1 | less`: the prompt just printed stands before
// the message, which must not run on from it.
TEST(Run, MessageOnThePipeOfBothStreamsStartsItsOwnLine)
{
    const Finished run = RunStatsOnPipes("3\n1\nx\n", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Native(Prompts(2) + "\nstats: line 3: 'x' " + kNotNumber));
}

// >log 2>&1
TEST(Run, MessageInTheFileOfBothStreamsStartsItsOwnLine)
{
    const Finished run = RunStats("3\n1\nx\n", Output::WithErr);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Native(Prompts(2) + "\nstats: line 3: 'x' " + kNotNumber));
}

TEST(Run, MessageOnAPipeOfItsOwnStartsAtOnce)
{
    const Finished run = RunStatsOnPipes("3\n1\nx\n", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(2));
    EXPECT_EQ(run.err, Native("stats: line 3: 'x' " + kNotNumber));
}

// Windows and DOS read input in text mode, where Ctrl-Z ends it, as it
// does typed at a console; elsewhere it is a byte like any other.
TEST(Run, CtrlZEndsTheInputOnlyInTextMode)
{
    const Finished run = RunStats("3\n1\n\x1a\n2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(2));
#ifdef _WIN32
    EXPECT_EQ(run.err, Native("stats: input ended after 1 of 3 numbers\n"));
#else
    EXPECT_EQ(run.err, "stats: line 3: '\\u001a' " + kNotNumber);
#endif
}

// The null device is no terminal: reading it is an empty input.
TEST(Run, NullDeviceIsAnEmptyInput)
{
    const Finished run = RunStatsReading(kNullDevice, kEndsBy);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(0));
    EXPECT_EQ(run.err, Native("stats: input ended before the count of numbers\n"));
}

TEST(Run, DirectoryAsInputFails)
{
    const Finished run = RunStatsReading(".", 10);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(0));
    EXPECT_EQ(run.err, Native("stats: cannot read the count of numbers: Is a directory\n"));
}

TEST(Run, ReportToAPipeWhoseReaderHasGoneFails)
{
#ifndef _WIN32
    GTEST_SKIP() << "on POSIX, SIGPIPE ends the program at its first write to such a pipe";
#endif
    const Finished run = RunStatsIntoGonePipe("2\n1\n2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Native("stats: cannot write the report: Broken pipe\n"));
}

// A message longer than a small buffer of stderr's still goes out whole,
// in one write: here its 40 quoted controls are escaped to 240 bytes.
TEST(Run, LongMessageIsOneWrite)
{
#ifndef _WIN32
    GTEST_SKIP() << "a POSIX pipe keeps no write apart; the in-process tests count them there";
#endif
    std::string escaped;
    for (int n = 0; n < 40; ++n)
        escaped += "\\u0001";
    const std::string message = Native("stats: line 1: the count '" + escaped +
                                       "' is not a whole number from 2 to 100; the first answer says how many "
                                       "numbers follow\n");
    ASSERT_GT(message.size(), 256u);
    EXPECT_EQ(RunStatsCountingErrWrites(std::string(40, '\x01')), std::vector<std::string>{message});
}

TEST(Run, UnreadableInputFails)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows runner gives no closed standard input, as <&- does";
#endif
    const Finished run = RunStatsWithoutInput();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Prompts(0));
    EXPECT_EQ(run.err, "stats: cannot read the count of numbers: Bad file descriptor\n");
}

}  // namespace
