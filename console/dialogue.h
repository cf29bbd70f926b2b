// The whole run: the count, the numbered values, the report.
#ifndef STATS_DIALOGUE_H
#define STATS_DIALOGUE_H

#include <cstdio>

struct Console {
    std::FILE *in;
    std::FILE *out;
    std::FILE *err;
    bool interactive;    // someone types the answers: ask again after a refusal
    bool shared_screen;  // out and err show on one terminal, after the prompts
};

// Returns the exit status: 0 after a complete report; 1 when the input ends
// early or holds an answer that is refused and cannot be asked again, or
// when the report cannot be written.  Each failure puts one line on err.
int RunDialogue(const Console &console);

#endif
