// The messages, composed as the dialogue composes them after "stats: ":
// each refusal's quote, explanation and hints, the input's end or error,
// and the report that was not written.
#include "refusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {


// Checks, byte for byte, how a refused answer, the input's end and an unwritten report are put
// into words. A string becomes an Answer, goes through the parser that the asking calls for, and
// the Refusal that comes back is handed on with the same Answer to AddRefusal, which appends to a
// Message already holding "stats: ". The tables therefore pin parser and wording together: a
// parser that gives another reason shows as another message. The messages on the input's end and
// on the report skip the parsers and start from states set by hand.
Answer MakeAnswer(const std::string &text, long line)
{
    Answer answer{};
    // The terminator is written at index kept, so text needs room for kMaxAnswer + 1 bytes when
    // the answer is cut.
    const std::size_t kept = std::min(text.size(), kMaxAnswer);
    text.copy(answer.text, kept);
    answer.text[kept] = '\0';
    // The length is that of the whole text even when the copy was cut, so 300 digits can still be
    // refused as too long. In that case length is greater than the number of bytes held.
    answer.length = text.size();
    answer.line = line;
    answer.first_on_line = true;
    return answer;
}

// The whole message for an answer refused as the parser for what was
// asked refuses it: the count's on line 1, a value's on line 2.
std::string Refused(const std::string &text, const Asking &asking, const std::string &dropped = "")
{
    const Answer answer = MakeAnswer(text, asking.count ? 1 : 2);
    std::int16_t max = 0;
    float value = 0;
    // The length goes along with the text because an answer may hold NUL bytes: "2\0\0" would end
    // after its first byte if read as a C string. What the parsers store in max and value is not
    // looked at.
    const Refusal refusal = asking.count ? ParseCount(answer.text, answer.length, &max)
                                         : ParseValue(answer.text, answer.length, &value);
    // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function returning
    // void. An answer wrongly accepted fails here and its message is still composed.
    EXPECT_NE(refusal, Refusal::None) << text;
    Message message{{}, 0};
    Add(message, "stats: ");
    AddRefusal(message, answer, refusal, MakeAnswer(dropped, 2), asking);
    return std::string(message.text, message.length);
}

// Names for the two flags of Asked, so that the table rows can be read. With kFromFile the
// expected messages name the line; with kTyped they do not.
constexpr bool kCount = true;
constexpr bool kValue = false;
constexpr bool kTyped = true;
constexpr bool kFromFile = false;

// The defaults are the plainest case: UTF-8 read and shown, from a stream of bytes, where a
// printable character is quoted as itself. A row names a coding or form only to depart from that.
Asking Asked(bool count, bool interactive, Coding typed = Coding::Utf8, Coding shown = Coding::Utf8,
             Form form = Form::Bytes)
{
    return Asking{count, interactive, form, TextCoding{typed, shown, false}};
}

TEST(AddRefusal, AtATerminalFitsInEightyColumns)
{
    // Answers of 10 characters, the most a person is likely to type wrong.
    const struct {
        std::string answer;
        bool count;
        std::string message;
    } cases[] = {
        {"1234567.89", kCount, "stats: the count '1234567.89' is not a whole number from 2 to 100\n"},
        {"-123456789", kCount, "stats: the count '-123456789' is too small; at least 2 numbers are needed\n"},
        {"1234567890", kCount, "stats: the count '1234567890' is too large; at most 100 numbers\n"},
        {"abcdefghij", kValue, "stats: 'abcdefghij' is not a number such as 2.5, -3 or 1e6\n"},
        {"1234567e10", kValue, "stats: '1234567e10' is outside the range -1000000000 to 1000000000\n"},
    };
    for (const auto &c : cases) {
        const std::string message = Refused(c.answer, Asked(c.count, kTyped));
        EXPECT_EQ(message, c.message);
        // The 1 is for the newline, which takes no column. Bytes can be counted as columns because
        // these messages are all ASCII.
        EXPECT_LE(message.size(), 80u + 1) << message;
    }
}

