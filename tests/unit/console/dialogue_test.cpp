// The dialogue in-process.  With glibc its streams record every write or
// fail on cue (fopencookie); elsewhere they are temporary files, and the
// messages are told apart by their line ends.
#include "dialogue.h"
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#ifdef __GLIBC__
#define SKIP_WITHOUT_COOKIES() static_cast<void>(0)
#else
#define SKIP_WITHOUT_COOKIES() GTEST_SKIP() << "needs glibc's fopencookie, to see each write or fail one"
#endif

namespace {

using Writes = std::vector<std::string>;

struct Outcome {
    int status;
    std::string out;
    Writes err;         // write by write
    Writes out_writes;  // with glibc only
};

#ifdef __GLIBC__

// Each write the stream was given, in order; with the stream unbuffered,
// each is one call of the program's.
struct Recorder {
    Writes writes;
    int failures = 0;         // how many writes fail with EIO,
    std::size_t kept = 0;     // once this many have been written
};

ssize_t Record(void *cookie, const char *data, std::size_t size)
{
    auto *recorder = static_cast<Recorder *>(cookie);
    if (recorder->failures > 0 && recorder->writes.size() >= recorder->kept) {
        --recorder->failures;
        errno = EIO;
        return -1;
    }
    recorder->writes.emplace_back(data, size);
    return static_cast<ssize_t>(size);
}

std::FILE *Recording(Recorder &recorder)
{
    std::FILE *stream = fopencookie(&recorder, "w", {nullptr, Record, nullptr, nullptr});
    if (stream != nullptr)
        std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

// Gives its text, then fails with EIO as a broken disk or terminal would.
struct Failing {
    std::string text;
    std::size_t at = 0;
};

ssize_t ReadThenFail(void *cookie, char *data, std::size_t size)
{
    auto *failing = static_cast<Failing *>(cookie);
    if (failing->at == failing->text.size()) {
        errno = EIO;
        return -1;
    }
    const std::size_t given = std::min(size, failing->text.size() - failing->at);
    failing->text.copy(data, given, failing->at);
    failing->at += given;
    return static_cast<ssize_t>(given);
}

// The dialogue with `in` as input; out kept whole, err write by write.
Outcome Converse(std::FILE *in, bool interactive, Screen screen, Recorder out_recorder = {},
                 Coding typed = Coding::Ascii, Coding shown = Coding::Ascii, bool ctrl_z_ends = false)
{
    Recorder err_recorder;
    std::FILE *out = Recording(out_recorder);
    std::FILE *err = Recording(err_recorder);
    EXPECT_NE(in, nullptr);
    EXPECT_NE(out, nullptr);
    EXPECT_NE(err, nullptr);
    Outcome run{RunDialogue(Console{in, out, err, interactive, screen, TextCoding{typed, shown, ctrl_z_ends}}), {}, {},
                {}};
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    for (const std::string &piece : out_recorder.writes)
        run.out += piece;
    run.err = err_recorder.writes;
    run.out_writes = out_recorder.writes;
    return run;
}

Outcome Converse(const std::string &input, bool interactive, Screen screen, Coding typed = Coding::Ascii,
                 Coding shown = Coding::Ascii, bool ctrl_z_ends = false)
{
    // fmemopen reads a copy that lives as long as the stream.  It has no
    // descriptor, so nothing in it counts as echoed ahead at a terminal.
    static std::string held;
    held = input;
    return Converse(fmemopen(&held[0], held.size(), "r"), interactive, screen, {}, typed, shown, ctrl_z_ends);
}

#else

// Each message is one line, after a new line of its own if it has one.
Writes Messages(const std::string &err)
{
    Writes messages;
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = err.find('\n', err[at] == '\n' ? at + 1 : at);
        const std::size_t next = end == std::string::npos ? err.size() : end + 1;
        messages.push_back(err.substr(at, next - at));
        at = next;
    }
    return messages;
}

Outcome Converse(const std::string &input, bool interactive, Screen screen, Coding typed = Coding::Ascii,
                 Coding shown = Coding::Ascii, bool ctrl_z_ends = false)
{
    std::FILE *in = InputFile(input);
    std::FILE *out = TemporaryStream();
    std::FILE *err = TemporaryStream();
    EXPECT_NE(out, nullptr);
    EXPECT_NE(err, nullptr);
    Outcome run{RunDialogue(Console{in, out, err, interactive, screen, TextCoding{typed, shown, ctrl_z_ends}}), {}, {},
                {}};
    std::fclose(in);
    run.out = Slurp(out);
    run.err = Messages(Slurp(err));
    return run;
}

#endif



TEST(Messages, EachIsWrittenWhole)
{
    SKIP_WITHOUT_COOKIES();
    const Outcome typed = Converse("2\n1 x 4 5\n", true, Screen::Prompts);
    EXPECT_EQ(typed.status, 1);
    EXPECT_EQ(typed.err, (Writes{"\nstats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4 5'\n",
                                 "\nstats: input ended after 1 of 2 numbers\n"}));

    const Outcome file = Converse("3\n1\n\x1b[2J\n", false, Screen::Prompts);
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err, (Writes{"\nstats: line 3: '\\u001b[2J' is not a number such as 2.5, -3 or 1e6\n"}));
}

