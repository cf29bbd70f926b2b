#include "dialogue.h"

#include "answer.h"
#include "statistics.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

struct Session {
    const Console &console;
    Reader reader;
    std::int16_t max;  // 0 until the count is accepted
    std::int16_t i;    // values accepted so far
};

// A message after a prompt would otherwise run on from the prompt's line.
void StartMessage(const Session &session, bool after_prompt)
{
    if (session.console.shared_screen && after_prompt)
        std::fputc('\n', session.console.err);
    std::fputs("stats: ", session.console.err);
}

// Enough of a refused answer to recognise it by.
constexpr std::size_t kQuoted = 40;

// The first characters of the answer in single quotes; bytes that a
// terminal would act on are shown escaped.
void QuoteAnswer(const Answer &answer, std::FILE *err)
{
    const std::size_t length = std::min(answer.length, kQuoted);
    std::fputc('\'', err);
    for (std::size_t at = 0; at < length; ++at) {
        const auto c = static_cast<unsigned char>(answer.text[at]);
        if (c >= 0x20 && c < 0x7f)
            std::fputc(c, err);
        else
            std::fprintf(err, "\\x%02x", c);
    }
    std::fputs(answer.length > kQuoted ? "...'" : "'", err);
}

void ReportEnd(const Session &session, ReadStatus status)
{
    const int error = errno;
    StartMessage(session, true);
    std::FILE *err = session.console.err;
    std::fputs(status == ReadStatus::End ? "input ended" : "cannot read input", err);
    if (session.max == 0)
        std::fputs(" before the count of numbers", err);
    else
        std::fprintf(err, " after %d of %d numbers", session.i, session.max);
    if (status == ReadStatus::Error)
        std::fprintf(err, ": %s", std::strerror(error));
    std::fputc('\n', err);
}

// Says why the answer is refused.  Returns true if it may be asked again.
bool Refuse(Session &session, const Answer &answer, Refusal refusal)
{
    const bool interactive = session.console.interactive;
    // Answers after the first on a line were typed before the prompt now
    // standing on the screen.
    StartMessage(session, !interactive || !answer.first_on_line);
    if (!interactive)
        std::fprintf(session.console.err, "line %ld: ", answer.line);
    QuoteAnswer(answer, session.console.err);
    std::fprintf(session.console.err, " %s\n", Explain(refusal));
    if (interactive)
        DropLine(session.reader);
    return interactive;
}

// Makes the prompt visible and takes the answer to it.
bool Answered(Session &session, Answer &answer)
{
    std::fflush(session.console.out);
    const ReadStatus status = ReadAnswer(session.reader, answer);
    if (status == ReadStatus::Answer)
        return true;
    ReportEnd(session, status);
    return false;
}

bool ReadCount(Session &session, std::int16_t &max)
{
    for (;;) {
        std::fputs("Total Number of Elements: ", session.console.out);
        Answer answer;
        if (!Answered(session, answer))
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
        std::fprintf(session.console.out, "Enter [%d] Number: ", session.i + 1);
        Answer answer;
        if (!Answered(session, answer))
            return false;
        const Refusal refusal = ParseValue(answer.text, answer.length, &value);
        if (refusal == Refusal::None)
            return true;
        if (!Refuse(session, answer, refusal))
            return false;
    }
}

}  // namespace

int RunDialogue(const Console &console)
{
    Session session{console, StartReading(console.in), 0, 0};
    float arrNumbers[100];
    std::int16_t max = 0;
    if (!ReadCount(session, max))
        return 1;
    session.max = max;
    for (; session.i < max; ++session.i) {
        if (!ReadValue(session, arrNumbers[session.i]))
            return 1;
    }

    std::FILE *out = console.out;
    std::fprintf(out, "\nTotal Numbers: %d", max);
    const float mean = CalculateMean(arrNumbers, max);
    const char *mode = CalculateMode(arrNumbers, max);
    const float median = CalculateMedian(arrNumbers, max);
    const char *range = CalculateRange(arrNumbers, max);
    const float variance = CalculateVariane(arrNumbers, max);
    const float samplevariance = CalculateSampleVariane(arrNumbers, max);
    const float devi = GetStandardDeviation(arrNumbers, max);
    const float sampledevi = GetSampleStandardDeviation(arrNumbers, max);

    std::fprintf(out, "\nMean: %f", static_cast<double>(mean));
    std::fprintf(out, "\nMedian: %f", static_cast<double>(median));
    std::fprintf(out, "\nMode: %s", mode);
    std::fprintf(out, "\nRange: %s", range);
    std::fprintf(out, "\nSample Variance: %f", static_cast<double>(samplevariance));
    std::fprintf(out, "\nPopulation Variance: %f", static_cast<double>(variance));
    std::fprintf(out, "\nSample Stdandrd Deviation: %f", static_cast<double>(sampledevi));
    std::fprintf(out, "\nPopulation Standard Deviation: %f", static_cast<double>(devi));

    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        const int error = errno;
        std::fputs("stats: cannot write the report", console.err);
        if (error != 0)
            std::fprintf(console.err, ": %s", std::strerror(error));
        std::fputc('\n', console.err);
        return 1;
    }
    return 0;
}