// A comma is named where a point would make a number of the answer, or
// where the commas stand between thousands; 1,000 could be either.
TEST(AddRefusal, CommasNamedAsTheyMayBeMeant)
{
    const std::string kPoint = "; the decimal point is '.'";
    const std::string kThousands = "; no thousands separators";
    const std::string kEither = "; no thousands separators, and the decimal point is '.'";
    // A lone comma followed by anything but three digits can only be a decimal point, as in "1,5"
    // or "1,0000"; so can that of ",000", with no digit before it. Two well-placed commas, or a
    // comma and a point as in "1,234.5", can only separate thousands. "1,5,0" makes a number
    // neither way and gets no hint.
    const struct {
        std::string value;
        std::string hint;
    } cases[] = {
        {"1,5", kPoint},
        {"-12,25e3", kPoint},
        // Named whether the number it makes is in range or not.
        {"1,5e10", kPoint},
        {"12,34", kPoint},
        {"1,0000", kPoint},
        {",000", kPoint},
        {"1,000", kEither},
        {"-999,999", kEither},
        {"1,234,567", kThousands},
        {"1,234.5", kThousands},
        // Named as a number would be, whether in range or not.
        {"1,000,000,000", kThousands},
        {"1,000,000,001", kThousands},
        {"1,5,0", ""},
        {"1,2345,678", ""},
        {"1,,000", ""},
        {"1,000,", ""},
        {"1,000x", ""},
        {"a,000", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Refused(c.value, Asked(kValue, kFromFile)),
                  "stats: line 2: '" + c.value + "' is not a number such as 2.5, -3 or 1e6" + c.hint + "\n")
            << c.value;
    }
    // A count is a whole number, with or without the point.
    for (const std::string count : {"1,5", "1,000"}) {
        // The comma hints that the same text gets as a value are absent here; only the purpose of
        // the first answer is added.
        EXPECT_EQ(Refused(count, Asked(kCount, kFromFile)),
                  "stats: line 1: the count '" + count + "' is not a whole number from 2 to 100; "
                  "the first answer says how many numbers follow\n")
            << count;
    }
}

// Each hint after the explanation, and where it is left out.
TEST(AddRefusal, NamesWhatMayHelp)
{
    // Begins with the quote that closes the answer, so each row writes the opening quote and the
    // answer as shown before it.
    const std::string kNotNumber = "' is not a number such as 2.5, -3 or 1e6";
    const Coding utf8 = Coding::Utf8;
    const Coding ascii = Coding::Ascii;
    // Under this coding a byte such as 0x82 is quoted as it is and named as "byte 82h", having no
    // known code point. Text decoded from UTF-16 is different: its characters are known, so they
    // are escaped and named by number.
    const Coding dos = Coding::ShownBytes;
    // Literals such as "\xe2\x88\x92" "5" are split because a hex escape takes in every hex digit
    // after it; joined, the 5 would become part of the last escape.
    const struct {
        const char *name;
        // Answers with NUL bytes are built with an explicit size, since a string made from a bare
        // literal would stop at the first NUL.
        std::string answer;
        Asking asking;
        std::string dropped;
        std::string message;
    } cases[] = {
        {"look-alike", "\xe2\x88\x92" "5", Asked(kValue, kFromFile),
         "", "stats: line 2: '\xe2\x88\x92" "5" + kNotNumber + "; '\xe2\x88\x92' is U+2212, type '-'\n"},
        {"look-alike escaped", "\xe2\x88\x92" "5", Asked(kValue, kFromFile, utf8, ascii),
         "", "stats: line 2: '\\u22125" + kNotNumber + "; '\\u2212' is U+2212, type '-'\n"},
        {"left out", "1\xc2\xa0" "000", Asked(kValue, kFromFile),
         "", "stats: line 2: '1\xc2\xa0" "000" + kNotNumber + "; '\xc2\xa0' is U+00A0, type the number without it\n"},
        {"no look-alike", "5\xc3\xa9", Asked(kValue, kFromFile),
         "", "stats: line 2: '5\xc3\xa9" + kNotNumber + "; '\xc3\xa9' is U+00E9\n"},
        {"first beyond ASCII named", "\xc3\xa9\xe2\x88\x92", Asked(kValue, kFromFile),
         "", "stats: line 2: '\xc3\xa9\xe2\x88\x92" + kNotNumber + "; '\xc3\xa9' is U+00E9\n"},
        {"byte of a DOS code page", "1\x82", Asked(kValue, kFromFile, dos, dos),
         "", "stats: line 2: '1\x82" + kNotNumber + "; byte 82h\n"},
        {"UTF-16 text decoded", "\xc3\xa9", Asked(kValue, kFromFile, dos, dos, Form::Utf16Le),
         "", "stats: line 2: '\\u00e9" + kNotNumber + "; '\\u00e9' is U+00E9\n"},
        {"look-alike before commas", "\xe2\x88\x92" "1,5", Asked(kValue, kFromFile),
         "", "stats: line 2: '\xe2\x88\x92" "1,5" + kNotNumber + "; '\xe2\x88\x92' is U+2212, type '-'\n"},
        {"count's purpose", "x", Asked(kCount, kFromFile),
         "", "stats: line 1: the count 'x' is not a whole number from 2 to 100; the first answer says how many numbers follow\n"},
        {"count's purpose at a terminal", "x", Asked(kCount, kTyped),
         "", "stats: the count 'x' is not a whole number from 2 to 100\n"},
        {"count too long", std::string(300, '9'), Asked(kCount, kFromFile),
         "", "stats: line 1: the count '" + std::string(40, '9') + "...' is too long; an answer has at most 256 bytes\n"},
        {"UTF-16 without its mark", std::string("2\0" "0\0", 4), Asked(kCount, kFromFile),
         "", "stats: line 1: the input looks like UTF-16 without its byte-order mark ('2\\u00000\\u0000'); "
             "stats reads UTF-16 only after the mark\n"},
        {"big-endian UTF-16 without its mark", std::string("\0" "2", 2), Asked(kCount, kTyped),
         "", "stats: the input looks like UTF-16 without its byte-order mark ('\\u00002'); "
             "stats reads UTF-16 only after the mark\n"},
        {"NUL bytes, not UTF-16's", std::string("2\0\0", 3), Asked(kCount, kFromFile),
         "", "stats: line 1: the count '2\\u0000\\u0000' is not a whole number from 2 to 100; "
             "the first answer says how many numbers follow\n"},
        {"dropped", "x", Asked(kValue, kTyped), "4 5",
         "stats: 'x" + kNotNumber + "; dropped: '4 5'\n"},
        {"dropped only at a terminal", "x", Asked(kValue, kFromFile), "4 5",
         "stats: line 2: 'x" + kNotNumber + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Refused(c.answer, c.asking, c.dropped), c.message);
    }
}

