// Reading answers off a stream: white space and line ends, byte-order
// marks and UTF-16, Ctrl-Z, long answers and the dropping of a line.
#include "reader.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

class ReaderTest : public testing::Test {
protected:
    void Feed(const std::string &input, bool typed = false, bool ctrl_z_ends = false)
    {
        TearDown();
        in = TemporaryStream();
        ASSERT_NE(in, nullptr);
        std::fwrite(input.data(), 1, input.size(), in);
        std::rewind(in);
        reader = StartReading(in, typed, ctrl_z_ends);
    }
    void TearDown() override
    {
        if (in != nullptr)
            std::fclose(in);
        in = nullptr;
    }
    std::string Next()
    {
        if (ReadAnswer(reader, answer) != ReadStatus::Answer)
            return "<none>";
        return std::string(answer.text);
    }
    std::FILE *in = nullptr;
    Reader reader{};
    Answer answer{};
};

TEST_F(ReaderTest, SplitsAtWhiteSpaceAndTracksLines)
{
    Feed(" \t5x\r\n\n 2 3\v-1");
    EXPECT_EQ(Next(), "5x");
    EXPECT_EQ(answer.line, 1);
    EXPECT_TRUE(answer.first_on_line);
    EXPECT_EQ(Next(), "2");
    EXPECT_EQ(answer.line, 3);
    EXPECT_TRUE(answer.first_on_line);
    EXPECT_EQ(Next(), "3");
    EXPECT_FALSE(answer.first_on_line);
    EXPECT_EQ(Next(), "-1");
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::End);
}

TEST_F(ReaderTest, TheLineCountStopsAtTheLast)
{
    // Each line end past the last line the counter holds, skipped before
    // an answer or dropped with the rest of a line, leaves it there,
    // rather than wrap a 32-bit long.
    Feed("\n\r\n\r5 x\n6\n\n7");
    reader.line = kLastLine - 2;
    for (const char *expected : {"5", "6", "7"}) {
        ASSERT_EQ(Next(), expected);
        EXPECT_EQ(answer.line, kLastLine) << expected;
        Answer dropped{};
        DropLine(reader, dropped);
        EXPECT_EQ(reader.line, kLastLine) << expected;
    }
}

TEST_F(ReaderTest, EachWhiteSpaceCharacterSeparatesAnswers)
{
    for (const char separator : std::string(" \t\n\r\f\v")) {
        Feed(std::string("1") + separator + "2" + separator);
        EXPECT_EQ(Next(), "1") << int{separator};
        EXPECT_EQ(Next(), "2") << int{separator};
        EXPECT_EQ(Next(), "<none>") << int{separator};
    }
}

TEST_F(ReaderTest, DroppingTheLineKeepsTheNextOne)
{
    Feed("x \t7  8 \r\ny\nz");
    Answer dropped{};
    EXPECT_EQ(Next(), "x");
    DropLine(reader, dropped);
    // White space around what was dropped is no part of it; inside, it is.
    EXPECT_EQ(std::string(dropped.text), "7  8");
    EXPECT_EQ(dropped.length, 4u);
    EXPECT_EQ(Next(), "y");
    EXPECT_EQ(answer.line, 2);
    // The answer's own line end is still unread: dropping eats only that.
    DropLine(reader, dropped);
    EXPECT_EQ(dropped.length, 0u);
    EXPECT_EQ(Next(), "z");
    EXPECT_EQ(answer.line, 3);
}

TEST_F(ReaderTest, DroppedTextIsCountedNotHeld)
{
    Feed("x " + std::string(300, '4') + " \n5");
    Answer dropped{};
    EXPECT_EQ(Next(), "x");
    DropLine(reader, dropped);
    EXPECT_EQ(dropped.length, 300u);
    EXPECT_EQ(std::string(dropped.text), std::string(kMaxAnswer, '4'));
    EXPECT_EQ(Next(), "5");
}

TEST_F(ReaderTest, EmptyLinesAreRepliesOnlyWhenAskedFor)
{
    Feed("\n 5 \n\n \t\n6", true);
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Blank);
    EXPECT_EQ(Next(), "5");
    // The line end after 5 ends its line; the next two lines are empty.
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Blank);
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Blank);
    EXPECT_EQ(Next(), "6");
    EXPECT_EQ(answer.line, 5);

    Feed("\n 5 \n\n \t\n6", false);
    EXPECT_EQ(Next(), "5");
    EXPECT_EQ(Next(), "6");
}

TEST_F(ReaderTest, TypedInputHasNoByteOrderMark)
{
    // A terminal never sends UTF-16, and FF FE typed on a Latin-1 one is
    // "ÿþ": the bytes are an answer like any other, as is EF BB BF.
    for (const std::string mark : {"\xff\xfe", "\xfe\xff", "\xef\xbb\xbf"}) {
        Feed(mark + "2\n3\n", true);
        EXPECT_EQ(Next(), mark + "2") << testing::PrintToString(mark);
        EXPECT_EQ(Next(), "3") << testing::PrintToString(mark);
    }
}

