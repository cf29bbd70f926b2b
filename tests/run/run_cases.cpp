// The table of whole-program runs, shared by every platform's tests: a
// run's whole input, and what it prints on stdout and stderr with LF line
// ends, and its exit status.
#include "run_cases.h"

std::string Prompts(int values)
{
    std::string text = "Total Number of Elements: ";
    for (int i = 1; i <= values; ++i)
        text += "Enter [" + std::to_string(i) + "] Number: ";
    return text;
}

std::string Utf16(const std::string &utf8, bool little_endian)
{
    std::string coded = little_endian ? "\xff\xfe" : "\xfe\xff";
    const auto add = [&](unsigned long unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xff);
        coded += little_endian ? std::string{low, high} : std::string{high, low};
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        unsigned long character = length == 1 ? lead : lead & (0x7fu >> length);
        for (std::size_t k = 1; k < length; ++k)
            character = character << 6 | (static_cast<unsigned char>(utf8[at + k]) & 0x3fu);
        at += length;
        if (character > 0xffff) {
            add(0xd800 + ((character - 0x10000) >> 10));
            add(0xdc00 + ((character - 0x10000) & 0x3ff));
        } else {
            add(character);
        }
    }
    return coded;
}

const std::vector<Case> &RunCases()
{
    const std::string kOneToFive =
        "\nTotal Numbers: 5"
        "\nMean: 3.000000"
        "\nMedian: 3.000000"
        "\nMode: 1 2 3 4 5 "
        "\nRange: 1 - 5"
        "\nSample Variance: 2.500000"
        "\nPopulation Variance: 2.000000"
        "\nSample Stdandrd Deviation: 1.581139"
        "\nPopulation Standard Deviation: 1.414214";
    // From a file, with no prompt for it in sight, a refused count says
    // what it is for.
    const std::string kForCount = "; the first answer says how many numbers follow\n";
    const std::string kNotWhole = "is not a whole number from 2 to 100" + kForCount;
    const std::string kTooFew = "is too small; at least 2 numbers are needed" + kForCount;
    const std::string kTooMany = "is too large; at most 100 numbers" + kForCount;
    const std::string kNotNumber = kNotANumber;
    const std::string kOutOfRange = "is outside the range -1000000000 to 1000000000\n";
    // Under LC_ALL=C, as Windows reads a file, valid UTF-8 is read as
    // such, and each character beyond ASCII in the message escaped; DOS
    // shows each byte as a character of its code page.
#if defined(STATS_DOS_TABLE)
    const std::string kByteOrderMarkLater =
        "stats: line 2: '\xef\xbb\xbf" "1' " + kNotNumber.substr(0, kNotNumber.size() - 1) + "; byte EFh\n";
#else
    const std::string kByteOrderMarkLater = "stats: line 2: '\\ufeff1' is not a number such as 2.5, -3 or 1e6; '\\ufeff' is "
                                            "U+FEFF, type the number without it\n";
#endif

    // DOS names a control character, a NUL too, by its value.
#if defined(STATS_DOS_TABLE)
    const std::string kControls = "<1Bh>[31m<7Fh><01h>";
    const std::string kNul = "<00h>";
#else
    const std::string kControls = "\\u001b[31m\\u007f\\u0001";
    const std::string kNul = "\\u0000";
#endif

    static const std::vector<Case> cases{
        Case{"OneToFive", "5\n1\n2\n3\n4\n5\n", Prompts(5) + kOneToFive, "", 0},
        Case{"SeveralOnALine", "5 1 2\n3 4 5", Prompts(5) + kOneToFive, "", 0},
        Case{"ByteOrderMarkSkipped", "\xef\xbb\xbf" "5\n1\n2\n3\n4\n5\n", Prompts(5) + kOneToFive, "", 0},
        Case{"WindowsLineEnds", "5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", Prompts(5) + kOneToFive, "", 0},
        Case{"EveryWhiteSpaceSeparates", "5\v1\f2\t3 4\r\n5", Prompts(5) + kOneToFive, "", 0},
        Case{"Textbook", "8\n2\n4\n4\n4\n5\n5\n7\n9\n",
             Prompts(8) +
                 "\nTotal Numbers: 8"
                 "\nMean: 5.000000"
                 "\nMedian: 4.500000"
                 "\nMode: 4 "
                 "\nRange: 2 - 9"
                 "\nSample Variance: 4.571429"
                 "\nPopulation Variance: 4.000000"
                 "\nSample Stdandrd Deviation: 2.138090"
                 "\nPopulation Standard Deviation: 2.000000",
             "", 0},
        Case{"TwoModes", "5\n1\n1\n2\n2\n3\n",
             Prompts(5) +
                 "\nTotal Numbers: 5"
                 "\nMean: 1.800000"
                 "\nMedian: 2.000000"
                 "\nMode: 1 2 "
                 "\nRange: 1 - 3"
                 "\nSample Variance: 0.700000"
                 "\nPopulation Variance: 0.560000"
                 "\nSample Stdandrd Deviation: 0.836660"
                 "\nPopulation Standard Deviation: 0.748331",
             "", 0},
        // The sixth decimals single precision gives, from a float32 model.
        Case{"SinglePrecisionDigits", "3\n39.2\n-46.7\n60.4\n",
             Prompts(3) +
                 "\nTotal Numbers: 3"
                 "\nMean: 17.633333"
                 "\nMedian: 39.200001"
                 "\nMode: -46 39 60 "
                 "\nRange: -46 - 60"
                 "\nSample Variance: 3216.443359"
                 "\nPopulation Variance: 2144.295654"
                 "\nSample Stdandrd Deviation: 56.713696"
                 "\nPopulation Standard Deviation: 46.306541",
             "", 0},
        Case{"WholePartsCounted", "3\n2.5\n2.5\n3\n",
             Prompts(3) +
                 "\nTotal Numbers: 3"
                 "\nMean: 2.666667"
                 "\nMedian: 2.500000"
                 "\nMode: 2 "
                 "\nRange: 2 - 3"
                 "\nSample Variance: 0.083333"
                 "\nPopulation Variance: 0.055556"
                 "\nSample Stdandrd Deviation: 0.288675"
                 "\nPopulation Standard Deviation: 0.235702",
             "", 0},
        Case{"OuterBounds", "2\n-1e9\n1000000000\n",
             Prompts(2) +
                 "\nTotal Numbers: 2"
                 "\nMean: 0.000000"
                 "\nMedian: 0.000000"
                 "\nMode: -1000000000 1000000000 "
                 "\nRange: -1000000000 - 1000000000"
                 "\nSample Variance: 1999999968613498880.000000"
                 "\nPopulation Variance: 999999984306749440.000000"
                 "\nSample Stdandrd Deviation: 1414213504.000000"
                 "\nPopulation Standard Deviation: 1000000000.000000",
             "", 0},

        // Each float step rounded to float and each double step to double,
        // as the code writes them, on every processor; these reports come
        // from a model of that rounding in exact rational arithmetic.
        //
        // The float sums rounded after every step: kept in the x87's 80-bit
        // registers instead (gcc on i386 without -ffloat-store), the sum of
        // the four is 4000005.4375 and the mean 1000001.375.
        Case{"FloatSumsRoundEachStep", "4\n1000000.62\n1000001.73\n1000000.75\n1000002.33\n",
             Prompts(4) +
                 "\nTotal Numbers: 4"
                 "\nMean: 1000001.312500"
                 "\nMedian: 1000001.250000"
                 "\nMode: 1000000 "
                 "\nRange: 1000000 - 1000002"
                 "\nSample Variance: 0.660156"
                 "\nPopulation Variance: 0.495117"
                 "\nSample Stdandrd Deviation: 0.812500"
                 "\nPopulation Standard Deviation: 0.703646",
             "", 0},
        // The double steps rounded to double: 5001 - 1e-13 is 5001 in
        // double, and its square 25010001 lies halfway between two floats,
        // so the sum rounds to even, down.  At the x87's 64 bits (clang on
        // i386, the control word left as Linux sets it) the deviation keeps
        // its 1e-13, its square lies just above halfway and rounds up, and
        // both variances come out higher.
        Case{"DoubleStepsRoundAsDoubles", "3\n-5001\n5001\n3e-13\n",
             Prompts(3) +
                 "\nTotal Numbers: 3"
                 "\nMean: 0.000000"
                 "\nMedian: 0.000000"
                 "\nMode: -5001 0 5001 "
                 "\nRange: -5001 - 5001"
                 "\nSample Variance: 25010000.000000"
                 "\nPopulation Variance: 16673333.000000"
                 "\nSample Stdandrd Deviation: 5001.000000"
                 "\nPopulation Standard Deviation: 4083.299316",
             "", 0},
        // The square of the second deviation rounded before it is added:
        // the exact sum lies within a double step of halfway between two
        // floats, so one rounding (a fused multiply-add, or the x87 at 64
        // bits) lands on the other side of it.  Found by a search of large
        // values paired with small ones.
        Case{"SquareRoundsBeforeItIsAdded", "2\n10187161\n-0.131192952\n",
             Prompts(2) +
                 "\nTotal Numbers: 2"
                 "\nMean: 5093580.500000"
                 "\nMedian: 5093580.500000"
                 "\nMode: 0 10187161 "
                 "\nRange: 0 - 10187161"
                 "\nSample Variance: 51889127292928.000000"
                 "\nPopulation Variance: 25944563646464.000000"
                 "\nSample Stdandrd Deviation: 7203411.000000"
                 "\nPopulation Standard Deviation: 5093580.500000",
             "", 0},
        // The same square rounded once, not twice: at the x87's 64 bits and
        // then again to double as it is stored (gcc with -ffloat-store, the
        // control word left at 64), it comes out a double step higher, and
        // its sum lies on the other side of halfway between two floats.
        // Found by the same search.
        Case{"SquareRoundsOnceToDouble", "2\n12663249\n-0.268161803\n",
             Prompts(2) +
                 "\nTotal Numbers: 2"
                 "\nMean: 6331624.500000"
                 "\nMedian: 6331624.500000"
                 "\nMode: 0 12663249 "
                 "\nRange: 0 - 12663249"
                 "\nSample Variance: 80178936020992.000000"
                 "\nPopulation Variance: 40089468010496.000000"
                 "\nSample Stdandrd Deviation: 8954269.000000"
                 "\nPopulation Standard Deviation: 6331624.500000",
             "", 0},
        // A deviation that cancels to just below a power of two: 2^k - m,
        // the mean m 33 binary places below 2^k.  Its square and the float
        // sum before it add up to exactly halfway between two floats, and
        // the sum rounds to even, up; with the deviation a double step off
        // (libgcc's soft-float addition rounds it so), down, and both
        // variances come out lower.  Found by
        // tests/unit/dos_libc/cancelling_search.cpp (its first, eleventh and
        // fourth), for powers of two from small to large; the reports
        // checked with a model of the rounding on IEEE doubles.
        Case{"JustBelowTwoToThe5", "8\n0.17047754\n-0.17047754\n0.24721866\n-0.24721866\n32\n-16\n-16\n5.21540784e-08\n",
             Prompts(8) +
                 "\nTotal Numbers: 8"
                 "\nMean: 0.000000"
                 "\nMedian: -0.085239"
                 "\nMode: 0 "
                 "\nRange: -16 - 32"
                 "\nSample Variance: 219.454346"
                 "\nPopulation Variance: 192.022552"
                 "\nSample Stdandrd Deviation: 14.813992"
                 "\nPopulation Standard Deviation: 13.857221",
             "", 0},
        Case{"JustBelowTwoToThe13", "8\n319.83409\n-319.83409\n0.41259882\n-0.41259882\n8192\n-4096\n-4096\n7.62939726e-06\n",
             Prompts(8) +
                 "\nTotal Numbers: 8"
                 "\nMean: 0.000001"
                 "\nMedian: -0.206296"
                 "\nMode: 0 "
                 "\nRange: -4096 - 8192"
                 "\nSample Variance: 14409698.000000"
                 "\nPopulation Variance: 12608486.000000"
                 "\nSample Stdandrd Deviation: 3796.010742"
                 "\nPopulation Standard Deviation: 3550.843018",
             "", 0},
        Case{"JustBelowTwoToThe27", "8\n2126509.8\n-2126509.8\n4752.6088\n-4752.6088\n134217728\n-67108864\n-67108864\n0.187500015\n",
             Prompts(8) +
                 "\nTotal Numbers: 8"
                 "\nMean: 0.023438"
                 "\nMedian: -2376.210693"
                 "\nMode: -67108864 "
                 "\nRange: -67108864 - 134217728"
                 "\nSample Variance: 3861520538664960.000000"
                 "\nPopulation Variance: 3378830370668544.000000"
                 "\nSample Stdandrd Deviation: 62141136.000000"
                 "\nPopulation Standard Deviation: 58127708.000000",
             "", 0},
        // Subnormals kept: -1e-40 added to the sum's +0 gives -1e-40, and
        // the mean prints with its sign.  Read as zero, as the start-up code
        // of -Ofast and -ffast-math makes SSE do, it adds -0 to +0, and the
        // mean is +0.
        Case{"SubnormalsKeepTheirSign", "2\n-1e-40\n-1e-40\n",
             Prompts(2) +
                 "\nTotal Numbers: 2"
                 "\nMean: -0.000000"
                 "\nMedian: -0.000000"
                 "\nMode: 0 "
                 "\nRange: 0 - 0"
                 "\nSample Variance: 0.000000"
                 "\nPopulation Variance: 0.000000"
                 "\nSample Stdandrd Deviation: 0.000000"
                 "\nPopulation Standard Deviation: 0.000000",
             "", 0},

        // The longest answer there may be: 256 characters.
        Case{"LongestValue", "2\n1." + std::string(254, '0') + "\n3\n",
             Prompts(2) +
                 "\nTotal Numbers: 2"
                 "\nMean: 2.000000"
                 "\nMedian: 2.000000"
                 "\nMode: 1 3 "
                 "\nRange: 1 - 3"
                 "\nSample Variance: 2.000000"
                 "\nPopulation Variance: 1.000000"
                 "\nSample Stdandrd Deviation: 1.414214"
                 "\nPopulation Standard Deviation: 1.000000",
             "", 0},

        Case{"CountTooSmall", "1\n5\n", Prompts(0),
             "stats: line 1: the count '1' " + kTooFew, 1},
        Case{"CountNegative", "-3\n", Prompts(0),
             "stats: line 1: the count '-3' " + kTooFew, 1},
        Case{"CountTooLarge", "101\n", Prompts(0), "stats: line 1: the count '101' " + kTooMany, 1},
        Case{"CountWouldWrap", "65538\n1\n2\n", Prompts(0),
             "stats: line 1: the count '65538' " + kTooMany, 1},
        Case{"CountWithPoint", "5.0\n", Prompts(0), "stats: line 1: the count '5.0' " + kNotWhole, 1},
        Case{"CountWithLetter", "\n\n5x\n", Prompts(0), "stats: line 3: the count '5x' " + kNotWhole, 1},
        Case{"CountInHex", "0x5\n", Prompts(0), "stats: line 1: the count '0x5' " + kNotWhole, 1},
        Case{"ValueWithComma", "3\n1\n1,5\n2\n", Prompts(2),
             "stats: line 3: '1,5' is not a number such as 2.5, -3 or 1e6; the decimal point is '.'\n", 1},
        // The comma as the answer's last byte, where a search may stop short.
        Case{"ValueWithCommaLast", "2\n5,\n", Prompts(1),
             "stats: line 2: '5,' is not a number such as 2.5, -3 or 1e6; the decimal point is '.'\n", 1},
        // Commas between thousands, and one that might be either.
        Case{"ValueWithCommas", "2\n1,234,567\n", Prompts(1),
             "stats: line 2: '1,234,567' is not a number such as 2.5, -3 or 1e6; no thousands separators\n", 1},
        Case{"ValueWithThousandsOrPoint", "2\n1,000\n", Prompts(1),
             "stats: line 2: '1,000' is not a number such as 2.5, -3 or 1e6; no thousands separators, and the "
             "decimal point is '.'\n",
             1},
        // Neither: commas that a point would not mend, nor thousands.
        Case{"ValueWithStrayCommas", "2\n1,5,0\n", Prompts(1), "stats: line 2: '1,5,0' " + kNotNumber, 1},
        Case{"ValueTwoPoints", "3 1 1.2.3 2", Prompts(2), "stats: line 1: '1.2.3' " + kNotNumber, 1},
        Case{"ValueTwoSigns", "2\n--1\n", Prompts(1), "stats: line 2: '--1' " + kNotNumber, 1},
        Case{"ValueTrailingLetters", "2\n12abc\n", Prompts(1), "stats: line 2: '12abc' " + kNotNumber, 1},
        Case{"ValueNaN", "2\n1\nnan\n", Prompts(2), "stats: line 3: 'nan' " + kNotNumber, 1},
        Case{"ValueInfinity", "2\n-inf\n", Prompts(1), "stats: line 2: '-inf' " + kNotNumber, 1},
        Case{"ValueTooLarge", "2\n1e10\n", Prompts(1), "stats: line 2: '1e10' " + kOutOfRange, 1},
        Case{"ValueTooNegative", "2\n5\n-2e9\n", Prompts(2), "stats: line 3: '-2e9' " + kOutOfRange, 1},
        Case{"ValueBeyondFloat", "2\n1e39\n", Prompts(1), "stats: line 2: '1e39' " + kOutOfRange, 1},
        Case{"ControlsEscaped", "2\n\x1b[31m\x7f\x01\n", Prompts(1),
             "stats: line 2: '" + kControls + "' " + kNotNumber, 1},
        Case{"ByteOrderMarkLaterRefused", "2\n\xef\xbb\xbf" "1\n", Prompts(1), kByteOrderMarkLater, 1},
        // UTF-16 without its byte-order mark, as iconv -t UTF-16LE writes it.
        Case{"Utf16LittleEndianWithoutItsMark", std::string("5\0\n\0" "1\0\n\0", 8), Prompts(0),
             "stats: line 1: the input looks like UTF-16 without its byte-order mark ('5" + kNul + "'); stats reads "
             "UTF-16 only after the mark\n",
             1},
        Case{"Utf16BigEndianWithoutItsMark", std::string("\0" "1\0" "2\0\n", 6), Prompts(0),
             "stats: line 1: the input looks like UTF-16 without its byte-order mark ('" + kNul + "1" + kNul + "2" + kNul + "'); "
             "stats reads UTF-16 only after the mark\n",
             1},
        // Only the input's very first answer is taken for UTF-16 text.
        Case{"Utf16LookAlikeOnTheSecondLine", std::string("\n5\0\n", 4), Prompts(0),
             "stats: line 2: the count '5" + kNul + "' " + kNotWhole, 1},
        Case{"NulInsideAnswer", std::string("2\n1\0002\n", 6), Prompts(1), "stats: line 2: '1" + kNul + "2' " + kNotNumber, 1},
        Case{"QuoteOfFortyWhole", "2\n" + std::string(40, 'b') + "\n", Prompts(1),
             "stats: line 2: '" + std::string(40, 'b') + "' " + kNotNumber, 1},
        Case{"QuoteOfFortyOneCut", "2\n" + std::string(41, 'b') + "\n", Prompts(1),
             "stats: line 2: '" + std::string(40, 'b') + "...' " + kNotNumber, 1},
        Case{"QuoteCutAtForty", "2\n" + std::string(45, 'a') + "\n", Prompts(1),
             "stats: line 2: '" + std::string(40, 'a') + "...' " + kNotNumber, 1},
        Case{"ValueOneTooLong", "2\n1." + std::string(255, '0') + "\n", Prompts(1),
             "stats: line 2: '1." + std::string(38, '0') + "...' is too long; an answer has at most 256 bytes\n", 1},
        Case{"AnswerTooLong", std::string(300, '9') + "\n", Prompts(0),
             "stats: line 1: the count '" + std::string(40, '9') + "...' is too long; an answer has at most 256 bytes\n", 1},

        Case{"EmptyInput", "", Prompts(0), "stats: input ended before the count of numbers\n", 1},
        Case{"OnlyBlankLines", "  \n\t\n", Prompts(0), "stats: input ended before the count of numbers\n", 1},
        Case{"EndBeforeFirstValue", "3", Prompts(1), "stats: input ended after 0 of 3 numbers\n", 1},
        Case{"EndBeforeLastValue", "3\n1\n2\n", Prompts(3), "stats: input ended after 2 of 3 numbers\n", 1}
    };
    return cases;
}