// Only a Broken status names the line; the End and Error rows set one too, and their messages
// leave it out.
TEST(AddReadEnd, SaysWhyNoAnswerCame)
{
    const struct {
        ReadStatus status;
        Fault fault;
        long line;
        // An error names the number being read, one past those taken: 2 taken of 5 gives "number 3
        // of 5". The end of input names those taken, "2 of 5".
        std::int16_t taken;
        // Zero where the count itself had not been read, and the message then speaks of "the count
        // of numbers".
        std::int16_t max;
        int error;
        std::string message;
    } cases[] = {
        {ReadStatus::End, Fault::None, 1, 0, 0, 0, "stats: input ended before the count of numbers\n"},
        {ReadStatus::End, Fault::None, 4, 2, 5, 0, "stats: input ended after 2 of 5 numbers\n"},
        {ReadStatus::End, Fault::None, 101, 99, 100, 0, "stats: input ended after 99 of 100 numbers\n"},
        {ReadStatus::Error, Fault::None, 1, 0, 0, EIO,
         std::string("stats: cannot read the count of numbers: ") + std::strerror(EIO) + "\n"},
        {ReadStatus::Error, Fault::None, 3, 2, 5, EISDIR,
         std::string("stats: cannot read number 3 of 5: ") + std::strerror(EISDIR) + "\n"},
        {ReadStatus::Broken, Fault::OddByte, 3, 1, 2, 0, "stats: line 3: the UTF-16 input ends inside a character\n"},
        {ReadStatus::Broken, Fault::LoneSurrogate, 1, 0, 0, 0,
         "stats: line 1: the UTF-16 input holds an unpaired surrogate, U+DC00\n"},
        {ReadStatus::Broken, Fault::OddByte, kLastLine, 1, 2, 0,
         "stats: line 2147483647 or later: the UTF-16 input ends inside a character\n"},
    };
    for (const auto &c : cases) {
        Reader reader{};
        reader.line = c.line;
        reader.fault = c.fault;
        // Set for each row, though only the LoneSurrogate message may print it.
        reader.surrogate = 0xdc00;
        Message message{{}, 0};
        Add(message, "stats: ");
        AddReadEnd(message, c.status, reader, c.taken, c.max, c.error);
        EXPECT_EQ(std::string(message.text, message.length), c.message);
    }
}

TEST(AddUnwrittenReport, GivesTheReasonWhereKnown)
{
    // Zero means that no reason is known, and the colon goes with it. No "stats: " is added first,
    // so the text begins at "cannot".
    for (const int error : {0, EPIPE, ENOSPC}) {
        Message message{{}, 0};
        AddUnwrittenReport(message, error);
        const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : "";
        EXPECT_EQ(std::string(message.text, message.length), "cannot write the report" + reason + "\n") << error;
    }
}

}  // namespace
