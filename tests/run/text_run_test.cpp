// Text as people bring it, through the real binary: characters quoted as
// the locale shows them, look-alikes named, UTF-16 files, line ends.
#include "process.h"
#include "run_cases.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

const std::string kNotNumber = "is not a number such as 2.5, -3 or 1e6";

struct QuoteCase {
    const char *name;
    const char *lc_all;
    const char *lc_ctype;
    const char *lang;
    std::string value;    // the answer to the first value prompt
    std::string posix;    // the message after "stats: line 2: "
    std::string windows;  // the same, where a file is read as UTF-8 and
                          // a message in a file keeps to ASCII
};

void PrintTo(const QuoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, ShowsWhatTheLocaleShows)
{
    const QuoteCase &c = GetParam();
    const Locale locale(c.lc_all, c.lc_ctype, c.lang);
    const Finished run = RunStats("2\n" + c.value + "\n1\n");
#ifdef _WIN32
    const std::string &message = c.windows;
#else
    const std::string &message = c.posix;
#endif
    EXPECT_EQ(run.err, Native("stats: line 2: " + message + "\n"));
    EXPECT_EQ(run.out, Prompts(1));
    EXPECT_EQ(run.status, 1);
}

const std::string kMinusWindows = "'\\u22123' " + kNotNumber + "; '\\u2212' is U+2212, type '-'";

std::string Repeated(const std::string &text, int times)
{
    std::string repeated;
    for (int k = 0; k < times; ++k)
        repeated += text;
    return repeated;
}

