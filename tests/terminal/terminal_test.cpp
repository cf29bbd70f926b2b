// stats at a console: a pseudo-terminal for someone typing, and pipes for
// a program that answers each prompt only once it has seen it.
#include "process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A terminal turns each line end into CR LF; the picture uses LF.
std::string Screen(std::string text)
{
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

class TerminalTest : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_POSIX();
        live = StartOnTerminal();
    }

    // Types the answer once the program waits for it, as a person would.
    // Once something has failed to come, nothing more is waited for.
    void Answer(const std::string &typed)
    {
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(AwaitReading(live));
        ASSERT_TRUE(Type(live, typed));
    }

    // The same, once the prompt has shown.
    void Answer(const std::string &prompt, const std::string &typed)
    {
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ReadUntil(live, prompt)) << "no " << prompt << " in:\n" << Screen(live.seen);
        Answer(typed);
    }

    int Finish()
    {
        ReadToEnd(live);
        return Wait(live);
    }

    std::string Seen() const { return Screen(live.seen); }

    Live live{};
};

TEST_F(TerminalTest, ShowsTheConsolePicture)
{
    Answer("Total Number of Elements: ", "5\n");
    for (int i = 1; i <= 5; ++i)
        Answer("Enter [" + std::to_string(i) + "] Number: ", std::to_string(i) + "\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(Seen(),
              "Total Number of Elements: 5\n"
              "Enter [1] Number: 1\n"
              "Enter [2] Number: 2\n"
              "Enter [3] Number: 3\n"
              "Enter [4] Number: 4\n"
              "Enter [5] Number: 5\n"
              "\n"
              "Total Numbers: 5\n"
              "Mean: 3.000000\n"
              "Median: 3.000000\n"
              "Mode: 1 2 3 4 5 \n"
              "Range: 1 - 5\n"
              "Sample Variance: 2.500000\n"
              "Population Variance: 2.000000\n"
              "Sample Stdandrd Deviation: 1.581139\n"
              "Population Standard Deviation: 1.414214");
}

TEST_F(TerminalTest, RefusedCountIsAskedAgain)
{
    Answer("Total Number of Elements: ", "0\n");
    Answer("Total Number of Elements: ", "two\n");
    Answer("Total Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "4\n");
    Answer("Enter [2] Number: ", "6\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 0\n"
              "stats: the count '0' is too small; at least 2 numbers are needed\n"
              "Total Number of Elements: two\n"
              "stats: the count 'two' is not a whole number from 2 to 100\n"
              "Total Number of Elements: 2\n"
              "Enter [1] Number: 4\n"
              "Enter [2] Number: 6\n"
              "\n"
              "Total Numbers: 2\n"
              "Mean: 5.000000\n"));
}

TEST_F(TerminalTest, RefusedValueDropsTheRestOfItsLine)
{
    Answer("Total Number of Elements: ", "3\n");
    // 1 answers the first prompt, x the second; 4 and 5 were typed before
    // the refusal could be seen, so they go with it, and the message says so.
    Answer("Enter [1] Number: ", "1 x 4 5\n");
    Answer("stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4 5'\r\n"
           "Enter [2] Number: ",
           "2\n");
    Answer("Enter [3] Number: ", "3\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 3\n"
              "Enter [1] Number: 1 x 4 5\n"
              "Enter [2] Number: \n"
              "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4 5'\n"
              "Enter [2] Number: 2\n"
              "Enter [3] Number: 3\n"
              "\n"
              "Total Numbers: 3\n"));
}

// A paste is echoed whole before the prompts it answers appear, so each of
// them stands after the last: the message must start a line of its own.
TEST_F(TerminalTest, PastedDialogueKeepsMessagesOffThePrompts)
{
    ASSERT_TRUE(ReadUntil(live, "Total Number of Elements: "));
    ASSERT_TRUE(Paste(live, "3\n1\nx\n2\n3\n", "3\r\n1\r\nx\r\n2\r\n3\r\n"));
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 3\n1\nx\n2\n3\n"
              "Enter [1] Number: Enter [2] Number: \n"
              "stats: 'x' is not a number such as 2.5, -3 or 1e6\n"
              "Enter [2] Number: Enter [3] Number: \n"
              "Total Numbers: 3\n"
              "Mean: 2.000000\n"));
}