// Each prompt, and the report whole, so that a console shows the report
// at once and not a line or a number at a time.
TEST(Output, EachPromptAndTheReportIsOneWrite)
{
    SKIP_WITHOUT_COOKIES();
    const Outcome run = Converse("2\n1\n2\n", false, Screen::Apart);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out_writes, (Writes{"Total Number of Elements: ", "Enter [1] Number: ", "Enter [2] Number: ",
                                      "\nTotal Numbers: 2"
                                      "\nMean: 1.500000"
                                      "\nMedian: 1.500000"
                                      "\nMode: 1 2 "
                                      "\nRange: 1 - 2"
                                      "\nSample Variance: 0.500000"
                                      "\nPopulation Variance: 0.250000"
                                      "\nSample Stdandrd Deviation: 0.707107"
                                      "\nPopulation Standard Deviation: 0.500000"}));
}

TEST(Messages, ReadErrorEndsTheRunAndSaysWhere)
{
    SKIP_WITHOUT_COOKIES();
#ifdef __GLIBC__
    const struct {
        std::string before;  // what is read before the error
        std::string message;
    } cases[] = {
        {"", "stats: cannot read the count of numbers: Input/output error\n"},
        {"2\n", "stats: cannot read number 1 of 2: Input/output error\n"},
        // The error comes inside an answer, which is not taken as whole.
        {"2\n1\n12", "stats: cannot read number 2 of 2: Input/output error\n"},
        // Inside a UTF-16 character: the error, not the half character.
        {std::string("\xff\xfe" "2\0\n\0" "1", 7), "stats: cannot read number 1 of 2: Input/output error\n"},
    };
    for (const auto &c : cases) {
        static Failing failing;
        failing = Failing{c.before, 0};
        std::FILE *in = fopencookie(&failing, "r", {ReadThenFail, nullptr, nullptr, nullptr});
        const Outcome run = Converse(in, false, Screen::Apart);
        EXPECT_EQ(run.status, 1) << c.before;
        EXPECT_EQ(run.out.find("Total Numbers"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, (Writes{c.message})) << c.before;
    }
#endif
}

TEST(Messages, AtATerminalNameWhatWasDropped)
{
    const struct {
        std::string input;
        int status;
        Writes err;
    } cases[] = {
        {"2\n1 x 4\n5\n", 0, {"stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4'\n"}},
        {"2\n1 x \t\n5\n", 0, {"stats: 'x' is not a number such as 2.5, -3 or 1e6\n"}},
        // Ended without Enter (Ctrl-D twice): the drop meets the end of the
        // input, which must then end the run.
        {"2\n1 x", 1, {"stats: 'x' is not a number such as 2.5, -3 or 1e6\n",
                    "stats: input ended after 1 of 2 numbers\n"}},
        {"2\n1 x 4", 1, {"stats: 'x' is not a number such as 2.5, -3 or 1e6; dropped: '4'\n",
                      "stats: input ended after 1 of 2 numbers\n"}},
        // The next line is read afresh, and a byte-order mark there is no
        // longer at the start of the input.
        {"2\n1 x\n\xef\xbb\xbf" "5\n5\n", 0, {"stats: 'x' is not a number such as 2.5, -3 or 1e6\n",
                                          "stats: '\\xef\\xbb\\xbf5' is not a number such as 2.5, -3 or 1e6\n"}},
    };
    for (const auto &c : cases) {
        // Reading on at the end of the input would never end; where there
        // is no alarm, the test's time limit in CTest ends it.
#ifndef _WIN32
        alarm(5);
#endif
        const Outcome run = Converse(c.input, true, Screen::Apart);
#ifndef _WIN32
        alarm(0);
#endif
        EXPECT_EQ(run.err, c.err) << c.input;
        EXPECT_EQ(run.status, c.status) << c.input;
    }
}

// Input that ends inside a typed line leaves nobody to answer a prompt:
// none is printed, and a message after a refusal follows it on the next
// line.  At a console the end is a Ctrl-Z, which comes with the Enter
// typed after it: that Enter ends the line of the prompt the line was
// typed at, but a prompt shown for an answer typed ahead on it stands
// open after the line's echo.  A terminal never ends its input inside a
// line (Ctrl-D there hands over what was typed).
TEST(Messages, InputEndedInsideALineAsksNothingMore)
{
    const std::string count = "Total Number of Elements: ";
    const struct {
        std::string input;
        bool ctrl_z_ends;
        Screen screen;
        std::string out;
        Writes err;
    } cases[] = {
        {"3", false, Screen::Echo, count, {"\nstats: input ended after 0 of 3 numbers\n"}},
        {"3\n1 2", false, Screen::Echo, count + "Enter [1] Number: Enter [2] Number: ",
         {"\nstats: input ended after 2 of 3 numbers\n"}},
        // Neither Enter nor a prompt stands before a message here.
        {"x", false, Screen::Echo, count,
         {"\nstats: the count 'x' is not a whole number from 2 to 100\n", "stats: input ended before the count of numbers\n"}},
        {"x 4", false, Screen::Echo, count,
         {"\nstats: the count 'x' is not a whole number from 2 to 100; dropped: '4'\n",
          "stats: input ended before the count of numbers\n"}},
        {"x", false, Screen::Prompts, count,
         {"\nstats: the count 'x' is not a whole number from 2 to 100\n", "stats: input ended before the count of numbers\n"}},
        {"x", false, Screen::Aside, count,
         {"stats: the count 'x' is not a whole number from 2 to 100\n", "stats: input ended before the count of numbers\n"}},
        // Ctrl-Z, then Enter, at a console.
        {"3\x1a\r\n", true, Screen::Echo, count, {"stats: input ended after 0 of 3 numbers\n"}},
        {"2 1\x1a\r\n", true, Screen::Echo, count + "Enter [1] Number: ",
         {"\nstats: input ended after 1 of 2 numbers\n"}},
        {"3\r\n1 2\x1a\r\n", true, Screen::Echo, count + "Enter [1] Number: Enter [2] Number: ",
         {"\nstats: input ended after 2 of 3 numbers\n"}},
        {"2\r\n5 \x1a\r\n", true, Screen::Echo, count + "Enter [1] Number: Enter [2] Number: ",
         {"\nstats: input ended after 1 of 2 numbers\n"}},
        {"2\r\n5\r\n\x1a\r\n", true, Screen::Echo, count + "Enter [1] Number: Enter [2] Number: ",
         {"stats: input ended after 1 of 2 numbers\n"}},
        {"x\x1a\r\n", true, Screen::Echo, count,
         {"stats: the count 'x' is not a whole number from 2 to 100\n", "stats: input ended before the count of numbers\n"}},
        {"2 x\x1a\r\n", true, Screen::Echo, count + "Enter [1] Number: ",
         {"\nstats: 'x' is not a number such as 2.5, -3 or 1e6\n", "stats: input ended after 0 of 2 numbers\n"}},
    };
    for (const auto &c : cases) {
        const Outcome run = Converse(c.input, true, c.screen, {}, {}, c.ctrl_z_ends);
        EXPECT_EQ(run.status, 1) << testing::PrintToString(c.input);
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.input);
        EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.input);
    }
}

