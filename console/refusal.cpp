#include "refusal.h"

#include "platform.h"
#include "text.h"

#include <algorithm>
#include <cstring>

namespace {

// Enough of a refused answer to recognise it by: characters, or bytes
// that code none.
constexpr std::size_t kQuoted = 40;

// The longest message: a line end, "stats: line N: " (N of up to 20
// digits), "the count ", a quote at its longest, the longest explanation
// (under 64) and what the count is for (under 48), the character named
// after it (under 64 besides the character), "; dropped: " with another
// quote, and the line end.
constexpr std::size_t kLongestQuote = 2 + kQuoted * kLongestShown + 3;
static_assert(kLongestKeyName <= kLongestShown + 1, "a key's name may be longer than a character shown");
static_assert(1 + 7 + 28 + 10 + kLongestQuote + 64 + 48 + 64 + kLongestShown + 11 + kLongestQuote + 1 <= kLongestMessage,
              "a message may not fit its buffer");

// How the answers' bytes code their characters: UTF-16 input reaches
// them in UTF-8.
Coding TypedCoding(const Asking &asking)
{
    if (asking.form == Form::Utf16Le || asking.form == Form::Utf16Be)
        return Coding::Utf8;
    return asking.text.typed;
}

// Returns whether the character was shown as itself, not escaped.
bool AddShown(Message &message, const Decoded &decoded, char byte, Coding shown, bool follows_shown = false)
{
    char text[kLongestShown + 1];
    const std::size_t length = Show(decoded, static_cast<unsigned char>(byte), shown, text, follows_shown);
    Add(message, "%.*s", static_cast<int>(length), text);
    return !IsEscape(text, length);
}

// The first characters of the answer in single quotes, each as the screen
// shows it; one that a terminal would act on, or that it cannot show, is
// escaped.  A cut never falls inside a character.
void AddQuoted(Message &message, const Answer &answer, const Asking &asking)
{
    const Coding typed = TypedCoding(asking);
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    std::size_t at = 0;
    bool follows_shown = false;  // a combining mark would stand on the quote
    Add(message, "'");
    for (std::size_t quoted = 0; at < length && quoted < kQuoted; ++quoted) {
        char key[kLongestKeyName];
        const std::size_t keyed = NameKey(answer.text + at, length - at, asking.interactive, key);
        if (keyed > 0) {
            Add(message, "%s", key);
            at += keyed;
            follows_shown = false;
            continue;
        }
        const Decoded decoded = DecodeCharacter(answer.text + at, length - at, typed);
        follows_shown = AddShown(message, decoded, answer.text[at], asking.text.shown, follows_shown);
        at += decoded.bytes;
    }
    Add(message, at < answer.length ? "...'" : "'");
}

// Whether every comma in the text stands after a digit and before exactly
// three, as thousands separators do.
bool CommasGroupThousands(const char *text, std::size_t length)
{
    bool any = false;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] != ',')
            continue;
        any = true;
        std::size_t digits = 0;
        while (at + 1 + digits < length && IsDigit(text[at + 1 + digits]))
            ++digits;
        if (at == 0 || !IsDigit(text[at - 1]) || digits != 3)
            return false;
    }
    return any;
}

// Names the commas of a refused value where they would make a number: as
// a decimal point (1,5), as thousands separators (1,234,567), or as
// either (1,000, which with a point is 1), where the hint covers both.
void AddWhatCommasMean(Message &message, const Answer &answer)
{
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    const char *comma = static_cast<const char *>(std::memchr(answer.text, ',', length));
    if (comma == nullptr)
        return;
    char read[kMaxAnswer + 1];
    std::memcpy(read, answer.text, length + 1);
    read[comma - answer.text] = '.';
    float value = 0;
    const bool as_point = ParseValue(read, length, &value) != Refusal::NotNumber;
    bool as_thousands = false;
    if (CommasGroupThousands(answer.text, length)) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < length; ++at) {
            if (answer.text[at] != ',')
                read[kept++] = answer.text[at];
        }
        read[kept] = '\0';
        as_thousands = ParseValue(read, kept, &value) != Refusal::NotNumber;
    }
    if (as_point && as_thousands)
        Add(message, "; no thousands separators, and the decimal point is '.'");
    else if (as_point)
        Add(message, "; the decimal point is '.'");
    else if (as_thousands)
        Add(message, "; no thousands separators");
}

