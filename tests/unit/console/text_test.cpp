// Decoding, showing and naming characters, case by case.
#include "text.h"

#include <gtest/gtest.h>

#include <string>

namespace {


// Pins how characters are decoded, encoded, classed and shown, mostly by the last value inside a
// range and the first outside it. Bytes become a Decoded, which holds a character or kNoCharacter
// and the bytes it took; Show takes a Decoded and writes the character itself or an escape,
// depending on the screen's coding, on whether the character is a control, invisible or combining,
// and on what stands before it. The tests build the Decoded for Show by hand, so a fault in
// decoding does not spread to them. The last tests cover look-alikes of number characters and the
// coding chosen from a locale's name.
TEST(DecodeCharacter, TakesValidUtf8Only)
{
    const struct {
        // C3 A9 gives 3 * 64 + 0x29 = 0xE9. An overlong form would spell a smaller number in more
        // bytes than it needs: C0 AF would be 0x2F, the slash, which has a byte of its own.
        std::string bytes;
        // kNoCharacter is not 0, since a NUL byte is a valid character with the value 0.
        char32_t character;
        // One for whatever is not valid, however many bytes looked right, so that a caller moving
        // on by this length skips nothing readable: after E2 88 "3" fails at E2, the "3" can still
        // be read as itself.
        std::size_t length;
    } cases[] = {
        {"A", U'A', 1},
        {std::string(1, '\0'), 0, 1},
        {"\xc2\x80", 0x80, 2},
        {"\xc3\xa9!", 0xe9, 2},
        {"\xdf\xbf", 0x7ff, 2},
        {"\xe0\xa0\x80", 0x800, 3},
        {"\xe2\x88\x92", 0x2212, 3},
        {"\xef\xbf\xbf", 0xffff, 3},
        {"\xf0\x90\x80\x80", 0x10000, 4},
        {"\xf4\x8f\xbf\xbf", 0x10ffff, 4},
        // Overlong forms.
        {"\xc0\xaf", kNoCharacter, 1},
        {"\xc1\xbf", kNoCharacter, 1},
        {"\xe0\x9f\xbf", kNoCharacter, 1},
        {"\xf0\x8f\xbf\xbf", kNoCharacter, 1},
        // Surrogates, and beyond U+10FFFF.
        {"\xed\xa0\x80", kNoCharacter, 1},
        {"\xed\xbf\xbf", kNoCharacter, 1},
        {"\xed\x9f\xbf", 0xd7ff, 3},
        {"\xf4\x90\x80\x80", kNoCharacter, 1},
        {"\xf8\x88\x80\x80\x80", kNoCharacter, 1},
        {"\xff", kNoCharacter, 1},
        // A lone continuation byte, a character cut short or broken off.
        {"\x80", kNoCharacter, 1},
        {"\xbf\x80", kNoCharacter, 1},
        {"\xe2\x88", kNoCharacter, 1},
        {"\xe2\x88" "3", kNoCharacter, 1},
        {"\xf0\x9f\x98", kNoCharacter, 1},
    };
    for (const auto &c : cases) {
        const Decoded decoded = DecodeCharacter(c.bytes.data(), c.bytes.size(), Coding::Utf8);
        // PrintToString writes unprintable bytes as escapes, which keeps a failure readable when
        // the bytes are not valid UTF-8.
        EXPECT_EQ(decoded.character, c.character) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.bytes, c.length) << testing::PrintToString(c.bytes);
    }
}

// The two bytes of one UTF-8 character are not joined here: each is a byte without a character.
// 0x7F is the last byte that has one.
TEST(DecodeCharacter, ByteByByteElsewhere)
{
    const char e_acute[] = "\xc3\xa9";
    EXPECT_EQ(DecodeCharacter(e_acute, 2, Coding::Ascii).character, kNoCharacter);
    EXPECT_EQ(DecodeCharacter(e_acute, 2, Coding::Ascii).bytes, 1u);
    EXPECT_EQ(DecodeCharacter("~", 1, Coding::Ascii).character, U'~');
    EXPECT_EQ(DecodeCharacter("\x7f", 1, Coding::Ascii).character, 0x7fu);
    EXPECT_EQ(DecodeCharacter("\x80", 1, Coding::Ascii).character, kNoCharacter);
}