TEST_F(TerminalTest, EmptyAnswerGetsThePromptAgain)
{
    Answer("Total Number of Elements: ", "\n");
    Answer("Total Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "  \n");
    Answer("Enter [1] Number: ", "4\n");
    Answer("Enter [2] Number: ", "6\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: \n"
              "Total Number of Elements: 2\n"
              "Enter [1] Number:   \n"
              "Enter [1] Number: 4\n"
              "Enter [2] Number: 6\n"
              "\n"
              "Total Numbers: 2\n"));
}

TEST_F(TerminalTest, EndOfInputAtAPromptEndsTheRun)
{
    Answer("Total Number of Elements: ", "3\n");
    Answer("Enter [1] Number: ", "1\n");
    Answer("Enter [2] Number: ", "\x04");
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(Seen(),
              "Total Number of Elements: 3\n"
              "Enter [1] Number: 1\n"
              "Enter [2] Number: \n"
              "stats: input ended after 1 of 3 numbers\n");
}

// Ctrl-D in the middle of a line hands over what was typed, which ends
// the answer there as Enter would; the terminal echoes no line end, so
// stats writes one.  The answers are those of the line typed with Enter.
TEST_F(TerminalTest, CtrlDInsideALineHandsOverTheAnswer)
{
    Answer("Total Number of Elements: ", "3\n");
    Answer("Enter [1] Number: ", "5 6\x04");
    Answer("Enter [3] Number: ", "7\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 3\n"
              "Enter [1] Number: 5 6\n"
              "Enter [2] Number: Enter [3] Number: 7\n"
              "\n"
              "Total Numbers: 3\n"
              "Mean: 6.000000\n"));
}

// FF FE typed (ÿþ on a Latin-1 terminal) is no byte-order mark: the
// answer is refused, and Enter after the next one answers as ever.
TEST_F(TerminalTest, TypedInputIsNeverUtf16)
{
    Answer("Total Number of Elements: ", "\xff\xfe" "2\n");
    Answer("stats: the count '\\xff\\xfe2' is not a whole number from 2 to 100\r\nTotal Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "4\n");
    Answer("Enter [2] Number: ", "6\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::HasSubstr("Enter [2] Number: 6\n\nTotal Numbers: 2\nMean: 5.000000\n"));
}

// Ctrl-D twice in the middle of a line: the first hands over what was
// typed, the second, at the start of the line stats ended, ends the
// input.  Its message stands on a line of its own after the prompt then
// open, and no prompt runs on from the typed text.
struct EndInsideALine {
    const char *name;
    std::string typed;
    std::string screen;
};

void PrintTo(const EndInsideALine &end, std::ostream *os)
{
    *os << "'" << end.typed << "'";
}

class TerminalEndInsideALineTest : public TerminalTest, public testing::WithParamInterface<EndInsideALine> {};

TEST_P(TerminalEndInsideALineTest, EndsAtTheNextPrompt)
{
    Answer("Total Number of Elements: ", GetParam().typed + "\x04");
    Answer("\x04");
    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(Seen(), "Total Number of Elements: " + GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalEndInsideALineTest,
    testing::Values(EndInsideALine{"Accepted", "3",
                                   "3\n"
                                   "Enter [1] Number: \n"
                                   "stats: input ended after 0 of 3 numbers\n"},
                    EndInsideALine{"TwoAccepted", "3 1",
                                   "3 1\n"
                                   "Enter [1] Number: Enter [2] Number: \n"
                                   "stats: input ended after 1 of 3 numbers\n"},
                    EndInsideALine{"Refused", "x",
                                   "x\n"
                                   "stats: the count 'x' is not a whole number from 2 to 100\n"
                                   "Total Number of Elements: \n"
                                   "stats: input ended before the count of numbers\n"},
                    EndInsideALine{"RefusedWithMore", "x 4",
                                   "x 4\n"
                                   "stats: the count 'x' is not a whole number from 2 to 100; dropped: '4'\n"
                                   "Total Number of Elements: \n"
                                   "stats: input ended before the count of numbers\n"}),
    [](const auto &test) { return std::string(test.param.name); });

}  // namespace

// Found by argument-dependent lookup, so beside Relay, not in the namespace.
void PrintTo(const Relay &relay, std::ostream *os)
{
    *os << "holds " << relay.hold_ms << " ms";
}

namespace {

// Through a pipe the prompt shows only once the program at the other end
// has copied it; a message written before then would come out ahead of it.
// That program may be slow to take the prompt from the pipe.  The few
// milliseconds given to its write once it has taken it are a fixed time,
// shown by AwaitPromptShown's own test rather than raced for here.
class TerminalThroughPipeTest : public TerminalTest, public testing::WithParamInterface<Relay> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_POSIX();
        Streams streams;
        streams.relay = &GetParam();
        live = StartOnTerminal(streams);
    }
};

TEST_P(TerminalThroughPipeTest, MessageComesAfterThePromptItFollows)
{
    Answer("Total Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "1 y 4 5\n");
    Answer("'4 5'\r\nEnter [2] Number: ", "2\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 2\n"
              "Enter [1] Number: 1 y 4 5\n"
              "Enter [2] Number: \n"
              "stats: 'y' is not a number such as 2.5, -3 or 1e6; dropped: '4 5'\n"
              "Enter [2] Number: 2\n"
              "\n"
              "Total Numbers: 2\n"));
}

// Ctrl-D in the middle of a line: the line end that stats writes for it
// comes before the prompts that follow through the pipe.
TEST_P(TerminalThroughPipeTest, LineHandedOverEndsBeforeThePromptsAfterIt)
{
    Answer("Total Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "1 y\x04");
    Answer("'y' is not a number such as 2.5, -3 or 1e6\r\nEnter [2] Number: ", "2\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 2\n"
              "Enter [1] Number: 1 y\n"
              "Enter [2] Number: \n"
              "stats: 'y' is not a number such as 2.5, -3 or 1e6\n"
              "Enter [2] Number: 2\n"
              "\n"
              "Total Numbers: 2\n"));
}

INSTANTIATE_TEST_SUITE_P(Relays, TerminalThroughPipeTest,
                         testing::Values(Relay{0}, Relay{20}),
                         [](const auto &test) { return "Holds" + std::to_string(test.param.hold_ms) + "ms"; });

// With the prompts in a file (stats >report), the terminal shows only what
// is typed and the messages: after the Enter that ends a typed line, a
// message is at the start of a line already.
class TerminalReportToFileTest : public TerminalTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_POSIX();
        report = TemporaryStream();
        ASSERT_NE(report, nullptr);
        Streams streams;
        streams.out = report;
        live = StartOnTerminal(streams);
    }
    std::FILE *report = nullptr;
};