INSTANTIATE_TEST_SUITE_P(
    Text, QuoteTest,
    testing::Values(
        QuoteCase{"MinusSign", "C.UTF-8", nullptr, nullptr, "\u22123",
                  "'\u22123' " + kNotNumber + "; '\u2212' is U+2212, type '-'", kMinusWindows},
        // Under C or POSIX, or with no locale, valid UTF-8 is read as such,
        // as terminals send it whatever the locale, and the message keeps
        // to ASCII; what is not UTF-8 stays bytes.
        QuoteCase{"MinusSignUnderC", "C", nullptr, nullptr, "\u22123", kMinusWindows, kMinusWindows},
        QuoteCase{"MinusSignWithoutLocale", nullptr, nullptr, nullptr, "\u22123", kMinusWindows, kMinusWindows},
        QuoteCase{"MinusSignUnderEmptyLocale", "", "", "", "\u22123", kMinusWindows, kMinusWindows},
        QuoteCase{"InvalidUtf8UnderC", "C", nullptr, nullptr, "\xe2\x88" "3\xc3\xa9",
                  "'\\xe2\\x883\\u00e9' " + kNotNumber + "; '\\u00e9' is U+00E9",
                  "'\\xe2\\x883\\u00e9' " + kNotNumber + "; '\\u00e9' is U+00E9"},
        // An 8-bit locale's bytes mean other characters: none is named.
        QuoteCase{"MinusSignUnderLatin1", "de_DE.ISO-8859-1", nullptr, nullptr, "\u22123",
                  "'\\xe2\\x88\\x923' " + kNotNumber, kMinusWindows},
        QuoteCase{"MinusSignUnderLocaleWithoutCodeset", nullptr, nullptr, "en_US", "\u22123",
                  "'\\xe2\\x88\\x923' " + kNotNumber, kMinusWindows},
        // The first of LC_ALL, LC_CTYPE and LANG that is set and not empty.
        QuoteCase{"LangAlone", nullptr, nullptr, "en_GB.utf8", "\u22123",
                  "'\u22123' " + kNotNumber + "; '\u2212' is U+2212, type '-'", kMinusWindows},
        QuoteCase{"CtypeBeforeLang", nullptr, "C", "en_GB.UTF-8", "\u22123", kMinusWindows, kMinusWindows},
        QuoteCase{"EmptyAllIsUnset", "", "fr_FR.UTF-8", "C", "\u22123",
                  "'\u22123' " + kNotNumber + "; '\u2212' is U+2212, type '-'", kMinusWindows},
        QuoteCase{"AllBeforeCtype", "POSIX", "C.UTF-8", "C.UTF-8", "\u22123", kMinusWindows, kMinusWindows},
        QuoteCase{"EnDash", "C.UTF-8", nullptr, nullptr, "\u20135",
                  "'\u20135' " + kNotNumber + "; '\u2013' is U+2013, type '-'",
                  "'\\u20135' " + kNotNumber + "; '\\u2013' is U+2013, type '-'"},
        QuoteCase{"NoBreakSpace", "C.UTF-8", nullptr, nullptr, "1\u00a0234",
                  "'1\u00a0234' " + kNotNumber + "; '\u00a0' is U+00A0, type the number without it",
                  "'1\\u00a0234' " + kNotNumber + "; '\\u00a0' is U+00A0, type the number without it"},
        QuoteCase{"NarrowNoBreakSpace", "C.UTF-8", nullptr, nullptr, "1\u202f234",
                  "'1\u202f234' " + kNotNumber + "; '\u202f' is U+202F, type the number without it",
                  "'1\\u202f234' " + kNotNumber + "; '\\u202f' is U+202F, type the number without it"},
        QuoteCase{"FullWidthDigits", "C.UTF-8", nullptr, nullptr, "\uff11\uff12",
                  "'\uff11\uff12' " + kNotNumber + "; '\uff11' is U+FF11, type '1'",
                  "'\\uff11\\uff12' " + kNotNumber + "; '\\uff11' is U+FF11, type '1'"},
        QuoteCase{"FullWidthPoint", "C.UTF-8", nullptr, nullptr, "1\uff0e5",
                  "'1\uff0e5' " + kNotNumber + "; '\uff0e' is U+FF0E, type '.'",
                  "'1\\uff0e5' " + kNotNumber + "; '\\uff0e' is U+FF0E, type '.'"},
        QuoteCase{"ArabicDecimalSeparator", "C.UTF-8", nullptr, nullptr, "1\u066b5",
                  "'1\u066b5' " + kNotNumber + "; '\u066b' is U+066B, type '.'",
                  "'1\\u066b5' " + kNotNumber + "; '\\u066b' is U+066B, type '.'"},
        QuoteCase{"OtherCharacterNamed", "C.UTF-8", nullptr, nullptr, "\u00bd",
                  "'\u00bd' " + kNotNumber + "; '\u00bd' is U+00BD", "'\\u00bd' " + kNotNumber + "; '\\u00bd' is U+00BD"},
        QuoteCase{"BeyondTheFirstPlane", "C.UTF-8", nullptr, nullptr, "\U0001f600",
                  "'\U0001f600' " + kNotNumber + "; '\U0001f600' is U+1F600",
                  "'\\U0001f600' " + kNotNumber + "; '\\U0001f600' is U+1F600"},
        // What can make a terminal act or reorder what it shows is escaped
        // whatever the locale.
        QuoteCase{"BidirectionalOverride", "C.UTF-8", nullptr, nullptr, "1\u202e2",
                  "'1\\u202e2' " + kNotNumber + "; '\\u202e' is U+202E",
                  "'1\\u202e2' " + kNotNumber + "; '\\u202e' is U+202E"},
        QuoteCase{"C1Control", "C.UTF-8", nullptr, nullptr, "\u009b31m",
                  "'\\u009b31m' " + kNotNumber + "; '\\u009b' is U+009B",
                  "'\\u009b31m' " + kNotNumber + "; '\\u009b' is U+009B"},
        QuoteCase{"ZeroWidthSpace", "C.UTF-8", nullptr, nullptr, "1\u200b2",
                  "'1\\u200b2' " + kNotNumber + "; '\\u200b' is U+200B, type the number without it",
                  "'1\\u200b2' " + kNotNumber + "; '\\u200b' is U+200B, type the number without it"},
        // Shown as nothing or as a blank, so escaped: Hangul fillers, a
        // combining grapheme joiner, a variation selector and an unassigned
        // code point kept for format characters.
        QuoteCase{"HangulFiller", "C.UTF-8", nullptr, nullptr, "1\u31642",
                  "'1\\u31642' " + kNotNumber + "; '\\u3164' is U+3164",
                  "'1\\u31642' " + kNotNumber + "; '\\u3164' is U+3164"},
        QuoteCase{"HangulChoseongFiller", "C.UTF-8", nullptr, nullptr, "\u115f1",
                  "'\\u115f1' " + kNotNumber + "; '\\u115f' is U+115F",
                  "'\\u115f1' " + kNotNumber + "; '\\u115f' is U+115F"},
        QuoteCase{"CombiningGraphemeJoiner", "C.UTF-8", nullptr, nullptr, "1\u034f",
                  "'1\\u034f' " + kNotNumber + "; '\\u034f' is U+034F",
                  "'1\\u034f' " + kNotNumber + "; '\\u034f' is U+034F"},
        QuoteCase{"VariationSelector", "C.UTF-8", nullptr, nullptr, "1\ufe0f",
                  "'1\\ufe0f' " + kNotNumber + "; '\\ufe0f' is U+FE0F",
                  "'1\\ufe0f' " + kNotNumber + "; '\\ufe0f' is U+FE0F"},
        QuoteCase{"UnassignedIgnorable", "C.UTF-8", nullptr, nullptr, "1\xe2\x81\xa5" "2",
                  "'1\\u20652' " + kNotNumber + "; '\\u2065' is U+2065",
                  "'1\\u20652' " + kNotNumber + "; '\\u2065' is U+2065"},
        // A combining mark is shown on the character typed before it, but
        // not on the quote, nor on an escape.
        QuoteCase{"CombiningMarkFirst", "C.UTF-8", nullptr, nullptr, "\u0301" "1\u0301",
                  "'\\u03011\u0301' " + kNotNumber + "; '\\u0301' is U+0301",
                  "'\\u03011\\u0301' " + kNotNumber + "; '\\u0301' is U+0301"},
        QuoteCase{"EnclosingMarkAfterEscape", "C.UTF-8", nullptr, nullptr, "1\u200b\u20dd",
                  "'1\\u200b\\u20dd' " + kNotNumber + "; '\\u200b' is U+200B, type the number without it",
                  "'1\\u200b\\u20dd' " + kNotNumber + "; '\\u200b' is U+200B, type the number without it"},
        QuoteCase{"ArabicIndicDigits", "C.UTF-8", nullptr, nullptr, "\u0664\u0662",
                  "'\u0664\u0662' " + kNotNumber + "; '\u0664' is U+0664, type '4'",
                  "'\\u0664\\u0662' " + kNotNumber + "; '\\u0664' is U+0664, type '4'"},
        QuoteCase{"ExtendedArabicIndicDigits", "C.UTF-8", nullptr, nullptr, "\u06f9\u06f0",
                  "'\u06f9\u06f0' " + kNotNumber + "; '\u06f9' is U+06F9, type '9'",
                  "'\\u06f9\\u06f0' " + kNotNumber + "; '\\u06f9' is U+06F9, type '9'"},
        // Marks of writing direction, copied along from right-to-left text.
        QuoteCase{"RightToLeftMark", "C.UTF-8", nullptr, nullptr, "\u200f-12",
                  "'\\u200f-12' " + kNotNumber + "; '\\u200f' is U+200F, type the number without it",
                  "'\\u200f-12' " + kNotNumber + "; '\\u200f' is U+200F, type the number without it"},
        QuoteCase{"LeftToRightMark", "C.UTF-8", nullptr, nullptr, "12\u200e",
                  "'12\\u200e' " + kNotNumber + "; '\\u200e' is U+200E, type the number without it",
                  "'12\\u200e' " + kNotNumber + "; '\\u200e' is U+200E, type the number without it"},
        // Overlong, an encoded surrogate, a lone continuation byte and a
        // character cut short code no character: each byte is escaped.
        QuoteCase{"InvalidUtf8", "C.UTF-8", nullptr, nullptr, "1\xc0\xaf\xed\xa0\x80\x80\xe2\x88",
                  "'1\\xc0\\xaf\\xed\\xa0\\x80\\x80\\xe2\\x88' " + kNotNumber,
                  "'1\\xc0\\xaf\\xed\\xa0\\x80\\x80\\xe2\\x88' " + kNotNumber},
        // The limit counts bytes: 129 characters of two bytes each.
        QuoteCase{"TooLongInBytes", "C.UTF-8", nullptr, nullptr, Repeated("\u00bd", 129),
                  "'" + Repeated("\u00bd", 40) + "...' is too long; an answer has at most 256 bytes; '\u00bd' is U+00BD",
                  "'" + Repeated("\\u00bd", 40) + "...' is too long; an answer has at most 256 bytes; '\\u00bd' is U+00BD"},
        // Forty characters, the cut between two of them.
        QuoteCase{"CutBetweenCharacters", "C.UTF-8", nullptr, nullptr, "a" + Repeated("\u00e9", 40),
                  "'a" + Repeated("\u00e9", 39) + "...' " + kNotNumber + "; '\u00e9' is U+00E9",
                  "'a" + Repeated("\\u00e9", 39) + "...' " + kNotNumber + "; '\\u00e9' is U+00E9"}),
    [](const auto &test) { return std::string(test.param.name); });

