#include "text.h"

#include <cstdio>
#include <cstring>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// General categories Cc, Cf, Zl, Zp and Cs, from Unicode 14.0's
// UnicodeData.txt: every code point in them, in order.
constexpr Range kAlwaysEscaped[] = {
    {0x0000, 0x001f},   {0x007f, 0x009f},   {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},
    {0x06dd, 0x06dd},   {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},
    {0x200b, 0x200f},   {0x2028, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},   {0xd800, 0xdfff},
    {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd}, {0x13430, 0x13438},
    {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
};

// On DOS no character beyond ASCII is shown as itself (ShownBytes), so
// whether one would be escaped where it is shown is never asked there;
// STATS.COM goes without these tables.
#ifndef STATS_ESCAPES_ALL_BEYOND_ASCII

// Default_Ignorable_Code_Point at Unicode 14.0, as Perl 5.36 gives it
// (each range's first code point and the one past its last):
//   perl -MUnicode::UCD=prop_invlist -e 'print join(" ", prop_invlist("Default_Ignorable_Code_Point"))'
constexpr Range kInvisible[] = {
    {0x00ad, 0x00ad},   {0x034f, 0x034f},   {0x061c, 0x061c},   {0x115f, 0x1160},   {0x17b4, 0x17b5},
    {0x180b, 0x180f},   {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x206f},   {0x3164, 0x3164},
    {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},   {0xffa0, 0xffa0},   {0xfff0, 0xfff8},   {0x1bca0, 0x1bca3},
    {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
};

// General categories Mn and Me at Unicode 14.0, as Python 3.11 gives them
// (every such code point, merged here into ranges):
//   python3 -c 'import unicodedata as u; print(*(c for c in range(0x110000) if u.category(chr(c)) in ("Mn", "Me")))'
constexpr Range kCombining[] = {
    {0x0300, 0x036f},   {0x0483, 0x0489},   {0x0591, 0x05bd},   {0x05bf, 0x05bf},   {0x05c1, 0x05c2},
    {0x05c4, 0x05c5},   {0x05c7, 0x05c7},   {0x0610, 0x061a},   {0x064b, 0x065f},   {0x0670, 0x0670},
    {0x06d6, 0x06dc},   {0x06df, 0x06e4},   {0x06e7, 0x06e8},   {0x06ea, 0x06ed},   {0x0711, 0x0711},
    {0x0730, 0x074a},   {0x07a6, 0x07b0},   {0x07eb, 0x07f3},   {0x07fd, 0x07fd},   {0x0816, 0x0819},
    {0x081b, 0x0823},   {0x0825, 0x0827},   {0x0829, 0x082d},   {0x0859, 0x085b},   {0x0898, 0x089f},
    {0x08ca, 0x08e1},   {0x08e3, 0x0902},   {0x093a, 0x093a},   {0x093c, 0x093c},   {0x0941, 0x0948},
    {0x094d, 0x094d},   {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0981},   {0x09bc, 0x09bc},
    {0x09c1, 0x09c4},   {0x09cd, 0x09cd},   {0x09e2, 0x09e3},   {0x09fe, 0x09fe},   {0x0a01, 0x0a02},
    {0x0a3c, 0x0a3c},   {0x0a41, 0x0a42},   {0x0a47, 0x0a48},   {0x0a4b, 0x0a4d},   {0x0a51, 0x0a51},
    {0x0a70, 0x0a71},   {0x0a75, 0x0a75},   {0x0a81, 0x0a82},   {0x0abc, 0x0abc},   {0x0ac1, 0x0ac5},
    {0x0ac7, 0x0ac8},   {0x0acd, 0x0acd},   {0x0ae2, 0x0ae3},   {0x0afa, 0x0aff},   {0x0b01, 0x0b01},
    {0x0b3c, 0x0b3c},   {0x0b3f, 0x0b3f},   {0x0b41, 0x0b44},   {0x0b4d, 0x0b4d},   {0x0b55, 0x0b56},
    {0x0b62, 0x0b63},   {0x0b82, 0x0b82},   {0x0bc0, 0x0bc0},   {0x0bcd, 0x0bcd},   {0x0c00, 0x0c00},
    {0x0c04, 0x0c04},   {0x0c3c, 0x0c3c},   {0x0c3e, 0x0c40},   {0x0c46, 0x0c48},   {0x0c4a, 0x0c4d},
    {0x0c55, 0x0c56},   {0x0c62, 0x0c63},   {0x0c81, 0x0c81},   {0x0cbc, 0x0cbc},   {0x0cbf, 0x0cbf},
    {0x0cc6, 0x0cc6},   {0x0ccc, 0x0ccd},   {0x0ce2, 0x0ce3},   {0x0d00, 0x0d01},   {0x0d3b, 0x0d3c},
    {0x0d41, 0x0d44},   {0x0d4d, 0x0d4d},   {0x0d62, 0x0d63},   {0x0d81, 0x0d81},   {0x0dca, 0x0dca},
    {0x0dd2, 0x0dd4},   {0x0dd6, 0x0dd6},   {0x0e31, 0x0e31},   {0x0e34, 0x0e3a},   {0x0e47, 0x0e4e},
    {0x0eb1, 0x0eb1},   {0x0eb4, 0x0ebc},   {0x0ec8, 0x0ecd},   {0x0f18, 0x0f19},   {0x0f35, 0x0f35},
    {0x0f37, 0x0f37},   {0x0f39, 0x0f39},   {0x0f71, 0x0f7e},   {0x0f80, 0x0f84},   {0x0f86, 0x0f87},
    {0x0f8d, 0x0f97},   {0x0f99, 0x0fbc},   {0x0fc6, 0x0fc6},   {0x102d, 0x1030},   {0x1032, 0x1037},
    {0x1039, 0x103a},   {0x103d, 0x103e},   {0x1058, 0x1059},   {0x105e, 0x1060},   {0x1071, 0x1074},
    {0x1082, 0x1082},   {0x1085, 0x1086},   {0x108d, 0x108d},   {0x109d, 0x109d},   {0x135d, 0x135f},
    {0x1712, 0x1714},   {0x1732, 0x1733},   {0x1752, 0x1753},   {0x1772, 0x1773},   {0x17b4, 0x17b5},
    {0x17b7, 0x17bd},   {0x17c6, 0x17c6},   {0x17c9, 0x17d3},   {0x17dd, 0x17dd},   {0x180b, 0x180d},
    {0x180f, 0x180f},   {0x1885, 0x1886},   {0x18a9, 0x18a9},   {0x1920, 0x1922},   {0x1927, 0x1928},
    {0x1932, 0x1932},   {0x1939, 0x193b},   {0x1a17, 0x1a18},   {0x1a1b, 0x1a1b},   {0x1a56, 0x1a56},
    {0x1a58, 0x1a5e},   {0x1a60, 0x1a60},   {0x1a62, 0x1a62},   {0x1a65, 0x1a6c},   {0x1a73, 0x1a7c},
    {0x1a7f, 0x1a7f},   {0x1ab0, 0x1ace},   {0x1b00, 0x1b03},   {0x1b34, 0x1b34},   {0x1b36, 0x1b3a},
    {0x1b3c, 0x1b3c},   {0x1b42, 0x1b42},   {0x1b6b, 0x1b73},   {0x1b80, 0x1b81},   {0x1ba2, 0x1ba5},
    {0x1ba8, 0x1ba9},   {0x1bab, 0x1bad},   {0x1be6, 0x1be6},   {0x1be8, 0x1be9},   {0x1bed, 0x1bed},
    {0x1bef, 0x1bf1},   {0x1c2c, 0x1c33},   {0x1c36, 0x1c37},   {0x1cd0, 0x1cd2},   {0x1cd4, 0x1ce0},
    {0x1ce2, 0x1ce8},   {0x1ced, 0x1ced},   {0x1cf4, 0x1cf4},   {0x1cf8, 0x1cf9},   {0x1dc0, 0x1dff},
    {0x20d0, 0x20f0},   {0x2cef, 0x2cf1},   {0x2d7f, 0x2d7f},   {0x2de0, 0x2dff},   {0x302a, 0x302d},
    {0x3099, 0x309a},   {0xa66f, 0xa672},   {0xa674, 0xa67d},   {0xa69e, 0xa69f},   {0xa6f0, 0xa6f1},
    {0xa802, 0xa802},   {0xa806, 0xa806},   {0xa80b, 0xa80b},   {0xa825, 0xa826},   {0xa82c, 0xa82c},
    {0xa8c4, 0xa8c5},   {0xa8e0, 0xa8f1},   {0xa8ff, 0xa8ff},   {0xa926, 0xa92d},   {0xa947, 0xa951},
    {0xa980, 0xa982},   {0xa9b3, 0xa9b3},   {0xa9b6, 0xa9b9},   {0xa9bc, 0xa9bd},   {0xa9e5, 0xa9e5},
    {0xaa29, 0xaa2e},   {0xaa31, 0xaa32},   {0xaa35, 0xaa36},   {0xaa43, 0xaa43},   {0xaa4c, 0xaa4c},
    {0xaa7c, 0xaa7c},   {0xaab0, 0xaab0},   {0xaab2, 0xaab4},   {0xaab7, 0xaab8},   {0xaabe, 0xaabf},
    {0xaac1, 0xaac1},   {0xaaec, 0xaaed},   {0xaaf6, 0xaaf6},   {0xabe5, 0xabe5},   {0xabe8, 0xabe8},
    {0xabed, 0xabed},   {0xfb1e, 0xfb1e},   {0xfe00, 0xfe0f},   {0xfe20, 0xfe2f},   {0x101fd, 0x101fd},
    {0x102e0, 0x102e0}, {0x10376, 0x1037a}, {0x10a01, 0x10a03}, {0x10a05, 0x10a06}, {0x10a0c, 0x10a0f},
    {0x10a38, 0x10a3a}, {0x10a3f, 0x10a3f}, {0x10ae5, 0x10ae6}, {0x10d24, 0x10d27}, {0x10eab, 0x10eac},
    {0x10f46, 0x10f50}, {0x10f82, 0x10f85}, {0x11001, 0x11001}, {0x11038, 0x11046}, {0x11070, 0x11070},
    {0x11073, 0x11074}, {0x1107f, 0x11081}, {0x110b3, 0x110b6}, {0x110b9, 0x110ba}, {0x110c2, 0x110c2},
    {0x11100, 0x11102}, {0x11127, 0x1112b}, {0x1112d, 0x11134}, {0x11173, 0x11173}, {0x11180, 0x11181},
    {0x111b6, 0x111be}, {0x111c9, 0x111cc}, {0x111cf, 0x111cf}, {0x1122f, 0x11231}, {0x11234, 0x11234},
    {0x11236, 0x11237}, {0x1123e, 0x1123e}, {0x112df, 0x112df}, {0x112e3, 0x112ea}, {0x11300, 0x11301},
    {0x1133b, 0x1133c}, {0x11340, 0x11340}, {0x11366, 0x1136c}, {0x11370, 0x11374}, {0x11438, 0x1143f},
    {0x11442, 0x11444}, {0x11446, 0x11446}, {0x1145e, 0x1145e}, {0x114b3, 0x114b8}, {0x114ba, 0x114ba},
    {0x114bf, 0x114c0}, {0x114c2, 0x114c3}, {0x115b2, 0x115b5}, {0x115bc, 0x115bd}, {0x115bf, 0x115c0},
    {0x115dc, 0x115dd}, {0x11633, 0x1163a}, {0x1163d, 0x1163d}, {0x1163f, 0x11640}, {0x116ab, 0x116ab},
    {0x116ad, 0x116ad}, {0x116b0, 0x116b5}, {0x116b7, 0x116b7}, {0x1171d, 0x1171f}, {0x11722, 0x11725},
    {0x11727, 0x1172b}, {0x1182f, 0x11837}, {0x11839, 0x1183a}, {0x1193b, 0x1193c}, {0x1193e, 0x1193e},
    {0x11943, 0x11943}, {0x119d4, 0x119d7}, {0x119da, 0x119db}, {0x119e0, 0x119e0}, {0x11a01, 0x11a0a},
    {0x11a33, 0x11a38}, {0x11a3b, 0x11a3e}, {0x11a47, 0x11a47}, {0x11a51, 0x11a56}, {0x11a59, 0x11a5b},
    {0x11a8a, 0x11a96}, {0x11a98, 0x11a99}, {0x11c30, 0x11c36}, {0x11c38, 0x11c3d}, {0x11c3f, 0x11c3f},
    {0x11c92, 0x11ca7}, {0x11caa, 0x11cb0}, {0x11cb2, 0x11cb3}, {0x11cb5, 0x11cb6}, {0x11d31, 0x11d36},
    {0x11d3a, 0x11d3a}, {0x11d3c, 0x11d3d}, {0x11d3f, 0x11d45}, {0x11d47, 0x11d47}, {0x11d90, 0x11d91},
    {0x11d95, 0x11d95}, {0x11d97, 0x11d97}, {0x11ef3, 0x11ef4}, {0x16af0, 0x16af4}, {0x16b30, 0x16b36},
    {0x16f4f, 0x16f4f}, {0x16f8f, 0x16f92}, {0x16fe4, 0x16fe4}, {0x1bc9d, 0x1bc9e}, {0x1cf00, 0x1cf2d},
    {0x1cf30, 0x1cf46}, {0x1d167, 0x1d169}, {0x1d17b, 0x1d182}, {0x1d185, 0x1d18b}, {0x1d1aa, 0x1d1ad},
    {0x1d242, 0x1d244}, {0x1da00, 0x1da36}, {0x1da3b, 0x1da6c}, {0x1da75, 0x1da75}, {0x1da84, 0x1da84},
    {0x1da9b, 0x1da9f}, {0x1daa1, 0x1daaf}, {0x1e000, 0x1e006}, {0x1e008, 0x1e018}, {0x1e01b, 0x1e021},
    {0x1e023, 0x1e024}, {0x1e026, 0x1e02a}, {0x1e130, 0x1e136}, {0x1e2ae, 0x1e2ae}, {0x1e2ec, 0x1e2ef},
    {0x1e8d0, 0x1e8d6}, {0x1e944, 0x1e94a}, {0xe0100, 0xe01ef},
};

#endif

bool InRanges(char32_t character, const Range *ranges, std::size_t count)
{
    for (std::size_t at = 0; at < count; ++at) {
        if (character < ranges[at].first)
            return false;
        if (character <= ranges[at].last)
            return true;
    }
    return false;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

Decoded DecodeUtf8(const unsigned char *text, std::size_t length)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return {lead, 1};
    // The continuation bytes a lead byte calls for, and the least code
    // point of that length: below it the form is overlong.
    std::size_t more = 0;
    char32_t least = 0;
    char32_t character = 0;
    if (lead >= 0xc0 && lead < 0xe0) {
        more = 1;
        least = 0x80;
        character = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead < 0xf0) {
        more = 2;
        least = 0x800;
        character = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead < 0xf8) {
        more = 3;
        least = 0x10000;
        character = lead & 0x07u;
    } else {
        return {kNoCharacter, 1};
    }
    if (length <= more)
        return {kNoCharacter, 1};
    for (std::size_t at = 1; at <= more; ++at) {
        if (!IsContinuation(text[at]))
            return {kNoCharacter, 1};
        character = character << 6 | (text[at] & 0x3fu);
    }
    if (character < least || character > 0x10ffff || (character >= 0xd800 && character <= 0xdfff))
        return {kNoCharacter, 1};
    return {character, more + 1};
}

// Writes the character as the charset codes it; 0 where it has no code.
std::size_t Encode(char32_t character, const Charset &charset, char *out)
{
    if (character < 0x80) {
        out[0] = static_cast<char>(character);
        return 1;
    }
    if (charset.coding == Coding::Utf8)
        return EncodeUtf8(character, out);
    if (charset.coding == Coding::CodePage) {
        for (std::size_t at = 0; at < 128; ++at) {
            if (charset.upper[at] == character) {
                out[0] = static_cast<char>(0x80 + at);
                return 1;
            }
        }
    }
    return 0;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text, up to its end or `end`, is `word` in any case.
bool SameWord(const char *text, char end, const char *word)
{
    for (; *word != '\0'; ++text, ++word) {
        if (Lower(*text) != *word)
            return false;
    }
    return *text == '\0' || *text == end;
}

}  // namespace

std::size_t EncodeUtf8(char32_t character, char *out)
{
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        out[0] = byte(character);
        return 1;
    }
    if (character < 0x800) {
        out[0] = byte(0xc0 | character >> 6);
        out[1] = byte(0x80 | (character & 0x3f));
        return 2;
    }
    if (character < 0x10000) {
        out[0] = byte(0xe0 | character >> 12);
        out[1] = byte(0x80 | (character >> 6 & 0x3f));
        out[2] = byte(0x80 | (character & 0x3f));
        return 3;
    }
    out[0] = byte(0xf0 | character >> 18);
    out[1] = byte(0x80 | (character >> 12 & 0x3f));
    out[2] = byte(0x80 | (character >> 6 & 0x3f));
    out[3] = byte(0x80 | (character & 0x3f));
    return 4;
}

Decoded DecodeCharacter(const char *text, std::size_t length, const Charset &charset)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    if (charset.coding == Coding::Utf8)
        return DecodeUtf8(bytes, length);
    if (bytes[0] < 0x80)
        return {bytes[0], 1};
    const char16_t upper = charset.coding == Coding::CodePage ? charset.upper[bytes[0] - 0x80] : 0;
    return {upper != 0 ? char32_t{upper} : kNoCharacter, 1};
}