// Byte by byte, against the UTF-8 that Python 3 writes for each code point
// (chr(c).encode()), at the edges of each length.
TEST(EncodeUtf8, TakesTheFewestBytes)
{
    // The length changes where the bits run out: two bytes carry 11 bits, up to 0x7FF, so 0x800
    // needs three; three carry 16, so 0x10000 needs four.
    const struct {
        char32_t character;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')}, {0x7f, "\x7f"},         {0x80, "\xc2\x80"},
        {0xe9, "\xc3\xa9"},           {0x7ff, "\xdf\xbf"},    {0x800, "\xe0\xa0\x80"},
        {0xffff, "\xef\xbf\xbf"},     {0x10000, "\xf0\x90\x80\x80"}, {0x10ffff, "\xf4\x8f\xbf\xbf"},
    };
    for (const auto &c : cases) {
        // Four bytes are enough for 0x10FFFF, the highest code point. The string is built from the
        // returned length, as U+0000 is itself a zero byte.
        char out[4];
        const std::size_t length = EncodeUtf8(c.character, out);
        EXPECT_EQ(std::string(out, length), c.bytes) << std::hex << c.character;
    }
}

// Each pair's character as Python 3 decodes its two units
// (bytes.decode("utf-16-be")), at the edges of both halves' ranges.
TEST(PairSurrogates, PairsAFirstHalfWithASecond)
{
    // Each half carries ten bits above 0x10000: D83D and DE00 give 0x3D * 0x400 + 0x200 + 0x10000
    // = 0x1F600.
    const struct {
        char32_t first;
        char32_t second;
        char32_t character;
    } cases[] = {
        {0xd83d, 0xde00, 0x1f600},
        {0xd800, 0xdc00, 0x10000},
        {0xd800, 0xdfff, 0x103ff},
        {0xdbff, 0xdc00, 0x10fc00},
        {0xdbff, 0xdfff, 0x10ffff},
        // Not a first half, then a first half where the second belongs.
        {0xd7ff, 0xdc00, kNoCharacter},
        {0xdc00, 0xdc00, kNoCharacter},
        {0xdfff, 0xdfff, kNoCharacter},
        {0xd800, 0xdbff, kNoCharacter},
        {0xd800, 0xd800, kNoCharacter},
        {0xd800, 0xe000, kNoCharacter},
        {0xd800, U'5', kNoCharacter},
        {U'5', 0xdc00, kNoCharacter},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PairSurrogates(c.first, c.second), c.character) << std::hex << c.first << ' ' << c.second;
    // Either half counts as a surrogate, from D800 to DFFF; IsFirstSurrogate below stops at DBFF.
    for (const char32_t unit : {0xd800u, 0xdbffu, 0xdc00u, 0xdfffu})
        EXPECT_TRUE(IsSurrogate(unit)) << std::hex << unit;
    for (const char32_t unit : {0xd7ffu, 0xe000u, 0x10000u})
        EXPECT_FALSE(IsSurrogate(unit)) << std::hex << unit;
    EXPECT_TRUE(IsFirstSurrogate(0xd800));
    EXPECT_TRUE(IsFirstSurrogate(0xdbff));
    EXPECT_FALSE(IsFirstSurrogate(0xdc00));
    EXPECT_FALSE(IsFirstSurrogate(0xd7ff));
}

TEST(AlwaysEscaped, ControlsFormatsSeparatorsAndSurrogates)
{
    // Shown as they are, some of these would act on the terminal instead of being seen: 0x1B
    // begins control sequences and 0x202E turns the direction of the text after it.
    const char32_t escaped[] = {0x00,   0x1b,   0x1f,   0x7f,   0x80,    0x9b,    0x9f,    0xad,   0x061c,
                                0x200b, 0x200e, 0x200f, 0x2028, 0x2029,  0x202a,  0x202e,  0x2060, 0x2066,
                                0x2069, 0x206a, 0x206f, 0xd800, 0xdfff, 0xfeff, 0x110bd, 0xe0001, 0xe007f, 0x0605, 0x13438};
    for (const char32_t c : escaped)
        EXPECT_TRUE(AlwaysEscaped(c)) << std::hex << c;
    // Several are direct neighbours of the values above, such as 0x0606 after 0x0605, 0x202F after
    // 0x202E and 0x2070 after 0x206F, so a range one too wide fails here.
    const char32_t shown[] = {0x20,   0x7e,   0xa0,   0xa1,  0xe9,   0x0606, 0x200a, 0x2010,  0x202f,
                              0x2070, 0x2212, 0xd7ff, 0xe000, 0xff11, 0xfffd, 0x10000, 0x1f600, 0xe0080, 0x10ffff};
    for (const char32_t c : shown)
        EXPECT_FALSE(AlwaysEscaped(c)) << std::hex << c;
}

