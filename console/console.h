// The streams of one run, and what is known of who is at their other
// ends: what the dialogue is given, and what placing a message or a
// prompt on the screen goes by.
#ifndef STATS_CONSOLE_H
#define STATS_CONSOLE_H

#include "charset.h"

#include <cstdio>

// What stands on the screen or in the file that shows err, just before a
// message: it decides whether the message must first start a new line,
// and whether the prompt asked again after it must.
enum class Screen {
    Apart,    // no prompt: err alone in a log, or apart from the prompts
    Aside,    // the same, while the typist's screen shows the prompts
              // (stats 2>log): no message ends a line there, so a prompt
              // asked again may have to start one of its own
    Prompts,  // the prompts and nothing else: out and err are one file
    Echo,     // the terminal the answers are typed on, where the Enter
              // that ends an answer typed after its prompt ends the line
    EchoAfterPipe,  // the same, with the prompts reaching it through a
                    // pipe (stats | tee log)
    PromptsAfterPipe,  // the prompts alone, through a pipe to a program
                       // taken to show them (stats <data | tee log)
};

struct Console {
    std::FILE *in;
    std::FILE *out;
    std::FILE *err;
    bool interactive;  // someone types the answers: ask again after a refusal
                       // or an empty line
    Screen screen;
    TextCoding text{};  // how stdin codes what is typed, and what err shows
};

#endif
