#include "dialogue.h"

#include "answer.h"
#include "platform.h"
#include "statistics.h"
#include "text.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>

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

// Text composed whole, so that a single write puts it out: nothing printed
// meanwhile can land inside a message, and a console gets the report in
// one piece rather than a line or a number at a time.
template <std::size_t Size>
struct Text {
    char text[Size];
    std::size_t length;
};

using Message = Text<kLongestMessage>;
// Nine lines; the mode's may name 100 whole parts of up to 11 characters,
// each with a space.
using Report = Text<2048>;

// A C variadic rather than a parameter pack: the format attribute has the
// compiler check every call's arguments against its format.
template <std::size_t Size>
void Add(Text<Size> &text, const char *format, ...) __attribute__((format(printf, 2, 3)));

template <std::size_t Size>
void Add(Text<Size> &text, const char *format, ...)  // NOLINT(cert-dcl50-cpp)
{
    const std::size_t room = Size - text.length;
    std::va_list arguments;
    va_start(arguments, format);
    const int added = std::vsnprintf(text.text + text.length, room, format, arguments);
    va_end(arguments);
    if (added > 0)
        text.length += std::min(static_cast<std::size_t>(added), room - 1);
}

// Whether err shows the echo of what is typed, where the Enter that ends
// an answer typed after its prompt ends the prompt's line.
bool ShowsEcho(Screen screen)
{
    return screen == Screen::Echo || screen == Screen::EchoAfterPipe;
}

// Starts a line of its own when it would otherwise run on from a prompt.
// At the terminal the answers are typed on, the Enter that ended an
// answer typed after its prompt has started a new line already; so has a
// message written just before (a refusal the input's end followed).
Message StartMessage(const Session &session, bool enter_ended_the_line)
{
    Message message{{}, 0};
    const Screen screen = session.console.screen;
    const bool after_prompt = !session.message_last;
    const bool prompts_alone = screen == Screen::Prompts || screen == Screen::PromptsAfterPipe;
    if (after_prompt && (prompts_alone || (ShowsEcho(screen) && !enter_ended_the_line)))
        Add(message, "\n");
    Add(message, "stats: ");
    return message;
}

// A terminal echoes no line end after a read that Ctrl-D handed over in
// the middle of a line.  The screen that shows what is typed gets one, as
// if Enter had been typed, before anything else is written after it: so
// no prompt or message runs on from the typed text.
void EndTheTypedLine(Session &session)
{
    if (!TakeUnechoedLineEnd(session.reader))
        return;
    const Console &console = session.console;
    if (console.screen == Screen::EchoAfterPipe) {
        WriteMessage(console.err, "\n", 1);
    } else if (console.screen == Screen::Echo || console.screen == Screen::Aside) {
        std::fputc('\n', console.out);
        std::fflush(console.out);
    }
}

void Write(const Session &session, const Message &message)
{
    const Screen screen = session.console.screen;
    if (screen == Screen::EchoAfterPipe || screen == Screen::PromptsAfterPipe)
        AwaitPromptShown(session.console.out, PipeWatch{PipeContents, PauseMilliseconds});
    WriteMessage(session.console.err, message.text, message.length);
}

// Enough of a refused answer to recognise it by: characters, or bytes
// that code none.
constexpr std::size_t kQuoted = 40;

// The longest message: a line end, "stats: line N: " (N of up to 20
// digits), "the count ", a quote at its longest, the longest explanation
// (under 64) and what the count is for (under 48), the character named
// after it (under 64 besides the character), "; dropped: " with another
// quote, and the line end.
constexpr std::size_t kLongestQuote = 2 + kQuoted * kLongestShown + 3;
static_assert(kLongestKeyName <= kLongestShown + 1, "a key's name may be longer than a character shown");
static_assert(1 + 7 + 28 + 10 + kLongestQuote + 64 + 48 + 64 + kLongestShown + 11 + kLongestQuote + 1 <= kLongestMessage,
              "a message may not fit its buffer");

// How the answers' bytes code their characters: UTF-16 input reaches
// them in UTF-8.
const Charset &TypedCharset(const Session &session)
{
    // Set here rather than initialised: zeros that take no room in the
    // program's image, which on DOS is tight.
    static Charset utf8;
    utf8.coding = Coding::Utf8;
    if (session.reader.form == Form::Utf16Le || session.reader.form == Form::Utf16Be)
        return utf8;
    return session.console.text.typed;
}

// Returns whether the character was shown as itself, not escaped.
bool AddShown(Message &message, const Decoded &decoded, char byte, const Charset &shown, bool follows_shown = false)
{
    char text[kLongestShown + 1];
    const std::size_t length = Show(decoded, static_cast<unsigned char>(byte), shown, text, follows_shown);
    Add(message, "%.*s", static_cast<int>(length), text);
    return !IsEscape(text, length);
}

