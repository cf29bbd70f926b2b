// What stats says when a run cannot go on as asked: why an answer is
// refused, with what may help (a comma that would make a number, a
// character that only looks like one, what was typed after it and
// dropped), and why the input gave no answer or the report was not
// written.  Each is added to a message that "stats: " has begun, and
// ends the message's line.
#ifndef STATS_REFUSAL_H
#define STATS_REFUSAL_H

#include "answer.h"
#include "charset.h"
#include "compose.h"
#include "parse.h"
#include "reader.h"

#include <cstdint>

// What was wrong and what is accepted, to follow the quoted answer.  Short
// enough that "stats: " and a quoted answer of 10 characters before it
// still fit in 80 columns.
const char *Explain(Refusal refusal);

// Where in the run an answer was refused.
struct Asking {
    bool count;        // it answered the count, not a value
    bool interactive;  // someone types: a key is named, what was dropped
                       // is said, and no line number is
    Form form;         // how the input is coded, as the reader found
    TextCoding text;
};

// The refused answer quoted, and why it is refused; `dropped` is what was
// dropped after it, named when typed (its length 0 for nothing).
void AddRefusal(Message &message, const Answer &answer, Refusal refusal, const Answer &dropped,
                const Asking &asking);

// Why reading gave no answer (`status` not Answer or Blank), with
// `taken` of `max` values taken (max 0 while the count is asked for) and
// errno as it was after the read.
void AddReadEnd(Message &message, ReadStatus status, const Reader &reader, std::int16_t taken, std::int16_t max,
                int error);

// That the report was not written, and why: `error` an errno value, or 0
// where none is known.
void AddUnwrittenReport(Message &message, int error);

#endif