TEST_F(TerminalReportToFileTest, LeavesNoEmptyLines)
{
    Answer("2\n");
    Answer("1 x 4\n");
    Answer("5\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(Seen(),
              "2\n"
              "1 x 4\n"
              "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4'\n"
              "5\n");
    EXPECT_EQ(Slurp(report).rfind("Total Number of Elements: Enter [1] Number: Enter [2] Number: Enter [2] Number: ", 0),
              0u);
}

// With the messages in a file (stats 2>log), or with them there and the
// prompts through a pipe (stats 2>log | tee report), the terminal shows
// the prompts and what is typed: a prompt asked again stands on a line of
// its own there, unless the Enter after the refused answer ended the line.
class TerminalErrorsToFileTest : public TerminalTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_POSIX();
        log = TemporaryStream();
        ASSERT_NE(log, nullptr);
        Streams streams;
        streams.err = log;
        if (GetParam())
            streams.relay = &cat;
        live = StartOnTerminal(streams);
    }
    const Relay cat{0};
    std::FILE *log = nullptr;
};

TEST_P(TerminalErrorsToFileTest, PromptAskedAgainStartsItsOwnLine)
{
    Answer("Total Number of Elements: ", "3\n");
    Answer("Enter [1] Number: ", "1 x 4\n");
    Answer("Enter [2] Number: \r\nEnter [2] Number: ", "y\n");
    Answer("Enter [2] Number: ", "5\n");
    Answer("Enter [3] Number: ", "6\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 3\n"
              "Enter [1] Number: 1 x 4\n"
              "Enter [2] Number: \n"
              "Enter [2] Number: y\n"
              "Enter [2] Number: 5\n"
              "Enter [3] Number: 6\n"
              "\n"
              "Total Numbers: 3\n"));
    EXPECT_EQ(Slurp(log),
              "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4'\n"
              "stats: 'y' is not a number such as 2.5, -3 or 1e6\n");
}

