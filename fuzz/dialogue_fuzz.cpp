// The whole dialogue on arbitrary bytes as its standard input.
#include "dialogue.h"
#include "oracle.h"
#include "statistics.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    int status;
    std::string out;
    std::string err;
};

// How a run is set up, from the input's first byte:
//   bits 0-1  the coding: ASCII both ways, UTF-8 both ways, UTF-8 typed
//             and ASCII shown (the C locale), or the DOS bytes
//   bit 2     a Ctrl-Z ends the input, as on Windows and DOS
//   bits 3-4  the screen: Apart, Aside, Prompts or Echo (the two through
//             a pipe wait 50 ms for each message, too long to fuzz)
//   bit 5     the input fails with EIO where it would end
//   bit 6     the report cannot be written (ENOSPC)
//   bit 7     nor can the first prompt
struct Setting {
    TextCoding text;
    Screen screen;
    bool read_fails;
    bool report_fails;
    bool prompt_fails;
};

Setting Decode(std::uint8_t byte)
{
    static const Coding kTyped[] = {Coding::Ascii, Coding::Utf8, Coding::Utf8, Coding::ShownBytes};
    static const Coding kShown[] = {Coding::Ascii, Coding::Utf8, Coding::Ascii, Coding::ShownBytes};
    static const Screen kScreens[] = {Screen::Apart, Screen::Aside, Screen::Prompts, Screen::Echo};
    Setting setting{};
    setting.text.typed = kTyped[byte & 3];
    setting.text.shown = kShown[byte & 3];
    setting.text.ctrl_z_ends = (byte & 4) != 0;
    setting.screen = kScreens[byte >> 3 & 3];
    setting.read_fails = (byte & 0x20) != 0;
    setting.report_fails = (byte & 0x40) != 0;
    setting.prompt_fails = (byte & 0x80) != 0;
    return setting;
}

// Gives its bytes, then fails with EIO where they end.
struct Failing {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at;
};

ssize_t ReadThenFail(void *cookie, char *buffer, std::size_t size)
{
    auto *failing = static_cast<Failing *>(cookie);
    if (failing->at == failing->size) {
        errno = EIO;
        return -1;
    }
    const std::size_t given = std::min(size, failing->size - failing->at);
    std::memcpy(buffer, failing->data + failing->at, given);
    failing->at += given;
    return static_cast<ssize_t>(given);
}

// Keeps what is written, but for the writes that fail: the first when
// the first prompt fails, and the report's when it does.
struct Output {
    std::string text;
    bool prompt_fails;
    bool report_fails;
    int writes;
};

ssize_t WriteOrFail(void *cookie, const char *data, std::size_t size)
{
    auto *output = static_cast<Output *>(cookie);
    const bool report = std::string(data, size).compare(0, 14, "\nTotal Numbers") == 0;
    if ((output->writes++ == 0 && output->prompt_fails) || (report && output->report_fails)) {
        errno = ENOSPC;
        return -1;
    }
    output->text.append(data, size);
    return static_cast<ssize_t>(size);
}

Run Converse(const std::uint8_t *data, std::size_t size, bool interactive, const Setting &setting)
{
    Failing failing{data, size, 0};
    // fmemopen's is read-only, so the cast away from const is never acted on.
    std::FILE *in = setting.read_fails ? fopencookie(&failing, "r", {ReadThenFail, nullptr, nullptr, nullptr})
                                       : fmemopen(const_cast<std::uint8_t *>(data), size, "r");
    // Unbuffered: each prompt, and the report, is one write.
    Output output{{}, setting.prompt_fails, setting.report_fails, 0};
    std::FILE *out = fopencookie(&output, "w", {nullptr, WriteOrFail, nullptr, nullptr});
    char *err_text = nullptr;
    std::size_t err_size = 0;
    std::FILE *err = open_memstream(&err_text, &err_size);
    if (in == nullptr || out == nullptr || err == nullptr)
        std::abort();
    std::setvbuf(out, nullptr, _IONBF, 0);
    Run run;
    run.status = RunDialogue(Console{in, out, err, interactive, setting.screen, setting.text});
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    run.out = output.text;
    run.err.assign(err_text, err_size);
    std::free(err_text);
    return run;
}