// The first characters of the answer in single quotes, each as the screen
// shows it; one that a terminal would act on, or that it cannot show, is
// escaped.  A cut never falls inside a character.
void AddQuoted(Message &message, const Answer &answer, const Session &session)
{
    const Charset &typed = TypedCharset(session);
    const Charset &shown = session.console.text.shown;
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    std::size_t at = 0;
    bool follows_shown = false;  // a combining mark would stand on the quote
    Add(message, "'");
    for (std::size_t quoted = 0; at < length && quoted < kQuoted; ++quoted) {
        char key[kLongestKeyName];
        const std::size_t keyed = NameKey(answer.text + at, length - at, session.console.interactive, key);
        if (keyed > 0) {
            Add(message, "%s", key);
            at += keyed;
            follows_shown = false;
            continue;
        }
        const Decoded decoded = DecodeCharacter(answer.text + at, length - at, typed);
        follows_shown = AddShown(message, decoded, answer.text[at], shown, follows_shown);
        at += decoded.bytes;
    }
    Add(message, at < answer.length ? "...'" : "'");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether every comma in the text stands after a digit and before exactly
// three, as thousands separators do.
bool CommasGroupThousands(const char *text, std::size_t length)
{
    bool any = false;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] != ',')
            continue;
        any = true;
        std::size_t digits = 0;
        while (at + 1 + digits < length && IsDigit(text[at + 1 + digits]))
            ++digits;
        if (at == 0 || !IsDigit(text[at - 1]) || digits != 3)
            return false;
    }
    return any;
}

// Names the commas of a refused value where they would make a number: as
// a decimal point (1,5), as thousands separators (1,234,567), or as
// either (1,000, which with a point is 1), where the hint covers both.
void AddWhatCommasMean(Message &message, const Answer &answer)
{
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    const char *comma = static_cast<const char *>(std::memchr(answer.text, ',', length));
    if (comma == nullptr)
        return;
    char read[kMaxAnswer + 1];
    std::memcpy(read, answer.text, length + 1);
    read[comma - answer.text] = '.';
    float value = 0;
    const bool as_point = ParseValue(read, length, &value) != Refusal::NotNumber;
    bool as_thousands = false;
    if (CommasGroupThousands(answer.text, length)) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < length; ++at) {
            if (answer.text[at] != ',')
                read[kept++] = answer.text[at];
        }
        read[kept] = '\0';
        as_thousands = ParseValue(read, kept, &value) != Refusal::NotNumber;
    }
    if (as_point && as_thousands)
        Add(message, "; no thousands separators, and the decimal point is '.'");
    else if (as_point)
        Add(message, "; the decimal point is '.'");
    else if (as_thousands)
        Add(message, "; no thousands separators");
}

// Names the answer's first character beyond ASCII, which may only look
// like one that is accepted, and says what to type instead of such a one.
// Without one, commas that would make a number are named.
void AddWhatLooksAlike(Message &message, const Answer &answer, Refusal refusal, const Session &session)
{
    const Charset &typed = TypedCharset(session);
    const Charset &shown = session.console.text.shown;
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    for (std::size_t at = 0; at < length;) {
        const Decoded decoded = DecodeCharacter(answer.text + at, length - at, typed);
        // A code page's byte has no known character, and may show as a
        // blank (FFh in code page 437): its value tells what it is.
        const auto byte = static_cast<unsigned char>(answer.text[at]);
        if (decoded.character == kNoCharacter && byte >= 0x80 && typed.coding == Coding::ShownBytes) {
            Add(message, "; byte %02Xh", static_cast<unsigned>(byte));
            return;
        }
        if (decoded.character != kNoCharacter && decoded.character >= 0x80) {
            Add(message, "; '");
            AddShown(message, decoded, answer.text[at], shown);
            Add(message, "' is U+%04lX", static_cast<unsigned long>(decoded.character));
            const char *instead = InsteadOf(decoded.character);
            if (instead != nullptr && *instead != '\0')
                Add(message, ", type '%s'", instead);
            else if (instead != nullptr)
                Add(message, ", type the number without it");
            return;
        }
        at += decoded.bytes;
    }
    if (refusal == Refusal::NotNumber)
        AddWhatCommasMean(message, answer);
}

// Where a message names the line: the counter stops at kLastLine.
void AddLine(Message &message, long line)
{
    Add(message, "line %ld%s: ", line, line < kLastLine ? "" : " or later");
}

void ReportEnd(const Session &session, ReadStatus status)
{
    const int error = errno;
    Message message = StartMessage(session, !EndedWithTheLineOpen(session.reader));
    const Reader &reader = session.reader;
    if (status == ReadStatus::Broken)
        AddLine(message, reader.line);
    if (status == ReadStatus::Broken && reader.fault == Fault::OddByte)
        Add(message, "the UTF-16 input ends inside a character");
    else if (status == ReadStatus::Broken)
        Add(message, "the UTF-16 input holds an unpaired surrogate, U+%04lX",
            static_cast<unsigned long>(reader.surrogate));
    else if (status == ReadStatus::End && session.max == 0)
        Add(message, "input ended before the count of numbers");
    else if (status == ReadStatus::End)
        Add(message, "input ended after %d of %d numbers", session.i, session.max);
    else if (session.max == 0)
        Add(message, "cannot read the count of numbers: %s", std::strerror(error));
    else
        Add(message, "cannot read number %d of %d: %s", session.i + 1, session.max, std::strerror(error));
    Add(message, "\n");
    Write(session, message);
}

