// What an answer is: a run of characters up to the next white space, so
// that several answers may share a line, as the reader gives it to the
// parsers and the messages.  It is checked whole: "5x" is not a count of 5.
#ifndef STATS_ANSWER_H
#define STATS_ANSWER_H

#include <cstddef>

// Longest answer kept; a longer one is counted, refused and never held.
constexpr std::size_t kMaxAnswer = 256;

// The line counter stops at the last line number that a 32-bit long holds
// (a long is 32 bits on Windows and DOS) rather than wrap: a message names
// that line, and every one after it, as "line 2147483647 or later".
constexpr long kLastLine = 2147483647;

struct Answer {
    char text[kMaxAnswer + 1];  // the first kMaxAnswer bytes, then a NUL
    std::size_t length;         // the whole answer's length, NULs included
    long line;                  // input line the answer began on, from 1
    bool first_on_line;         // no answer came before it on its line
};

#endif