// Where the messages go aside (stats 2>log), the typist's screen shows the
// prompts and the echo alone: the prompt asked again after an answer that
// Enter did not end must start a line of its own there, and nowhere else,
// in a log of the prompts least of all.
TEST(Prompts, AskedAgainStartsItsOwnLineOnlyWhereMessagesGoAside)
{
    const std::string report = "\nTotal Numbers: 2";
    const struct {
        std::string input;
        Screen screen;
        std::string out;
    } cases[] = {
        {"2\n1 x 4\n5\n", Screen::Aside,
         "Total Number of Elements: Enter [1] Number: Enter [2] Number: \nEnter [2] Number: " + report},
        {"2\n1 x 4\n5\n", Screen::Apart,
         "Total Number of Elements: Enter [1] Number: Enter [2] Number: Enter [2] Number: " + report},
        {"2\n1 x 4\n5\n", Screen::Echo,
         "Total Number of Elements: Enter [1] Number: Enter [2] Number: Enter [2] Number: " + report},
        {"2\n1 x 4\n5\n", Screen::Prompts,
         "Total Number of Elements: Enter [1] Number: Enter [2] Number: Enter [2] Number: " + report},
        // Enter after the answer ended its prompt's line already.
        {"x\n2\n1 5\n", Screen::Aside,
         "Total Number of Elements: Total Number of Elements: Enter [1] Number: Enter [2] Number: " + report},
    };
    for (const auto &c : cases) {
        const Outcome run = Converse(c.input, true, c.screen);
        EXPECT_EQ(run.status, 0) << c.input;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.input << static_cast<int>(c.screen);
    }
}

