// Text composed whole, so that a single write puts it out: nothing printed
// meanwhile can land inside a message, and a console gets the report in
// one piece rather than a line or a number at a time.
#ifndef STATS_COMPOSE_H
#define STATS_COMPOSE_H

#include "platform.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

template <std::size_t Size>
struct Text {
    char text[Size];
    std::size_t length;
};

// One line on err; kLongestMessage holds the longest.
using Message = Text<kLongestMessage>;

// Adds to the text as printf formats, cut at the end of its room.  A C
// variadic rather than a parameter pack: the format attribute has the
// compiler check every call's arguments against its format.
template <std::size_t Size>
void Add(Text<Size> &text, const char *format, ...) __attribute__((format(printf, 2, 3)));

template <std::size_t Size>
void Add(Text<Size> &text, const char *format, ...)  // NOLINT(cert-dcl50-cpp)
{
    const std::size_t room = Size - text.length;
    std::va_list arguments;
    va_start(arguments, format);
    const int added = std::vsnprintf(text.text + text.length, room, format, arguments);
    va_end(arguments);
    if (added > 0)
        text.length += std::min(static_cast<std::size_t>(added), room - 1);
}

#endif