TEST_F(ReaderTest, SkipsAByteOrderMarkOnlyAtTheStart)
{
    const struct {
        std::string input;
        std::string first;
        std::string second;
    } cases[] = {
        {"\xef\xbb\xbf" "2 1", "2", "1"},
        {"\xef\xbb\xbf\n2", "2", "<none>"},
        // Only the start of a mark, or a mark after the first byte: kept.
        {"\xef\xbb" "2", "\xef\xbb" "2", "<none>"},
        {"\xef\xbb", "\xef\xbb", "<none>"},
        {" \xef\xbb\xbf" "2", "\xef\xbb\xbf" "2", "<none>"},
        {"2 \xef\xbb\xbf" "1", "2", "\xef\xbb\xbf" "1"},
        {"\xef\xbb\xbf\xef\xbb\xbf" "2", "\xef\xbb\xbf" "2", "<none>"},
    };
    for (const auto &c : cases) {
        Feed(c.input);
        EXPECT_EQ(Next(), c.first) << c.input;
        EXPECT_EQ(Next(), c.second) << c.input;
    }
}

TEST_F(ReaderTest, LongAnswerIsCountedNotHeld)
{
    for (const bool typed : {false, true}) {
        Feed(std::string(kMaxAnswer, '6') + " " + std::string(kMaxAnswer + 1, '8') + " 1", typed);
        EXPECT_EQ(Next(), std::string(kMaxAnswer, '6'));
        EXPECT_EQ(answer.length, kMaxAnswer);
        EXPECT_EQ(Next(), std::string(kMaxAnswer, '8'));
        EXPECT_EQ(answer.length, kMaxAnswer + 1);
    }

    // Typed, the next answer is asked for, so the long one is read to its end.
    Feed(std::string(5000, '7') + " 1", true);
    EXPECT_EQ(Next(), std::string(kMaxAnswer, '7'));
    EXPECT_EQ(answer.length, 5000u);
    EXPECT_EQ(Next(), "1");
    EXPECT_EQ(answer.length, 1u);
}

TEST_F(ReaderTest, FromAFileStopsOnceAnAnswerIsTooLong)
{
    // A long answer ends the run here, so nothing after it is needed: once
    // the reader has one character beyond the longest answer, it reads no
    // more, however long the answer goes on.  From a pipe that holds no
    // more yet and would make a read wait, a read fails at once instead.
#ifdef _WIN32
    GTEST_SKIP() << "needs a pipe that fails a read rather than wait";
#else
    // Exactly that much in the pipe; and more, plain bytes that the reader
    // takes from its buffer in a run: it stops at the one beyond all the same.
    for (const std::size_t length : {kMaxAnswer + 1, kMaxAnswer + 100}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
        const std::string long_answer(length, '7');
        ASSERT_EQ(write(ends[1], long_answer.data(), long_answer.size()), static_cast<ssize_t>(long_answer.size()));
        TearDown();
        in = fdopen(ends[0], "r");
        ASSERT_NE(in, nullptr);
        reader = StartReading(in, false);
        EXPECT_EQ(Next(), std::string(kMaxAnswer, '7')) << length;
        EXPECT_EQ(answer.length, kMaxAnswer + 1) << length;
        close(ends[1]);
    }
#endif
}

TEST_F(ReaderTest, CountsEachKindOfLineEndOnce)
{
    const struct {
        std::string input;
        long lines[3];  // where each of the three answers begins
    } cases[] = {
        {"1\n2\n\n3", {1, 2, 4}},
        {"1\r\n2\r\n\r\n3", {1, 2, 4}},
        {"1\r2\r\r3", {1, 2, 4}},
        {"1\n\r2\r\r\n3", {1, 3, 5}},
        {"1 \r \n2\r\n\n3", {1, 3, 5}},
    };
    for (const auto &c : cases) {
        for (const bool typed : {false, true}) {
            Feed(c.input, typed);
            for (const long line : c.lines) {
                ReadStatus status;
                while ((status = ReadAnswer(reader, answer)) == ReadStatus::Blank) {
                }
                ASSERT_EQ(status, ReadStatus::Answer) << testing::PrintToString(c.input);
                EXPECT_EQ(answer.line, line) << testing::PrintToString(c.input) << typed;
            }
        }
    }
}

TEST_F(ReaderTest, DroppingALineEndedByCrLfKeepsTheNextLine)
{
    // A typed CR LF is one Enter: its LF is no empty line of its own.
    Feed("x 7\r\n5\r\n\r\n6", true);
    Answer dropped{};
    EXPECT_EQ(Next(), "x");
    DropLine(reader, dropped);
    EXPECT_EQ(std::string(dropped.text), "7");
    EXPECT_EQ(Next(), "5");
    EXPECT_EQ(answer.line, 2);
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Blank);
    EXPECT_EQ(Next(), "6");
    EXPECT_EQ(answer.line, 4);
}

