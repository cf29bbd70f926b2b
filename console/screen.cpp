#include "screen.h"

Screen WhereMessagesShow(const StandardStreams &streams)
{
    // The typist's terminal shows the echo of what is typed, and the
    // prompts, directly or through a pipe (stats | tee log).
    const bool on_typists_screen = streams.typed && streams.err_on_screen;
    if (on_typists_screen && streams.out_on_screen)
        return Screen::Echo;
    if (on_typists_screen && streams.out_to_pipe)
        return Screen::EchoAfterPipe;
    // 2>&1, >log 2>&1, or a console reading a file: each prompt stands
    // right before what err writes next.
    if (streams.out_is_err)
        return Screen::Prompts;
    // stats <data | tee log: the program at the other end may or may not
    // show the prompts on err's screen; taken to, as with typed input.
    if (streams.err_on_screen && streams.out_to_pipe)
        return Screen::PromptsAfterPipe;
    // stats 2>log: the prompts show where the answers are typed all the same.
    if (streams.typed && (streams.out_on_screen || streams.out_to_pipe))
        return Screen::Aside;
    return Screen::Apart;
}

Message StartMessage(Screen screen, bool after_prompt, bool enter_ended_the_line)
{
    Message message{{}, 0};
    const bool prompts_alone = screen == Screen::Prompts || screen == Screen::PromptsAfterPipe;
    if (after_prompt && (prompts_alone || (ShowsEcho(screen) && !enter_ended_the_line)))
        Add(message, "\n");
    Add(message, "stats: ");
    return message;
}

void EndTheTypedLine(const Console &console)
{
    if (console.screen == Screen::EchoAfterPipe) {
        WriteMessage(console.err, "\n", 1);
    } else if (console.screen == Screen::Echo || console.screen == Screen::Aside) {
        std::fputc('\n', console.out);
        std::fflush(console.out);
    }
}

// Waits until the pipe is empty, and a few milliseconds more for the
// other end's write: a tenth of a second at most.  Where the pipe cannot
// be asked, waits as long as such a program takes at most.
void AwaitPromptShown(std::FILE *out, const PipeWatch &watch)
{
    PipeFill fill = watch.contents(out);
    if (fill == PipeFill::Unknown) {
        watch.pause(50);
        return;
    }
    for (int waited = 0; waited < 100 && fill == PipeFill::Holds; ++waited) {
        watch.pause(1);
        fill = watch.contents(out);
    }
    watch.pause(5);
}

void WriteAfterPrompt(const Console &console, const Message &message)
{
    if (console.screen == Screen::EchoAfterPipe || console.screen == Screen::PromptsAfterPipe)
        AwaitPromptShown(console.out, PipeWatch{PipeContents, PauseMilliseconds});
    WriteMessage(console.err, message.text, message.length);
}