std::string Format(const char *format, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The prompts, the count line and the report for a sample read whole.
std::string Expected(const std::vector<float> &values)
{
    const auto max = static_cast<std::int16_t>(values.size());
    const float *v = values.data();
    std::string text = "Total Number of Elements: ";
    for (int i = 1; i <= max; ++i)
        text += "Enter [" + std::to_string(i) + "] Number: ";
    text += "\nTotal Numbers: " + std::to_string(max);
    text += Format("\nMean: %f", static_cast<double>(CalculateMean(v, max)));
    text += Format("\nMedian: %f", static_cast<double>(CalculateMedian(v, max)));
    text += std::string("\nMode: ") + CalculateMode(v, max);
    text += std::string("\nRange: ") + CalculateRange(v, max);
    text += Format("\nSample Variance: %f", static_cast<double>(CalculateSampleVariane(v, max)));
    text += Format("\nPopulation Variance: %f", static_cast<double>(CalculateVariane(v, max)));
    text += Format("\nSample Stdandrd Deviation: %f", static_cast<double>(GetSampleStandardDeviation(v, max)));
    text += Format("\nPopulation Standard Deviation: %f", static_cast<double>(GetStandardDeviation(v, max)));
    return text;
}

// The text of UTF-16 input after its byte-order mark, in UTF-8, up to
// the first fault: an odd byte at the end, or a surrogate without its
// other half.  False if there is one.  A U+001A that ends the input is
// the text's last character: what follows it, faults and all, is never
// read.
bool FromUtf16(const std::string &input, bool little_endian, bool ctrl_z_ends, std::string &text)
{
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(input[at]);
        const auto second = static_cast<unsigned char>(input[at + 1]);
        return little_endian ? static_cast<unsigned long>(second << 8 | first)
                             : static_cast<unsigned long>(first << 8 | second);
    };
    std::size_t at = 2;
    for (; at + 1 < input.size(); at += 2) {
        unsigned long character = unit(at);
        if (character >= 0xdc00 && character <= 0xdfff)
            return false;
        if (character >= 0xd800 && character <= 0xdbff) {
            if (at + 3 >= input.size() || unit(at + 2) < 0xdc00 || unit(at + 2) > 0xdfff)
                return false;
            character = 0x10000 + ((character - 0xd800) << 10) + (unit(at + 2) - 0xdc00);
            at += 2;
        }
        if (character == 0x1a && ctrl_z_ends) {
            text += '\x1a';
            return true;
        }
        if (character < 0x80) {
            text += static_cast<char>(character);
        } else if (character < 0x800) {
            text += static_cast<char>(0xc0 | character >> 6);
            text += static_cast<char>(0x80 | (character & 0x3f));
        } else if (character < 0x10000) {
            text += static_cast<char>(0xe0 | character >> 12);
            text += static_cast<char>(0x80 | (character >> 6 & 0x3f));
            text += static_cast<char>(0x80 | (character & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | character >> 18);
            text += static_cast<char>(0x80 | (character >> 12 & 0x3f));
            text += static_cast<char>(0x80 | (character >> 6 & 0x3f));
            text += static_cast<char>(0x80 | (character & 0x3f));
        }
    }
    return at == input.size();
}

// Where the answer numbered `index` from 0, which the text holds, ends.
std::size_t EndOfAnswer(const std::string &text, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t k = 0;; ++k) {
        while (IsBlank(text[at]))
            ++at;
        while (at < text.size() && !IsBlank(text[at]))
            ++at;
        if (k == index)
            return at;
    }
}

// The sample the input holds, or false if some answer must be refused or
// is missing.  Where the input fails instead of ending, the reader must
// not need more than it holds.
bool ReadSample(const std::string &input, const Setting &setting, std::vector<float> &values)
{
    // A byte-order mark counts only as the input's very first bytes.
    std::string text;
    bool whole = true;
    if (input.compare(0, 3, "\xef\xbb\xbf") == 0)
        text = input.substr(3);
    else if (input.compare(0, 2, "\xff\xfe") == 0 || input.compare(0, 2, "\xfe\xff") == 0)
        whole = FromUtf16(input, input[0] == '\xff', setting.text.ctrl_z_ends, text);
    else
        text = input;
    // Nothing after a Ctrl-Z that ends the input is read: the input ends
    // there, whatever way it would have ended.
    bool ended_by_ctrl_z = false;
    const std::size_t ctrl_z = text.find('\x1a');
    if (setting.text.ctrl_z_ends && ctrl_z != std::string::npos) {
        text.resize(ctrl_z);
        ended_by_ctrl_z = true;
    }
    const std::vector<std::string> answers = SplitAnswers(text);
    long count = 0;
    if (answers.empty() || !OracleCount(answers[0], &count))
        return false;
    for (long k = 1; k <= count; ++k) {
        float value = 0;
        if (k >= static_cast<long>(answers.size()) || !OracleValue(answers[static_cast<std::size_t>(k)], &value))
            return false;
        values.push_back(value);
    }
    // The reader takes the byte after the last value, to see that it ends
    // there: a fault in its place is met.  A failing input here is a stdio
    // stream, which one fread takes whole, its bytes and the failure
    // together (a descriptor's read would fail only when asked for more):
    // the reader meets the failure wherever it meets the end, at a Ctrl-Z
    // too.
    const bool more = EndOfAnswer(text, static_cast<std::size_t>(count)) < text.size();
    if (setting.read_fails)
        return more;
    return whole || more || ended_by_ctrl_z;
}