// Code points worked out from Unicode 14.0's DerivedCoreProperties.txt and
// UnicodeData.txt, at the edges of their ranges.
TEST(Invisible, DefaultIgnorableCodePoints)
{
    const char32_t invisible[] = {0x00ad, 0x034f, 0x061c, 0x115f, 0x1160, 0x17b4, 0x17b5, 0x180b, 0x180f,
                                  0x200b, 0x200f, 0x202a, 0x202e, 0x2060, 0x2065, 0x206f, 0x3164, 0xfe00,
                                  0xfe0f, 0xfeff, 0xffa0, 0xfff0, 0xfff8, 0x1bca0, 0x1bca3, 0x1d173, 0x1d17a,
                                  0xe0000, 0xe0fff};
    for (const char32_t c : invisible)
        EXPECT_TRUE(Invisible(c)) << std::hex << c;
    // 0x00 and 0x2029 are not invisible in this sense although AlwaysEscaped holds for both, so
    // this function alone does not decide what is escaped.
    const char32_t visible[] = {0x00, 0x20, 0xac, 0xae, 0x034e, 0x0350, 0x115e, 0x1161, 0x180a, 0x1810,
                                0x200a, 0x2010, 0x2029, 0x202f, 0x205f, 0x2070, 0x3163, 0x3165, 0xfdff,
                                0xfe10, 0xfff9, 0xfffd, 0x1d172, 0x1d17b, 0xdffff, 0xe1000, 0x10ffff};
    for (const char32_t c : visible)
        EXPECT_FALSE(Invisible(c)) << std::hex << c;
}

TEST(Combining, NonspacingAndEnclosingMarks)
{
    const char32_t marks[] = {0x0300, 0x036f, 0x0483, 0x0489, 0x0591, 0x064b, 0x0670, 0x093c, 0x20d0,
                              0x20dd, 0x20e0, 0x20f0, 0x302a, 0xa670, 0xfe20, 0xfe2f, 0x101fd, 0x1e94a,
                              0xe0100, 0xe01ef};
    for (const char32_t c : marks)
        EXPECT_TRUE(Combining(c)) << std::hex << c;
    // Spacing marks (Mc, U+0903, U+093B) stand on their own.
    const char32_t others[] = {0x02ff, 0x0370, 0x0482, 0x048a, 0x0903, 0x093b, 0x20f1, 0x3098, 0xe00ff,
                               0xe01f0, U'a', 0x0669};
    // 0x0669 is a digit lying between the marks 0x064B and 0x0670, so that stretch cannot be taken
    // as a single range.
    for (const char32_t c : others)
        EXPECT_FALSE(Combining(c)) << std::hex << c;
}

