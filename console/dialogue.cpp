#include "dialogue.h"

#include "compose.h"
#include "parse.h"
#include "reader.h"
#include "refusal.h"
#include "report.h"
#include "screen.h"
#include "statistics.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

struct Session {
    const Console &console;
    Reader reader;
    std::int16_t max;  // 0 until the count is accepted
    std::int16_t i;    // values accepted so far
    bool echoed_ahead;  // typed input stood echoed when the prompt now shown appeared
    bool message_last;  // a message, which ends its line, was the last thing written
    bool prompt_stands;  // the refused answer's prompt stands unended on the
                         // typist's screen, the message having gone aside
};

// A message begun after what was written last: a prompt, or a message
// (a refusal the input's end followed), which has ended its line.
Message StartMessage(const Session &session, bool enter_ended_the_line)
{
    return StartMessage(session.console.screen, !session.message_last, enter_ended_the_line);
}

// Ends the typed line on the screen where a read handed over without one.
void EndTheTypedLine(Session &session)
{
    if (TakeUnechoedLineEnd(session.reader))
        EndTheTypedLine(session.console);
}

void ReportEnd(const Session &session, ReadStatus status)
{
    const int error = errno;
    Message message = StartMessage(session, !EndedWithTheLineOpen(session.reader));
    AddReadEnd(message, status, session.reader, session.i, session.max, error);
    WriteAfterPrompt(session.console, message);
}

// Says why the answer is refused.  Returns true if it may be asked again.
bool Refuse(Session &session, const Answer &answer, Refusal refusal)
{
    const bool interactive = session.console.interactive;
    // What was typed after the refused answer was typed without seeing
    // the refusal: it goes too, and the message says so.  Dropped first:
    // only then is it known whether Enter or the input's end (Ctrl-D)
    // ended the line.
    Answer dropped;
    dropped.length = 0;
    if (interactive) {
        DropLine(session.reader, dropped);
        EndTheTypedLine(session);
    }
    const bool enter_ended_the_line =
        answer.first_on_line && !session.echoed_ahead && !EndedWithTheLineOpen(session.reader);
    Message message = StartMessage(session, enter_ended_the_line);
    const Asking asking{session.max == 0, interactive, session.reader.form, session.console.text};
    AddRefusal(message, answer, refusal, dropped, asking);
    WriteAfterPrompt(session.console, message);
    session.message_last = true;
    session.prompt_stands = session.console.screen == Screen::Aside && !enter_ended_the_line;
    return interactive;
}

// Prints the prompt, the count's or the value's, and takes the answer to
// it; an empty line at a terminal gets the prompt again.  False at the end
// of the input.
bool Ask(Session &session, Answer &answer)
{
    const Console &console = session.console;
    for (;;) {
        // A Ctrl-Z right after an answer typed at a console ends the
        // input there: no prompt, since nobody can answer it.
        if (console.interactive && InputEnded(session.reader)) {
            ReportEnd(session, ReadStatus::End);
            return false;
        }
        // After a refusal whose prompt still stands, on a line of its own.
        char prompt[48];
        prompt[0] = '\n';
        const std::size_t start = session.prompt_stands ? 1 : 0;
        const int length =
            session.max == 0
                ? std::snprintf(prompt + start, sizeof prompt - start, "Total Number of Elements: ")
                : std::snprintf(prompt + start, sizeof prompt - start, "Enter [%d] Number: ", session.i + 1);
        WritePrompt(console.out, prompt, start + static_cast<std::size_t>(length));
        session.message_last = false;
        session.prompt_stands = false;
        // Only the terminal's echo can come between a prompt and what
        // follows it.
        session.echoed_ahead =
            (ShowsEcho(console.screen) || console.screen == Screen::Aside) && EchoedAhead(console.in);
        const ReadStatus status = ReadAnswer(session.reader, answer);
        EndTheTypedLine(session);
        if (status == ReadStatus::Answer)
            return true;
        if (status != ReadStatus::Blank) {
            ReportEnd(session, status);
            return false;
        }
    }
}

// Asks until an answer is taken: as the count into `max` while there is
// none, then as the next value into its slot of `arrNumbers`.  False when
// none can come.
bool Take(Session &session, std::int16_t &max, float *arrNumbers)
{
    for (;;) {
        Answer answer;
        if (!Ask(session, answer))
            return false;
        const Refusal refusal = session.max == 0 ? ParseCount(answer.text, answer.length, &max)
                                                 : ParseValue(answer.text, answer.length, &arrNumbers[session.i]);
        if (refusal == Refusal::None)
            return true;
        if (!Refuse(session, answer, refusal))
            return false;
    }
}

}  // namespace

int RunDialogue(const Console &console)
{
    Session session{console, StartReading(console.in, console.interactive, console.text.ctrl_z_ends), 0, 0, false, false, false};
    float arrNumbers[100];
    std::int16_t max = 0;
    if (!Take(session, max, arrNumbers))
        return 1;
    session.max = max;
    for (; session.i < max; ++session.i) {
        if (!Take(session, max, arrNumbers))
            return 1;
    }

    Statistics results;
    results.mean = CalculateMean(arrNumbers, max);
    results.mode = CalculateMode(arrNumbers, max);
    results.median = CalculateMedian(arrNumbers, max);
    results.range = CalculateRange(arrNumbers, max);
    results.variance = CalculateVariane(arrNumbers, max);
    results.samplevariance = CalculateSampleVariane(arrNumbers, max);
    results.devi = GetStandardDeviation(arrNumbers, max);
    results.sampledevi = GetSampleStandardDeviation(arrNumbers, max);

    int error = 0;
    if (!WriteReport(console.out, max, results, error)) {
        // Nothing of the report stands before the message: out failed.
        Message message = StartMessage(Screen::Apart, false, false);
        AddUnwrittenReport(message, error);
        WriteAfterPrompt(session.console, message);
        return 1;
    }
    return 0;
}