// How many messages the error stream holds, or -1 if one of them is not
// a finished "stats: " line.  A message may first end the line a prompt
// left open, with an empty line of its own.
int MessageLines(const std::string &err)
{
    if (!err.empty() && err.back() != '\n')
        return -1;
    int lines = 0;
    for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
        if (err[at] == '\n')
            continue;
        if (err.compare(at, 7, "stats: ") != 0)
            return -1;
        ++lines;
    }
    return lines;
}

// Whether each character of the messages is one their screen shows, and
// none a control but the line end: ASCII only on an ASCII screen, valid
// UTF-8 without C1 controls on a UTF-8 one, any byte above 7Fh on DOS.
bool ShownAsItCan(const std::string &err, Coding shown)
{
    for (std::size_t at = 0; at < err.size();) {
        const auto byte = static_cast<unsigned char>(err[at]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f)
            return false;
        if (byte < 0x80 || shown == Coding::ShownBytes) {
            ++at;
            continue;
        }
        if (shown != Coding::Utf8)
            return false;
        // The lead byte's length and least code point, as RFC 3629 has them.
        const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        const unsigned long least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        if (byte < 0xc2 || byte > 0xf4 || at + length > err.size())
            return false;
        unsigned long character = byte & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(err[at + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            character = character << 6 | (next & 0x3f);
        }
        if (character < least || character > 0x10ffff || (character >= 0xd800 && character <= 0xdfff) ||
            character <= 0x9f)
            return false;
        at += length;
    }
    return true;
}

[[noreturn]] void Fail(const char *what, const Run &run)
{
    std::fprintf(stderr, "%s: status %d\n--- out\n%s\n--- err\n%s\n", what, run.status, run.out.c_str(),
                 run.err.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Setting setting = Decode(size > 0 ? data[0] : 0);
    if (size > 0) {
        ++data;
        --size;
    }
    const std::string input(reinterpret_cast<const char *>(data), size);

    const Run batch = Converse(data, size, false, setting);
    std::vector<float> values;
    const bool good = ReadSample(input, setting, values);
    if (good && (setting.report_fails || setting.prompt_fails)) {
        if (batch.status != 1 || MessageLines(batch.err) != 1 ||
            batch.err.find("stats: cannot write the report") == std::string::npos)
            Fail("a report that could not be written did not fail with its message", batch);
    } else if (good) {
        if (batch.status != 0 || !batch.err.empty())
            Fail("a good input failed", batch);
        if (batch.out != Expected(values))
            Fail("the report differs from the statistics", batch);
    } else {
        if (batch.status != 1)
            Fail("a bad input did not fail", batch);
        if (batch.out.find("\nTotal Numbers") != std::string::npos)
            Fail("a failed run printed a report", batch);
        if (MessageLines(batch.err) != 1)
            Fail("a failed run did not give exactly one message line", batch);
    }
    if (!ShownAsItCan(batch.err, setting.text.shown))
        Fail("a message holds what its screen cannot show, or a control", batch);

    // Asking again must also come to an end, whatever is typed.
    const Run typed = Converse(data, size, true, setting);
    if (typed.status != 0 && typed.status != 1)
        Fail("odd exit status", typed);
    const bool reported = typed.out.find("\nPopulation Standard Deviation: ") != std::string::npos;
    if (!setting.prompt_fails && (typed.status == 0) != reported)
        Fail("report and status disagree", typed);
    if (MessageLines(typed.err) < 0)
        Fail("a message line unfinished or without the program's name", typed);
    if (!ShownAsItCan(typed.err, setting.text.shown))
        Fail("a message holds what its screen cannot show, or a control", typed);
    return 0;
}