TEST(Show, WritesWhatTheScreenShowsAndEscapesTheRest)
{
    const struct {
        char32_t character;
        // Matters only where there is no character: it is then written as \x and two digits, or as
        // it is under ShownBytes. For 0x041A under ShownBytes the byte 0xD0 is ignored and the
        // code point escaped.
        unsigned char byte;
        Coding shown;
        std::string written;
    } cases[] = {
        {U'5', '5', Coding::Ascii, "5"},
        {0xe9, 0xc3, Coding::Utf8, "\xc3\xa9"},
        {0xe9, 0xc3, Coding::Ascii, "\\u00e9"},
        {0x2212, 0xe2, Coding::Utf8, "\xe2\x88\x92"},
        {0x1f600, 0xf0, Coding::Utf8, "\xf0\x9f\x98\x80"},
        {0x1f600, 0xf0, Coding::Ascii, "\\U0001f600"},
        {0x10ffff, 0xf4, Coding::Ascii, "\\U0010ffff"},
        {0xffff, 0xef, Coding::Ascii, "\\uffff"},
        {0x10000, 0xf0, Coding::Ascii, "\\U00010000"},
        // Escaped even where the screen has them.
        {0x1b, 0x1b, Coding::Utf8, "\\u001b"},
        {0x00, 0x00, Coding::Utf8, "\\u0000"},
        {0x7f, 0x7f, Coding::Utf8, "\\u007f"},
        {0x9b, 0xc2, Coding::Utf8, "\\u009b"},
        {0x202e, 0xe2, Coding::Utf8, "\\u202e"},
        {0x3164, 0xe3, Coding::Utf8, "\\u3164"},
        {0xfe0f, 0xef, Coding::Utf8, "\\ufe0f"},
        {0x0301, 0xcc, Coding::Utf8, "\\u0301"},
        {0xe0041, 0xf3, Coding::Utf8, "\\U000e0041"},
        {kNoCharacter, 0xe2, Coding::Utf8, "\\xe2"},
        {kNoCharacter, 0x80, Coding::Ascii, "\\x80"},
        // DOS: a byte of the code page as it is, a character from UTF-16
        // text escaped, since which byte shows it is not known.
        {kNoCharacter, 0x82, Coding::ShownBytes, "\x82"},
        {kNoCharacter, 0xff, Coding::ShownBytes, "\xff"},
        {0x041a, 0xd0, Coding::ShownBytes, "\\u041a"},
        {0x1b, 0x1b, Coding::ShownBytes, "\\u001b"},
    };
    for (const auto &c : cases) {
        char out[kLongestShown + 1];
        // Without the last argument nothing is taken to stand before the character, which is why
        // the row for 0x0301 expects an escape even on a UTF-8 screen.
        const std::size_t length = Show(Decoded{c.character, 1}, c.byte, c.shown, out);
        EXPECT_EQ(std::string(out, length), c.written) << std::hex << c.character;
        EXPECT_LE(length, kLongestShown);
    }
}

// A combining mark is shown after a character shown as itself, and
// escaped where it would stand on a quote or on an escape's last digit.
TEST(Show, CombiningMarkOnlyAfterACharacter)
{
    const Coding utf8 = Coding::Utf8;
    char out[kLongestShown + 1];
    // The last argument says that a character shown as itself stands just before, so the mark has
    // something to combine with.
    std::size_t length = Show(Decoded{0x0301, 2}, 0xcc, utf8, out, true);
    EXPECT_EQ(std::string(out, length), "\u0301");
    EXPECT_FALSE(IsEscape(out, length));
    // The same kind of mark with nothing to stand on: it is escaped, and IsEscape must report that
    // from the written bytes alone.
    length = Show(Decoded{0x20dd, 3}, 0xe2, utf8, out, false);
    EXPECT_EQ(std::string(out, length), "\\u20dd");
    EXPECT_TRUE(IsEscape(out, length));
    // Escaped after a character too where the screen has no such mark.
    length = Show(Decoded{0x0301, 2}, 0xcc, Coding::Ascii, out, true);
    EXPECT_EQ(std::string(out, length), "\\u0301");
    // Ignorable whatever stands before it.
    length = Show(Decoded{0x034f, 2}, 0xcd, utf8, out, true);
    EXPECT_EQ(std::string(out, length), "\\u034f");
    // A backslash shown as itself is no escape.
    length = Show(Decoded{U'\\', 1}, '\\', utf8, out, false);
    // The first byte does not settle it: a lone backslash is one byte long, while the shortest
    // escape, such as \xff, has four.
    EXPECT_FALSE(IsEscape(out, length));
    length = Show(Decoded{kNoCharacter, 1}, 0xff, utf8, out, true);
    EXPECT_TRUE(IsEscape(out, length));
}