// Whether the answer, the input's first, looks like the start of UTF-16
// text read without its byte-order mark: characters up to U+00FF, as
// numbers are, each a byte and a NUL (little-endian) or a NUL and a byte
// (big-endian).
bool LooksLikeUtf16(const Session &session, const Answer &answer)
{
    const std::size_t length = std::min(answer.length, kMaxAnswer);
    if (session.max != 0 || answer.line != 1 || !answer.first_on_line || session.reader.form != Form::Bytes ||
        length < 2)
        return false;
    const std::size_t nul_at = answer.text[0] == '\0' ? 0 : 1;
    for (std::size_t at = 0; at < length; ++at) {
        if ((at % 2 == nul_at) != (answer.text[at] == '\0'))
            return false;
    }
    return true;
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
    if (!interactive)
        AddLine(message, answer.line);
    if (LooksLikeUtf16(session, answer)) {
        Add(message, "the input looks like UTF-16 without its byte-order mark (");
        AddQuoted(message, answer, session);
        Add(message, "); stats reads UTF-16 only after the mark");
    } else {
        // A count refused is named as one; without the prompt that asks
        // for it in sight, as when the input is the numbers alone (seq 100
        // | stats), what the count is for is said too.
        if (session.max == 0)
            Add(message, "the count ");
        AddQuoted(message, answer, session);
        Add(message, " %s", Explain(refusal));
        if (session.max == 0 && !interactive && refusal != Refusal::TooLong)
            Add(message, "; the first answer says how many numbers follow");
        AddWhatLooksAlike(message, answer, refusal, session);
    }
    if (interactive) {
        if (dropped.length > 0) {
            Add(message, "; dropped: ");
            AddQuoted(message, dropped, session);
        }
    }
    Add(message, "\n");
    Write(session, message);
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
        Text<48> prompt{{}, 0};
        if (session.prompt_stands)
            Add(prompt, "\n");
        if (session.max == 0)
            Add(prompt, "Total Number of Elements: ");
        else
            Add(prompt, "Enter [%d] Number: ", session.i + 1);
        WritePrompt(console.out, prompt.text, prompt.length);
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

bool ReadCount(Session &session, std::int16_t &max)
{
    for (;;) {
        Answer answer;
        if (!Ask(session, answer))
            return false;
        const Refusal refusal = ParseCount(answer.text, answer.length, &max);
        if (refusal == Refusal::None)
            return true;
        if (!Refuse(session, answer, refusal))
            return false;
    }
}

bool ReadValue(Session &session, float &value)
{
    for (;;) {
        Answer answer;
        if (!Ask(session, answer))
            return false;
        const Refusal refusal = ParseValue(answer.text, answer.length, &value);
        if (refusal == Refusal::None)
            return true;
        if (!Refuse(session, answer, refusal))
            return false;
    }
}

}  // namespace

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

int RunDialogue(const Console &console)
{
    Session session{console, StartReading(console.in, console.interactive, console.text.ctrl_z_ends), 0, 0, false, false, false};
    float arrNumbers[100];
    std::int16_t max = 0;
    if (!ReadCount(session, max))
        return 1;
    session.max = max;
    for (; session.i < max; ++session.i) {
        if (!ReadValue(session, arrNumbers[session.i]))
            return 1;
    }

    Report report{{}, 0};
    Add(report, "\nTotal Numbers: %d", max);
    const float mean = CalculateMean(arrNumbers, max);
    const char *mode = CalculateMode(arrNumbers, max);
    const float median = CalculateMedian(arrNumbers, max);
    const char *range = CalculateRange(arrNumbers, max);
    const float variance = CalculateVariane(arrNumbers, max);
    const float samplevariance = CalculateSampleVariane(arrNumbers, max);
    const float devi = GetStandardDeviation(arrNumbers, max);
    const float sampledevi = GetSampleStandardDeviation(arrNumbers, max);

    Add(report, "\nMean: %f", static_cast<double>(mean));
    Add(report, "\nMedian: %f", static_cast<double>(median));
    Add(report, "\nMode: %s", mode);
    Add(report, "\nRange: %s", range);
    Add(report, "\nSample Variance: %f", static_cast<double>(samplevariance));
    Add(report, "\nPopulation Variance: %f", static_cast<double>(variance));
    Add(report, "\nSample Stdandrd Deviation: %f", static_cast<double>(sampledevi));
    Add(report, "\nPopulation Standard Deviation: %f", static_cast<double>(devi));
    std::FILE *out = console.out;
    // A write that fails may do so in fwrite, and fflush then has nothing
    // left to write, nor a reason to give.
    errno = 0;
    std::fwrite(report.text, 1, report.length, out);
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        const int error = ReasonOfFailedWrite(errno);
        // Nothing of the report stands before the message: out failed.
        Message message{{}, 0};
        Add(message, "stats: cannot write the report");
        if (error != 0)
            Add(message, ": %s", std::strerror(error));
        Add(message, "\n");
        Write(session, message);
        return 1;
    }
    return 0;
}
