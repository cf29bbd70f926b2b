// The whole run: the count, the numbered values, the report.
#ifndef STATS_DIALOGUE_H
#define STATS_DIALOGUE_H

#include "platform.h"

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

// Where the platform says the streams go decides what stands before a
// message.
Screen WhereMessagesShow(const StandardStreams &streams);

struct Console {
    std::FILE *in;
    std::FILE *out;
    std::FILE *err;
    bool interactive;  // someone types the answers: ask again after a refusal
                       // or an empty line
    Screen screen;
    TextCoding text{};  // how stdin codes what is typed, and what err shows
};

// Through a pipe a prompt reaches the screen only once the program at the
// other end has taken it and written it out; a message written before then
// would come out ahead of it.  Asked before such a message: `contents`
// and `pause` are the platform's PipeContents and PauseMilliseconds, which
// a test may answer itself.
struct PipeWatch {
    PipeFill (*contents)(std::FILE *out);
    void (*pause)(int milliseconds);
};
void AwaitPromptShown(std::FILE *out, const PipeWatch &watch);

// Returns the exit status: 0 after a complete report; 1 when the input ends
// early or holds an answer that is refused and cannot be asked again, or
// when the report cannot be written.  Each message is one line on err,
// written whole with a single write.
int RunDialogue(const Console &console);

#endif