bool AlwaysEscaped(char32_t character)
{
    return InRanges(character, kAlwaysEscaped, sizeof kAlwaysEscaped / sizeof kAlwaysEscaped[0]);
}

bool Invisible(char32_t character)
{
#ifdef STATS_ESCAPES_ALL_BEYOND_ASCII
    static_cast<void>(character);
    return false;
#else
    return InRanges(character, kInvisible, sizeof kInvisible / sizeof kInvisible[0]);
#endif
}

bool Combining(char32_t character)
{
#ifdef STATS_ESCAPES_ALL_BEYOND_ASCII
    static_cast<void>(character);
    return false;
#else
    return InRanges(character, kCombining, sizeof kCombining / sizeof kCombining[0]);
#endif
}

std::size_t Show(const Decoded &decoded, unsigned char byte, const Charset &shown, char *out, bool follows_shown)
{
    const char32_t character = decoded.character;
    if (character == kNoCharacter && byte >= 0x80 && shown.coding == Coding::ShownBytes) {
        out[0] = static_cast<char>(byte);
        return 1;
    }
    if (character == kNoCharacter)
        return static_cast<std::size_t>(std::snprintf(out, kLongestShown + 1, "\\x%02x", byte));
    if (!AlwaysEscaped(character) && !Invisible(character) && (follows_shown || !Combining(character))) {
        const std::size_t written = Encode(character, shown, out);
        if (written > 0)
            return written;
    }
    const auto code = static_cast<unsigned long>(character);
    const int written = std::snprintf(out, kLongestShown + 1, character > 0xffff ? "\\U%08lx" : "\\u%04lx", code);
    return static_cast<std::size_t>(written);
}