// A paste is echoed whole before the prompts it answers: the refused
// answer's prompt stands after the echo, with nothing after it.
TEST_P(TerminalErrorsToFileTest, PromptAskedAgainAfterAPasteStartsItsOwnLine)
{
    ASSERT_TRUE(ReadUntil(live, "Total Number of Elements: "));
    ASSERT_TRUE(Paste(live, "2\n1\nx\n2\n", "2\r\n1\r\nx\r\n2\r\n"));
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 2\n1\nx\n2\n"
              "Enter [1] Number: Enter [2] Number: \n"
              "Enter [2] Number: \n"
              "Total Numbers: 2\n"));
    EXPECT_EQ(Slurp(log), "stats: 'x' is not a number such as 2.5, -3 or 1e6\n");
}

// Ctrl-D in the middle of a line: the line end stats writes for it goes
// where the prompts show, and ends the line as Enter would.
TEST_P(TerminalErrorsToFileTest, LineHandedOverIsEndedWhereThePromptsShow)
{
    Answer("Total Number of Elements: ", "2\n");
    Answer("Enter [1] Number: ", "1 x\x04");
    Answer("Enter [2] Number: \r\nEnter [2] Number: ", "y\x04");
    Answer("Enter [2] Number: ", "5\n");
    EXPECT_EQ(Finish(), 0);
    EXPECT_THAT(Seen(), testing::StartsWith(
              "Total Number of Elements: 2\n"
              "Enter [1] Number: 1 x\n"
              "Enter [2] Number: \n"
              "Enter [2] Number: y\n"
              "Enter [2] Number: 5\n"
              "\n"
              "Total Numbers: 2\n"));
    EXPECT_EQ(Slurp(log),
              "stats: 'x' is not a number such as 2.5, -3 or 1e6\n"
              "stats: 'y' is not a number such as 2.5, -3 or 1e6\n");
}

INSTANTIATE_TEST_SUITE_P(Prompts, TerminalErrorsToFileTest, testing::Bool(),
                         [](const auto &test) { return test.param ? "ThroughAPipe" : "OnTheTerminal"; });

// With both streams in files (stats >report 2>log), the report holds the
// prompts as they were written, with no line end between them.
TEST(TerminalOutput, ReportWithErrorsApartHasNoExtraLineEnds)
{
    SKIP_WITHOUT_POSIX();
    std::FILE *report = TemporaryStream();
    std::FILE *log = TemporaryStream();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(log, nullptr);
    Streams streams;
    streams.out = report;
    streams.err = log;
    Live live = StartOnTerminal(streams);
    for (const char *typed : {"2\n", "1 x 4\n", "5\n"}) {
        ASSERT_TRUE(AwaitReading(live));
        ASSERT_TRUE(Type(live, typed));
    }
    ReadToEnd(live);
    EXPECT_EQ(Wait(live), 0);
    EXPECT_EQ(Screen(live.seen), "2\n1 x 4\n5\n");
    EXPECT_EQ(Slurp(report).rfind("Total Number of Elements: Enter [1] Number: Enter [2] Number: Enter [2] Number: "
                                  "\nTotal Numbers: 2\n", 0),
              0u);
    EXPECT_EQ(Slurp(log), "stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4'\n");
}

// Input from a file is not echoed, so the refusal follows the prompt on
// the screen unless it starts a line of its own.
TEST(TerminalOutput, MessageAfterAPromptStartsItsOwnLine)
{
    SKIP_WITHOUT_POSIX();
    Streams streams;
    streams.in = InputFile("2\nx\n");
    Live live = StartOnTerminal(streams);
    std::fclose(streams.in);
    ReadToEnd(live);
    EXPECT_EQ(Wait(live), 1);
    EXPECT_EQ(Screen(live.seen),
              "Total Number of Elements: Enter [1] Number: \n"
              "stats: line 2: 'x' is not a number such as 2.5, -3 or 1e6\n");
}

