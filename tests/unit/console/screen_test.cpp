// Where messages stand: what the streams say of the screen, and the wait
// for a prompt to come out of a pipe before a message follows it.
#include "screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(WhereMessagesShow, FollowsWhatTheStreamsAre)
{
    const struct {
        StandardStreams streams;  // typed, out and err on screen, out to a pipe, out is err
        Screen screen;
    } cases[] = {
        {{true, true, true, false, true}, Screen::Echo},
        {{true, false, true, true, false}, Screen::EchoAfterPipe},
        // stats >report: the echo and the messages, but no prompt.
        {{true, false, true, false, false}, Screen::Apart},
        // stats <data | tee log, with the prompts taken to be shown; and
        // stats <data at a console.
        {{false, false, true, true, false}, Screen::PromptsAfterPipe},
        {{false, true, true, false, true}, Screen::Prompts},
        // 2>log at a console, with out there or through a pipe; and
        // >report 2>log.
        {{true, true, false, false, false}, Screen::Aside},
        {{true, false, false, true, false}, Screen::Aside},
        {{true, false, false, false, false}, Screen::Apart},
        // 2>&1 into a pipe or a file.
        {{false, false, false, true, true}, Screen::Prompts},
        {{false, false, false, false, true}, Screen::Prompts},
        {{false, false, false, false, false}, Screen::Apart},
    };
    for (const auto &c : cases) {
        const StandardStreams &s = c.streams;
        EXPECT_EQ(WhereMessagesShow(s), c.screen)
            << s.typed << s.out_on_screen << s.err_on_screen << s.out_to_pipe << s.out_is_err;
    }
}

// A message starts a line of its own only where the prompt before it
// still stands open on that screen.
TEST(StartMessage, StartsALineWhereAPromptStandsOpen)
{
    constexpr bool kAfterPrompt = true;
    constexpr bool kAfterMessage = false;
    constexpr bool kEnterEnded = true;
    constexpr bool kLineOpen = false;
    const struct {
        Screen screen;
        bool after_prompt;
        bool enter_ended_the_line;
        const char *start;
    } cases[] = {
        {Screen::Apart, kAfterPrompt, kLineOpen, "stats: "},
        {Screen::Aside, kAfterPrompt, kLineOpen, "stats: "},
        {Screen::Prompts, kAfterPrompt, kEnterEnded, "\nstats: "},
        {Screen::PromptsAfterPipe, kAfterPrompt, kEnterEnded, "\nstats: "},
        {Screen::Prompts, kAfterMessage, kLineOpen, "stats: "},
        {Screen::Echo, kAfterPrompt, kLineOpen, "\nstats: "},
        {Screen::EchoAfterPipe, kAfterPrompt, kLineOpen, "\nstats: "},
        {Screen::Echo, kAfterPrompt, kEnterEnded, "stats: "},
        {Screen::EchoAfterPipe, kAfterPrompt, kEnterEnded, "stats: "},
        {Screen::Echo, kAfterMessage, kLineOpen, "stats: "},
    };
    for (const auto &c : cases) {
        const Message message = StartMessage(c.screen, c.after_prompt, c.enter_ended_the_line);
        EXPECT_EQ(std::string(message.text, message.length), c.start)
            << static_cast<int>(c.screen) << c.after_prompt << c.enter_ended_the_line;
    }
}

// The wait for a prompt to come out of a pipe, with the pipe's answers and
// the pauses played by the test, so that no scheduler decides the outcome:
// the pipe is asked again after each pause of 1 ms while it holds the
// prompt, for 100 pauses at most; once it is empty, 5 ms more are given
// for the write at its other end; a pipe that cannot be asked gets 50 ms.
std::vector<PipeFill> pipe_answers;  // what the pipe says, in turn
std::size_t pipe_asked = 0;
std::vector<int> pauses;

PipeFill AnswerPipe(std::FILE * /*out*/)
{
    const PipeFill fill = pipe_asked < pipe_answers.size() ? pipe_answers[pipe_asked] : pipe_answers.back();
    ++pipe_asked;
    return fill;
}

void RecordPause(int milliseconds)
{
    pauses.push_back(milliseconds);
}

TEST(AwaitPromptShown, WaitsWhileThePipeHoldsThePrompt)
{
    using F = PipeFill;
    std::vector<int> longest(100, 1);
    longest.push_back(5);
    const struct {
        const char *name;
        std::vector<PipeFill> answers;  // the last one for ever after
        std::vector<int> pauses;
        std::size_t asked;
    } cases[] = {
        {"empty at once", {F::Empty}, {5}, 1},
        {"taken after 3 pauses", {F::Holds, F::Holds, F::Holds, F::Empty}, {1, 1, 1, 5}, 4},
        {"never taken", {F::Holds}, longest, 101},
        {"cannot be asked", {F::Unknown}, {50}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pipe_answers = c.answers;
        pipe_asked = 0;
        pauses.clear();
        AwaitPromptShown(stdout, PipeWatch{AnswerPipe, RecordPause});
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(pipe_asked, c.asked);
    }
}

}  // namespace