bool IsEscape(const char *shown, std::size_t length)
{
    // A backslash shown as itself is one byte long.
    return length > 1 && shown[0] == '\\';
}

const char *InsteadOf(char32_t character)
{
    // The full-width forms of + - . and the digits, from U+FF0B on.
    static const char kFullWidth[][2] = {"+", "", "-", ".", "", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (character >= 0xff0b && character <= 0xff19 && character != 0xff0c && character != 0xff0f)
        return kFullWidth[character - 0xff0b];
    // Arabic-Indic digits, and the extended ones of Persian and Urdu: the
    // same ASCII digits, from kFullWidth's "0" on.
    if (character >= 0x0660 && character <= 0x0669)
        return kFullWidth[5 + (character - 0x0660)];
    if (character >= 0x06f0 && character <= 0x06f9)
        return kFullWidth[5 + (character - 0x06f0)];
    switch (character) {
    case 0x2212:  // minus sign
    case 0x2010:  // hyphen, non-breaking hyphen, figure dash, en dash, em dash, horizontal bar
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
        return "-";
    case 0x066b:  // Arabic decimal separator
        return ".";
    case 0x00a0:  // no-break, figure, thin and narrow no-break space
    case 0x2007:
    case 0x2009:
    case 0x202f:
    case 0x200b:  // zero width space, word joiner, zero width no-break space
    case 0x2060:
    case 0xfeff:
    case 0x200e:  // left-to-right and right-to-left mark, which come along
    case 0x200f:  // with numbers copied from right-to-left text
        return "";
    default:
        return nullptr;
    }
}

bool CodesetIsUtf8(const char *locale)
{
    // A name of a codeset alone, as macOS sets LC_CTYPE=UTF-8, is one too.
    const char *codeset = locale;
    for (const char *at = locale; *at != '\0' && *at != '@'; ++at) {
        if (*at == '.')
            codeset = at + 1;
    }
    return SameWord(codeset, '@', "utf-8") || SameWord(codeset, '@', "utf8");
}

TextCoding CodingOfLocale(const char *locale)
{
    TextCoding coding{};
    if (locale != nullptr && CodesetIsUtf8(locale)) {
        coding.typed.coding = Coding::Utf8;
        coding.shown.coding = Coding::Utf8;
    } else if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
        coding.typed.coding = Coding::Utf8;
    }
    return coding;
}