TEST_F(ReaderTest, ReadsUtf16AsItsText)
{
    using namespace std::string_literals;
    const struct {
        std::string input;
        std::string first;
        std::string second;
    } cases[] = {
        {"\xff\xfe" "5\0 \0\x1a\x04"s, "5", "\xd0\x9a"},
        {"\xfe\xff\0" "5\0 \x04\x1a"s, "5", "\xd0\x9a"},
        {"\xff\xfe\x3d\xd8\x00\xde\r\0\n\0" "7\0"s, "\xf0\x9f\x98\x80", "7"},
        {"\xff\xfe\xe9\0"s, "\xc3\xa9", "<none>"},
        // Not a mark: the bytes are the text.
        {"\xff\xff" "5"s, "\xff\xff" "5", "<none>"},
        {"\xfe" "5"s, "\xfe" "5", "<none>"},
        {" \xff\xfe" "5"s, "\xff\xfe" "5", "<none>"},
        {"\xef\xbb\xbf\xff\xfe" "5"s, "\xff\xfe" "5", "<none>"},
    };
    for (const auto &c : cases) {
        // U+001A ends the input, and the byte 0x1a inside U+041A does not.
        Feed(c.input, false, true);
        EXPECT_EQ(Next(), c.first) << testing::PrintToString(c.input);
        EXPECT_EQ(Next(), c.second) << testing::PrintToString(c.input);
    }
    Feed("\xff\xfe" "5\0\x1a\0" "6\0"s, false, true);
    EXPECT_EQ(Next(), "5");
    EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::End);
}

TEST_F(ReaderTest, BrokenUtf16EndsTheReading)
{
    using namespace std::string_literals;
    const struct {
        std::string input;
        Fault fault;
        char32_t surrogate;
    } cases[] = {
        {"\xff\xfe" "5\0" "6"s, Fault::OddByte, 0},
        {"\xff\xfe" "5\0\n"s, Fault::OddByte, 0},
        {"\xff\xfe" "5\0\x3d\xd8" "6\0"s, Fault::LoneSurrogate, 0xd83d},
        {"\xfe\xff\0" "5\xdc\x00"s, Fault::LoneSurrogate, 0xdc00},
        {"\xfe\xff\0" "5\xd8\x3d"s, Fault::LoneSurrogate, 0xd83d},
        {"\xfe\xff\0" "5\xd8\x3d\xd8\x3d\xdc\x00"s, Fault::LoneSurrogate, 0xd83d},
        // A second half after a second half pairs with nothing.
        {"\xfe\xff\0" "5\xdc\x00\xdc\x00"s, Fault::LoneSurrogate, 0xdc00},
        // The first half, then an odd byte: the byte is the fault.
        {"\xfe\xff\0" "5\xd8\x3d\xdc"s, Fault::OddByte, 0},
    };
    for (const auto &c : cases) {
        Feed(c.input);
        // The answer the fault comes in is not taken.
        EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Broken) << testing::PrintToString(c.input);
        EXPECT_EQ(reader.fault, c.fault) << testing::PrintToString(c.input);
        if (c.fault == Fault::LoneSurrogate) {
            EXPECT_EQ(reader.surrogate, c.surrogate) << testing::PrintToString(c.input);
        }
        EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::Broken);
    }
}

TEST_F(ReaderTest, CtrlZEndsTheInputOnlyWhereSaid)
{
    // Nothing after the Ctrl-Z is read, though the same read brought it:
    // neither the rest of its line nor the lines after.
    for (const char *input : {"5 \x1a 6", "5\x1a" "6", "5\x1a" " 6", "5\r\n\x1a" "6\r\n7\r\n", "5\r\n\x1a\r\n6"}) {
        for (const bool typed : {false, true}) {
            Feed(input, typed, true);
            EXPECT_EQ(Next(), "5") << testing::PrintToString(input);
            EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::End) << testing::PrintToString(input);
            EXPECT_EQ(ReadAnswer(reader, answer), ReadStatus::End) << testing::PrintToString(input);
            EXPECT_TRUE(InputEnded(reader)) << testing::PrintToString(input);
        }
    }
    Feed("5\x1a" "6", false, false);
    EXPECT_EQ(Next(), "5\x1a" "6");
}

TEST_F(ReaderTest, KeepsNulBytesInTheLength)
{
    Feed(std::string("4\0002 5", 5));
    EXPECT_EQ(Next(), "4");
    EXPECT_EQ(answer.length, 3u);
    EXPECT_EQ(Next(), "5");
}

}  // namespace