// Names the answer's first character beyond ASCII, which may only look
// like one that is accepted, and says what to type instead of such a one.
// Without one, commas that would make a number are named.
void AddWhatLooksAlike(Message &message, const Answer &answer, Refusal refusal, const Asking &asking)
{
    const Coding typed = TypedCoding(asking);
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    for (std::size_t at = 0; at < length;) {
        const Decoded decoded = DecodeCharacter(answer.text + at, length - at, typed);
        // A code page's byte has no known character, and may show as a
        // blank (FFh in code page 437): its value tells what it is.
        const auto byte = static_cast<unsigned char>(answer.text[at]);
        if (decoded.character == kNoCharacter && byte >= 0x80 && typed == Coding::ShownBytes) {
            Add(message, "; byte %02Xh", static_cast<unsigned>(byte));
            return;
        }
        if (decoded.character != kNoCharacter && decoded.character >= 0x80) {
            Add(message, "; '");
            AddShown(message, decoded, answer.text[at], asking.text.shown);
            Add(message, "' is U+%04lX", static_cast<unsigned long>(decoded.character));
            const char *instead = InsteadOf(decoded.character);
            if (instead != nullptr && *instead != '\0')
                Add(message, ", type '%s'", instead);
            else if (instead != nullptr)
                Add(message, ", type the number without it");
            return;
        }
        at += decoded.bytes;
    }
    if (refusal == Refusal::NotNumber)
        AddWhatCommasMean(message, answer);
}

// Where a message names the line: the counter stops at kLastLine.
void AddLine(Message &message, long line)
{
    Add(message, "line %ld%s: ", line, line < kLastLine ? "" : " or later");
}

// Whether the answer, the input's first, looks like the start of UTF-16
// text read without its byte-order mark: characters up to U+00FF, as
// numbers are, each a byte and a NUL (little-endian) or a NUL and a byte
// (big-endian).
bool LooksLikeUtf16(const Answer &answer, const Asking &asking)
{
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    if (!asking.count || answer.line != 1 || !answer.first_on_line || asking.form != Form::Bytes || length < 2)
        return false;
    const std::size_t nul_at = answer.text[0] == '\0' ? 0 : 1;
    for (std::size_t at = 0; at < length; ++at) {
        if ((at % 2 == nul_at) != (answer.text[at] == '\0'))
            return false;
    }
    return true;
}

}  // namespace

const char *Explain(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::TooLong:
        return "is too long; an answer has at most 256 bytes";
    case Refusal::NotWhole:
        return "is not a whole number from 2 to 100";
    case Refusal::TooFew:
        return "is too small; at least 2 numbers are needed";
    case Refusal::TooMany:
        return "is too large; at most 100 numbers";
    case Refusal::NotNumber:
        return "is not a number such as 2.5, -3 or 1e6";
    case Refusal::OutOfRange:
        return "is outside the range -1000000000 to 1000000000";
    }
    return "";
}

void AddRefusal(Message &message, const Answer &answer, Refusal refusal, const Answer &dropped, const Asking &asking)
{
    if (!asking.interactive)
        AddLine(message, answer.line);
    if (LooksLikeUtf16(answer, asking)) {
        Add(message, "the input looks like UTF-16 without its byte-order mark (");
        AddQuoted(message, answer, asking);
        Add(message, "); stats reads UTF-16 only after the mark");
    } else {
        // A count refused is named as one; without the prompt that asks
        // for it in sight, as when the input is the numbers alone (seq 100
        // | stats), what the count is for is said too.
        if (asking.count)
            Add(message, "the count ");
        AddQuoted(message, answer, asking);
        Add(message, " %s", Explain(refusal));
        if (asking.count && !asking.interactive && refusal != Refusal::TooLong)
            Add(message, "; the first answer says how many numbers follow");
        AddWhatLooksAlike(message, answer, refusal, asking);
    }
    if (asking.interactive && dropped.length > 0) {
        Add(message, "; dropped: ");
        AddQuoted(message, dropped, asking);
    }
    Add(message, "\n");
}

void AddReadEnd(Message &message, ReadStatus status, const Reader &reader, std::int16_t taken, std::int16_t max,
                int error)
{
    if (status == ReadStatus::Broken)
        AddLine(message, reader.line);
    if (status == ReadStatus::Broken && reader.fault == Fault::OddByte)
        Add(message, "the UTF-16 input ends inside a character");
    else if (status == ReadStatus::Broken)
        Add(message, "the UTF-16 input holds an unpaired surrogate, U+%04lX",
            static_cast<unsigned long>(reader.surrogate));
    else if (status == ReadStatus::End && max == 0)
        Add(message, "input ended before the count of numbers");
    else if (status == ReadStatus::End)
        Add(message, "input ended after %d of %d numbers", taken, max);
    else if (max == 0)
        Add(message, "cannot read the count of numbers: %s", std::strerror(error));
    else
        Add(message, "cannot read number %d of %d: %s", taken + 1, max, std::strerror(error));
    Add(message, "\n");
}

void AddUnwrittenReport(Message &message, int error)
{
    Add(message, "cannot write the report%s%s\n", error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
}