TEST(Messages, LongestIsWrittenWholeAndEndsItsLine)
{
    // Both quotes at their longest, each character at its longest escape,
    // and the first of them named.
    std::string emoji;
    for (int k = 0; k < 41; ++k)
        emoji += "\U0001f600";
    std::string quoted;
    for (int k = 0; k < 40; ++k)
        quoted += "\\U0001f600";
    const Coding utf8 = Coding::Utf8;
    const Outcome run = Converse(emoji + " " + emoji + "\n2\n1\n2\n", true, Screen::Prompts, utf8, Coding::Ascii);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, (Writes{"\nstats: the count '" + quoted + "...' is not a whole number from 2 to 100; '\\U0001f600' is U+1F600"
                               "; dropped: '" + quoted + "...'\n"}));
    EXPECT_EQ(run.out.compare(0, 52, "Total Number of Elements: Total Number of Elements: "), 0) << run.out;
}

TEST(Messages, PromptThatCannotBeWrittenFailsTheRun)
{
    SKIP_WITHOUT_COOKIES();
#ifdef __GLIBC__
    // Only the first prompt is lost; every later write, the flush after the
    // report included, succeeds, so only the error indicator tells.
    Recorder out;
    out.failures = 1;
    const Outcome run = Converse(InputFile("2\n1\n2\n"), false, Screen::Apart, out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (Writes{"stats: cannot write the report\n"}));
#endif
}

// As in `stats | more` when more has quit: the report goes nowhere.  On
// the typist's screen the Enter that ended the last answer ended its line,
// and nothing of the report came after it: the message starts at once.
TEST(Messages, ReportThatCannotBeWrittenWhereTheEchoShowsStartsAtOnce)
{
    SKIP_WITHOUT_COOKIES();
#ifdef __GLIBC__
    for (const Screen screen : {Screen::Echo, Screen::EchoAfterPipe}) {
        Recorder out;
        out.failures = 1;
        out.kept = 3;  // the prompts
        const Outcome run = Converse(InputFile("2\n1\n2\n"), true, screen, out);
        EXPECT_EQ(run.status, 1);
        // The write of the report fails in fwrite, out being unbuffered:
        // its reason is kept past the flush.
        EXPECT_EQ(run.err, (Writes{"stats: cannot write the report: Input/output error\n"}))
            << static_cast<int>(screen);
    }
#endif
}

}  // namespace