struct TextCase {
    const char *name;
    std::string utf8;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class Utf16Test : public testing::TestWithParam<TextCase> {};

// Whatever the text gives in UTF-8, it gives in UTF-16 of either order.
TEST_P(Utf16Test, GivesWhatItsUtf8Gives)
{
    const Locale locale("C.UTF-8");
    const Finished utf8 = RunStats(GetParam().utf8);
    for (const bool little_endian : {true, false}) {
        const Finished utf16 = RunStats(Utf16(GetParam().utf8, little_endian));
        EXPECT_EQ(utf16.out, utf8.out) << little_endian;
        EXPECT_EQ(utf16.err, utf8.err) << little_endian;
        EXPECT_EQ(utf16.status, utf8.status) << little_endian;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf16Test,
    testing::Values(TextCase{"Report", "5\r\n1\r\n2.5\r\n-3\r\n4e2\r\n5\r\n"},
                    TextCase{"LookAlike", "3\r\n1\r\n\r\n\u22123\r\n"},
                    // 0x1a is one of its bytes, which must not end the input.
                    TextCase{"CyrillicKa", "2\r\n1\r\n\u041a\r\n"},
                    // Ends the input on Windows, as Ctrl-Z does.
                    TextCase{"CtrlZ", "3\r\n1\r\n\x1a\r\n2\r\n"},
                    TextCase{"SurrogatePair", "2\n\U0001f600\n"},
                    TextCase{"OldMacLineEnds", "3\r1\r\rx\r"},
                    TextCase{"TooLong", "2\n" + std::string(200, '1') + "\u00e9\u00e9" + std::string(100, '1')}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(Utf16, BrokenInputIsRefused)
{
    const struct {
        std::string input;
        std::string err;
    } cases[] = {
        {"\xff\xfe" "2\0\n\0001\0\n\0003"s, "stats: line 3: the UTF-16 input ends inside a character\n"},
        {"\xfe\xff\0" "2\0\n\xd8\x3d\0" "1"s, "stats: line 2: the UTF-16 input holds an unpaired surrogate, U+D83D\n"},
        {"\xfe\xff\0" "2\0\n\xde\x00"s, "stats: line 2: the UTF-16 input holds an unpaired surrogate, U+DE00\n"},
        {"\xff\xfe" "2\0\n\0\x3d\xd8"s, "stats: line 2: the UTF-16 input holds an unpaired surrogate, U+D83D\n"},
    };
    for (const auto &c : cases) {
        const Finished run = RunStats(c.input);
        EXPECT_EQ(run.err, Native(c.err)) << run.err;
        EXPECT_EQ(run.status, 1);
    }
}

// UTF-16's characters are known whatever the locale: under one whose
// codeset has other bytes, é is named too, in either order.
TEST(Utf16, NamesItsCharactersUnderAnEightBitLocale)
{
    const Locale locale("de_DE.ISO-8859-1");
    for (const bool little_endian : {true, false}) {
        const Finished run = RunStats(Utf16("2\n \u00e9\n", little_endian));
        EXPECT_EQ(run.err, Native("stats: line 2: '\\u00e9' " + kNotNumber + "; '\\u00e9' is U+00E9\n"))
            << little_endian;
        EXPECT_EQ(run.status, 1);
    }
}

// Without a byte-order mark, input is never read as UTF-16, but where its
// first answer looks like it, the message says so.
TEST(Utf16, NeverGuessedButNamed)
{
    const std::string kNamed = "stats: line 1: the input looks like UTF-16 without its byte-order mark (";
    const std::string kRule = "); stats reads UTF-16 only after the mark\n";
    const struct {
        std::string input;
        std::string err;
    } cases[] = {
        {std::string("2\0\n\0", 4), kNamed + "'2\\u0000'" + kRule},
        {std::string(" \t\0" "1\0" "0\0\r", 8), kNamed + "'\\u00001\\u00000\\u0000'" + kRule},
        {std::string("\xe9\0" "5\0", 4), kNamed + "'\\xe9\\u00005\\u0000'" + kRule},
        // With its mark, a NUL is a character like any other.
        {std::string("\xff\xfe\0\0" "5\0\0\0", 8), "stats: line 1: the count '\\u00005\\u0000' is not a whole "
                                                   "number from 2 to 100; the first answer says how many numbers follow\n"},
        // Not the first answer, or not NULs and other bytes in turn.
        {std::string("2\n2\0\n\0", 6), "stats: line 2: '2\\u0000' is not a number such as 2.5, -3 or 1e6\n"},
        {std::string("\0\0", 2), "stats: line 1: the count '\\u0000\\u0000' is not a whole number from 2 to 100; "
                                  "the first answer says how many numbers follow\n"},
        {std::string("12\0", 3), "stats: line 1: the count '12\\u0000' is not a whole number from 2 to 100; "
                                    "the first answer says how many numbers follow\n"},
        {std::string("\0", 1), "stats: line 1: the count '\\u0000' is not a whole number from 2 to 100; "
                              "the first answer says how many numbers follow\n"},
    };
    for (const auto &c : cases) {
        const Finished run = RunStats(c.input);
        EXPECT_EQ(run.err, Native(c.err)) << testing::PrintToString(c.input);
        EXPECT_EQ(run.status, 1);
    }
}

TEST(LineEnds, EachKindCountsOnce)
{
    const struct {
        std::string input;
        long line;
    } cases[] = {
        {"3\r1\r\rx\r", 4},
        {"3\r\n1\r\n\r\nx\r\n", 4},
        {"3\n\r1\n\rx", 5},
        {"3\r\r\n1\n\r\nx", 5},
    };
    for (const auto &c : cases) {
        const Finished run = RunStats(c.input);
        EXPECT_EQ(run.err, Native("stats: line " + std::to_string(c.line) + ": 'x' " + kNotNumber + "\n"))
            << testing::PrintToString(c.input);
    }
}

// (head -c 257 /dev/zero; sleep 5) | stats: the 257th byte is enough.
// With more bytes there, the read stops at it all the same, and waits
// for none after them.
TEST(TooLong, EndsTheRunWithoutAnotherByte)
{
    SKIP_WITHOUT_POSIX();
    for (const std::size_t length : {std::size_t{257}, std::size_t{258}, std::size_t{300}}) {
        const Finished run = RunStatsOnHeldPipe(std::string(length, '5'), kEndsBy);
        EXPECT_EQ(run.status, 1) << length << " bytes";
        EXPECT_EQ(run.err, "stats: line 1: the count '" + std::string(40, '5') +
                               "...' is too long; an answer has at most 256 bytes\n")
            << length << " bytes";
    }
    // 256 bytes may yet be an answer: the next byte is awaited.
    const Finished shorter = RunStatsOnHeldPipe(std::string(256, '5'), 1);
    EXPECT_EQ(shorter.status, 142);
}

}  // namespace
