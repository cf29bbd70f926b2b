// Where the prompts, the echo of what is typed and the messages stand on
// the typist's screen, or in the file that shows err: whether a message
// or a prompt asked again must start a line of its own, and when a
// message may be written so that it follows the prompt before it.
#ifndef STATS_SCREEN_H
#define STATS_SCREEN_H

#include "compose.h"
#include "console.h"
#include "platform.h"

#include <cstddef>
#include <cstdio>

// Where the platform says the streams go decides what stands before a
// message.
Screen WhereMessagesShow(const StandardStreams &streams);

// Whether err shows the echo of what is typed, where the Enter that ends
// an answer typed after its prompt ends the prompt's line.
inline bool ShowsEcho(Screen screen)
{
    return screen == Screen::Echo || screen == Screen::EchoAfterPipe;
}

// A message begun: "stats: ", on a line of its own where it would
// otherwise run on from a prompt (`after_prompt`: a prompt, not a message,
// was the last thing written).  At the terminal the answers are typed on,
// the Enter that ended an answer typed after its prompt has started a new
// line already.
Message StartMessage(Screen screen, bool after_prompt, bool enter_ended_the_line);

// A terminal echoes no line end after a read that Ctrl-D handed over in
// the middle of a line.  Gives the screen that shows what is typed one,
// as if Enter had been typed: so no prompt or message runs on from the
// typed text.
void EndTheTypedLine(const Console &console);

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

// Writes a message whole to err, once the prompt before it on out has
// reached the screen.
void WriteAfterPrompt(const Console &console, const Message &message);

#endif