// Where the prompts do not reach the terminal, no prompt stands before a
// message there: it starts at once.
void ExpectMessageAtOnce(Streams streams, Terminal terminal)
{
    streams.in = InputFile("2\nx\n");
    ASSERT_NE(streams.out, nullptr);
    Live live = StartOnTerminal(streams, terminal);
    std::fclose(streams.in);
    std::fclose(streams.out);
    ReadToEnd(live);
    EXPECT_EQ(Wait(live), 1);
    EXPECT_EQ(Screen(live.seen), "stats: line 2: 'x' is not a number such as 2.5, -3 or 1e6\n");
}

// stats <data | tee log: the prompts come through the pipe, the message
// does not; it waits for them, however slow the program at the other end,
// and starts a line of its own after the last.  Where that program shows
// no prompt (stats <data | cat >report), the same message follows an
// empty line: stats cannot tell the two apart.
TEST(TerminalOutput, MessageWithThePromptsThroughAPipeComesAfterThem)
{
    SKIP_WITHOUT_POSIX();
    for (const Relay relay : {Relay{0}, Relay{20}}) {
        SCOPED_TRACE(testing::PrintToString(relay));
        Streams streams;
        streams.in = InputFile("3\n1\nx\n");
        streams.relay = &relay;
        Live live = StartOnTerminal(streams);
        std::fclose(streams.in);
        ReadToEnd(live);
        EXPECT_EQ(Wait(live), 1);
        EXPECT_EQ(Screen(live.seen),
                  "Total Number of Elements: Enter [1] Number: Enter [2] Number: \n"
                  "stats: line 3: 'x' is not a number such as 2.5, -3 or 1e6\n");
    }
}

// stats <data >/dev/null, on a terminal whose inode number is that of
// /dev/null, on another device: two files, not one.  /dev/zero, which
// also takes what is written, will do where that terminal is taken.  The
// rule itself is shown by SameIdentity's table, whatever terminals are
// free; this shows it end to end where one is.
TEST(TerminalOutput, MessageWithThePromptsOnAnotherDeviceStartsAtOnce)
{
    SKIP_WITHOUT_POSIX();
    for (const char *device : {"/dev/null", "/dev/zero"}) {
        Terminal terminal;
        if (!OpenTerminalSharingInodeWith(device, terminal))
            continue;
        SCOPED_TRACE(device);
        Streams streams;
        streams.out = std::fopen(device, "w");
        ExpectMessageAtOnce(streams, terminal);
        return;
    }
    GTEST_SKIP() << "no free pseudo-terminal has the inode number of /dev/null or /dev/zero";
}

// A log of standard error alone holds no prompt, so nothing there may run
// on from one: no message in it starts with an empty line.
TEST(TerminalOutput, LogOfErrorsAloneHasNoEmptyLines)
{
    SKIP_WITHOUT_POSIX();
    std::FILE *log = TemporaryStream();
    ASSERT_NE(log, nullptr);
    Streams streams;
    streams.err = log;
    Live live = StartOnTerminal(streams);
    ASSERT_TRUE(ReadUntil(live, "Total Number of Elements: "));
    // Pasted, so typed ahead of the prompts it answers.
    ASSERT_TRUE(Paste(live, "0\n2 x\n1\n2\n", "0\r\n2 x\r\n1\r\n2\r\n"));
    ReadToEnd(live);
    EXPECT_EQ(Wait(live), 0);
    EXPECT_EQ(Slurp(log),
              "stats: the count '0' is too small; at least 2 numbers are needed\n"
              "stats: 'x' is not a number such as 2.5, -3 or 1e6\n");
}

TEST(Pipes, EachPromptArrivesBeforeTheProgramWaits)
{
    SKIP_WITHOUT_POSIX();
    Live live = StartOnPipes();
    const std::string answers[] = {"2\n", "1.5\n", "2.5\n"};
    const std::string prompts[] = {"Total Number of Elements: ", "Enter [1] Number: ", "Enter [2] Number: "};
    for (int k = 0; k < 3; ++k) {
        // Nothing more is sent until the prompt has come through the pipe.
        ASSERT_TRUE(ReadUntil(live, prompts[k])) << live.seen;
        ASSERT_TRUE(Type(live, answers[k]));
    }
    ReadToEnd(live);
    EXPECT_EQ(Wait(live), 0);
    EXPECT_THAT(live.seen, testing::StartsWith(
              "Total Number of Elements: Enter [1] Number: Enter [2] Number: \nTotal Numbers: 2\nMean: 2.000000\n"));
}

}  // namespace
