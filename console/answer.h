// Answers typed at the prompts: reading them off a stream and checking them.
//
// An answer is a run of characters up to the next white space, so several
// answers may share a line.  It is checked whole: "5x" is not a count of 5.
#ifndef STATS_ANSWER_H
#define STATS_ANSWER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Longest answer kept; a longer one is counted, refused and never held.
constexpr std::size_t kMaxAnswer = 256;

struct Answer {
    char text[kMaxAnswer + 1];  // the first kMaxAnswer characters, then a NUL
    std::size_t length;         // the whole answer's length, NULs included
    long line;                  // input line the answer began on, from 1
    bool first_on_line;         // no answer came before it on its line
};

struct Reader {
    std::FILE *in;
    long line;         // line being read, from 1
    bool fresh_line;   // no answer taken from that line yet
};

enum class ReadStatus { Answer, End, Error };

Reader StartReading(std::FILE *in);

// Skips white space and line ends, then takes one answer.  End and Error
// (see std::ferror) mean that no answer was found.
ReadStatus ReadAnswer(Reader &reader, Answer &answer);

// Drops what is left of the current line, its line end included.
void DropLine(Reader &reader);

enum class Refusal {
    None,
    TooLong,     // longer than kMaxAnswer
    NotWhole,    // a count that is not an optional sign and digits
    TooFew,      // a count below 2
    TooMany,     // a count above 100
    NotNumber,   // a value that is not a decimal real number
    OutOfRange,  // a value beyond +-1e9 once held as a float
};

// Both take text[0] to text[length - 1], with a NUL at text[length] when
// length is at most kMaxAnswer, and store the result only when accepted.
Refusal ParseCount(const char *text, std::size_t length, std::int16_t *max);
Refusal ParseValue(const char *text, std::size_t length, float *value);

// What was wrong and what is accepted, to follow the quoted answer.
const char *Explain(Refusal refusal);

#endif