TEST(InsteadOf, SaysWhatToTypeForALookAlike)
{
    const struct {
        char32_t character;
        // An empty string is an answer too: the character is to be left out, as with the no-break
        // space 0x00A0. Digits map by their distance from their zero, so 0x0664 - 0x0660 gives
        // "4", and the neighbours 0x065F and 0x066A give nullptr. The plain '-' is no look-alike
        // of itself.
        const char *instead;  // nullptr: no look-alike
    } cases[] = {
        {0x2212, "-"}, {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"},
        {0x2015, "-"}, {0xff0d, "-"}, {0xff0b, "+"}, {0xff0e, "."}, {0x066b, "."}, {0xff10, "0"},
        {0xff11, "1"}, {0xff15, "5"}, {0xff19, "9"}, {0x00a0, ""},  {0x2007, ""},  {0x2009, ""},
        {0x202f, ""},  {0x200b, ""},  {0x2060, ""},  {0xfeff, ""},  {0x200e, ""},  {0x200f, ""},  {0x2016, nullptr},
        {0x0660, "0"}, {0x0664, "4"}, {0x0669, "9"}, {0x06f0, "0"}, {0x06f4, "4"}, {0x06f9, "9"},
        {0x065f, nullptr}, {0x066a, nullptr}, {0x06ef, nullptr}, {0x06fa, nullptr}, {0x200d, nullptr},
        {0xff0c, nullptr}, {0xff0f, nullptr}, {0xff1a, nullptr}, {0xff0a, nullptr}, {0x00e9, nullptr},
        {0x066c, nullptr}, {U'-', nullptr},
    };
    for (const auto &c : cases) {
        const char *instead = InsteadOf(c.character);
        if (c.instead == nullptr)
            EXPECT_EQ(instead, nullptr) << std::hex << c.character;
        else
            EXPECT_STREQ(instead, c.instead) << std::hex << c.character;
    }
}

TEST(CodesetIsUtf8, ReadsTheCodesetOfTheLocaleName)
{
    // The codeset is what stands between the point and any '@', so "de_DE.Utf8@euro" counts and
    // "en_US@UTF-8" does not. A name without a point can be the codeset itself, as "utf8" is. Case
    // and the hyphen make no difference, but the whole codeset must match: "UTF-8x" and "utf"
    // fail.
    const struct {
        const char *locale;
        bool utf8;
    } cases[] = {
        {"C.UTF-8", true},         {"C.utf8", true},         {"en_US.UTF-8", true},
        {"en_US.utf-8", true},     {"de_DE.Utf8@euro", true}, {"sr_RS.UTF-8@latin", true},
        {"UTF-8", true},           {"utf8", true},
        {"C", false},              {"POSIX", false},         {"", false},
        {"en_US", false},          {"en_US.ISO-8859-1", false}, {"en_US.UTF-16", false},
        {"en_US.UTF-8x", false},   {"en_US.utf", false},     {"ja_JP.eucJP", false},
        {"en_US@UTF-8", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodesetIsUtf8(c.locale), c.utf8) << c.locale;
}

// Under C or POSIX, or none set, what is typed is read as UTF-8 where it is
// valid and shown in ASCII; under an 8-bit codeset it is not read.
TEST(CodingOfLocale, ReadsUtf8UnderThePortableLocale)
{
    // Only the exact names "C" and "POSIX" are the portable locale: "Cx" and "C.ISO-8859-1" are
    // read as ASCII, and "C.UTF-8" also shows UTF-8.
    const struct {
        const char *locale;
        Coding typed;
        Coding shown;
    } cases[] = {
        {"C.UTF-8", Coding::Utf8, Coding::Utf8},
        {"en_US.utf8", Coding::Utf8, Coding::Utf8},
        {nullptr, Coding::Utf8, Coding::Ascii},
        {"C", Coding::Utf8, Coding::Ascii},
        {"POSIX", Coding::Utf8, Coding::Ascii},
        {"en_US.ISO-8859-1", Coding::Ascii, Coding::Ascii},
        {"de_DE@euro", Coding::Ascii, Coding::Ascii},
        {"en_US", Coding::Ascii, Coding::Ascii},
        {"C.ISO-8859-1", Coding::Ascii, Coding::Ascii},
        {"Cx", Coding::Ascii, Coding::Ascii},
        {"POSIX.UTF-16", Coding::Ascii, Coding::Ascii},
    };
    for (const auto &c : cases) {
        const TextCoding coding = CodingOfLocale(c.locale);
        // A null pointer must not be streamed as a C string, so the row without a locale gets a
        // name for its failure message.
        const char *name = c.locale != nullptr ? c.locale : "(none)";
        EXPECT_EQ(coding.typed, c.typed) << name;
        EXPECT_EQ(coding.shown, c.shown) << name;
        EXPECT_FALSE(coding.ctrl_z_ends) << name;
    }
}

}  // namespace
