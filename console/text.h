// Characters in text as people bring it: decoding the bytes of an answer,
// showing each character in a message or escaping it, and naming the
// characters that only look like the ones an answer may hold; and the
// ASCII classes that answers are split and read by.
#ifndef STATS_TEXT_H
#define STATS_TEXT_H

#include "charset.h"

#include <cstddef>

// Stands for "no character": the byte is none on its own.
constexpr char32_t kNoCharacter = 0xffffffff;

struct Decoded {
    char32_t character;  // kNoCharacter when the first byte codes none
    std::size_t bytes;   // how many bytes it takes, at least 1
};

// The character that text[0] begins, as `coding` codes it; length > 0.
// Invalid UTF-8 decodes a byte at a time to no character: overlong forms,
// encoded surrogates, code points beyond U+10FFFF, lone continuation
// bytes and sequences cut short.
Decoded DecodeCharacter(const char *text, std::size_t length, Coding coding);

// White space as "%d" and "%f" skip it, and the digits they read,
// independent of the locale.
inline bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a UTF-16 code unit is a surrogate, half of a pair that codes a
// character above U+FFFF; and whether it is the first half, D800 to DBFF.
inline bool IsSurrogate(char32_t unit)
{
    return unit >= 0xd800 && unit <= 0xdfff;
}

inline bool IsFirstSurrogate(char32_t unit)
{
    return unit >= 0xd800 && unit <= 0xdbff;
}

// The character that `first` and `second` code as a UTF-16 surrogate
// pair: the first from D800 to DBFF, the second from DC00 to DFFF.
// kNoCharacter when they are no such pair.
inline char32_t PairSurrogates(char32_t first, char32_t second)
{
    if (!IsFirstSurrogate(first) || second < 0xdc00 || second > 0xdfff)
        return kNoCharacter;
    return 0x10000 + ((first - 0xd800) << 10 | (second - 0xdc00));
}

// Writes the character in UTF-8 into `out`, which has room for 4 bytes;
// returns how many it wrote.
std::size_t EncodeUtf8(char32_t character, char *out);

// Whether a character is a control, a format character (bidirectional
// marks, invisible joiners and spaces), a line or paragraph separator or a
// surrogate: one that can make a terminal act, or reorder or hide what a
// message shows, and is written escaped whatever the screen shows.
bool AlwaysEscaped(char32_t character);

// Whether a character is a Default_Ignorable_Code_Point: one that a screen
// shows as nothing, or as a blank like a space (the Hangul fillers), such as
// the variation selectors and the code points kept for format characters
// to come.  Escaped whatever the screen shows, like those above.
bool Invisible(char32_t character);

// Whether a character is a combining mark (Mn, Me), which a screen puts
// on the character before it: first inside a quote it would stand on the
// quote, after an escape on its last digit, so there it is escaped.
bool Combining(char32_t character);

// The longest form Show writes: \U0010ffff.
constexpr std::size_t kLongestShown = 10;

// Writes the character into `out` as the screen shows it, in the coding
// of `shown`, or escaped: \uXXXX, \U00XXXXXX above U+FFFF, and \xNN for
// `byte` when it codes no character, unless the screen shows that byte as
// it is (ShownBytes).  A combining mark is shown only when `follows_shown`
// says that the character before it was shown as itself.  Returns how many
// bytes it wrote.
std::size_t Show(const Decoded &decoded, unsigned char byte, Coding shown, char *out,
                 bool follows_shown = false);

// Whether what Show wrote is an escape, not the character itself.
bool IsEscape(const char *shown, std::size_t length);

// What to type instead of a character that looks like one an answer may
// hold: "-" for a minus sign or a dash, the ASCII digit or sign for a
// full-width or an Arabic-Indic one, "." for the Arabic decimal separator;
// "" for a space that does not break or a mark of writing direction, which
// is left out.  nullptr for any other.
const char *InsteadOf(char32_t character);

// Whether a locale name (as LC_ALL, LC_CTYPE or LANG hold it) has UTF-8
// for its codeset: "language_territory.codeset@modifier", the codeset
// "UTF-8" or "utf8" in any case, or that codeset's name alone.
bool CodesetIsUtf8(const char *locale);

// How text is coded under a POSIX locale: its name, or nullptr when none
// is set.  With UTF-8 for its codeset, UTF-8 both ways.  Under C or POSIX,
// or none, input that is valid UTF-8 is read as such, since terminals send
// it whatever the locale says, and messages keep to ASCII.  Under any
// other codeset, 8-bit ones whose bytes mean other characters, ASCII both
// ways.
TextCoding CodingOfLocale(const char *locale);

#endif
