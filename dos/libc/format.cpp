// snprintf's formats, as far as the program and its tests use them: the
// flag '0', a width, a precision as an argument (%.*s), the length 'l',
// and the conversions d u x X s f.  The text of %f is FormatFixed's,
// which is glibc's.
#include "convert.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

// Where formatted text goes, as snprintf fills it.  `length` counts every
// character, kept or not.
struct Sink {
    char *out;
    size_t room;
    size_t length;
};

void Emit(Sink &sink, const char *text, size_t count)
{
    if (sink.length + 1 < sink.room) {
        // What fits, with room for the NUL, in one copy.
        const size_t room = sink.room - 1 - sink.length;
        memcpy(sink.out + sink.length, text, count < room ? count : room);
    }
    sink.length += count;
}

void Pad(Sink &sink, char fill, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Emit(sink, &fill, 1);
}

// How one conversion lays its text out: the flags, width and precision
// between the % and the conversion's letter.
struct Layout {
    bool zeros;
    size_t width;
    int precision;  // -1 when not given
};

// sign is "", or "-" before a negative number, put before zero padding.
void Field(Sink &sink, const Layout &layout, const char *sign, const char *text, size_t length)
{
    const size_t signs = sign[0] != '\0' ? 1 : 0;
    const size_t whole = signs + length;
    const size_t pad = layout.width > whole ? layout.width - whole : 0;
    if (!layout.zeros)
        Pad(sink, ' ', pad);
    if (signs != 0)
        Emit(sink, sign, signs);
    if (layout.zeros)
        Pad(sink, '0', pad);
    Emit(sink, text, length);
}

// Digits of value in the base, into the end of `digits`; returns the first.
char *Digits(uint32_t value, uint32_t base, bool upper, char *end)
{
    const char *symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char *at = end;
    do {
        *--at = symbols[value % base];
        value /= base;
    } while (value != 0);
    return at;
}

int Format(Sink &sink, const char *format, va_list arguments)
{
    for (const char *at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            // The text up to the next conversion, at once.
            const char *end = at + 1;
            while (*end != '\0' && *end != '%')
                ++end;
            Emit(sink, at, static_cast<size_t>(end - at));
            at = end - 1;
            continue;
        }
        ++at;
        Layout layout{false, 0, -1};
        for (; *at == '0'; ++at)
            layout.zeros = true;
        for (; *at >= '0' && *at <= '9'; ++at)
            layout.width = layout.width * 10 + static_cast<size_t>(*at - '0');
        if (*at == '.' && at[1] == '*') {
            // A negative precision given so is none, as printf takes it.
            at += 2;
            layout.precision = va_arg(arguments, int);
            if (layout.precision < 0)
                layout.precision = -1;
        }
        // int and long are both 32 bits here.
        if (*at == 'l')
            ++at;
        char digits[16];
        char *end = digits + sizeof digits;
        switch (*at) {
        case 'd': {
            const int32_t value = va_arg(arguments, int32_t);
            const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            const char *first = Digits(magnitude, 10, false, end);
            Field(sink, layout, value < 0 ? "-" : "", first, static_cast<size_t>(end - first));
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const uint32_t base = *at == 'u' ? 10 : 16;
            const char *first = Digits(va_arg(arguments, uint32_t), base, *at == 'X', end);
            Field(sink, layout, "", first, static_cast<size_t>(end - first));
            break;
        }
        case 's': {
            const char *text = va_arg(arguments, const char *);
            size_t length = 0;
            while (text[length] != '\0' && (layout.precision < 0 || length < static_cast<size_t>(layout.precision)))
                ++length;
            layout.zeros = false;
            Field(sink, layout, "", text, length);
            break;
        }
        case 'f': {
            // Room for a sign, a double's whole part (309 digits), the
            // point and the most decimals FormatFixed writes.
            char text[312 + kMaxFixedPrecision];
            const double value = va_arg(arguments, double);
            size_t length = FormatFixed(value, layout.precision < 0 ? 6 : layout.precision, text, sizeof text);
            if (length >= sizeof text)
                length = sizeof text - 1;
            const bool negative = text[0] == '-';
            const size_t sign = negative ? 1 : 0;
            Field(sink, layout, negative ? "-" : "", text + sign, length - sign);
            break;
        }
        default:
            // Not a format the program uses: shown as it stands.
            Emit(sink, "%", 1);
            if (*at == '\0')
                return static_cast<int>(sink.length);
            Emit(sink, at, 1);
            break;
        }
    }
    return static_cast<int>(sink.length);
}

}  // namespace

extern "C" {

int vsnprintf(char *out, size_t room, const char *format, va_list arguments)
{
    Sink sink{out, room, 0};
    const int length = Format(sink, format, arguments);
    if (room > 0)
        out[sink.length < room ? sink.length : room - 1] = '\0';
    return length;
}

int snprintf(char *out, size_t room, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(out, room, format, arguments);
    va_end(arguments);
    return length;
}

}  // extern "C"
