#include "platform.h"

#include <dos.h>
#include <errno.h>
#include <stdio.h>

// The console is a character device (bit 7 of its device information)
// that is the standard input or output device (bit 0 or 1).  NUL is a
// character device too, but neither.
bool OnScreen(std::FILE *stream)
{
    uint16_t info = 0;
    if (DosDeviceInfo(static_cast<uint16_t>(fileno(stream)), &info) != 0)
        return false;
    return (info & 0x80) != 0 && (info & 0x03) != 0;
}

StandardStreams PrepareStandardStreams()
{
    // The C library's buffers hold each prompt, each message and the
    // report whole.
    const bool out_on_screen = OnScreen(stdout);
    const bool err_on_screen = OnScreen(stderr);
    // There is one console.  Nor is there a pipe: | goes through a
    // temporary file.  COMMAND.COM has no 2>, but a program that starts
    // stats may point stdout and stderr at one file, as 2>&1 would.
    const uint8_t out_file = DosFileTableEntry(1);
    const bool out_is_err = (out_on_screen && err_on_screen) || (out_file != 0xff && out_file == DosFileTableEntry(2));
    return StandardStreams{OnScreen(stdin), out_on_screen, err_on_screen, false, out_is_err};
}

// Input is read as it is, so that a UTF-16 file's 0x1A bytes reach the
// reader, which ends the input at a Ctrl-Z character as DOS programs do:
// typed at the console (then Enter), or in a file.  Every byte from 0x80
// on is a character of the console's code page, which the screen shows
// as it is; which character is not known without a table of each code
// page, so none is named by its code point.
TextCoding DescribeText(const StandardStreams & /*streams*/)
{
    return TextCoding{Coding::ShownBytes, Coding::ShownBytes, true};
}

// Straight into the reader's buffer with int 21h AH=3Fh, as the C
// library would, without its buffer between.  The console gives a line
// at a time, its CR LF included.  NUL reads as empty: on MS-DOS it gives
// no bytes, but DOSBox's gives zeros without end.
InputRead ReadInput(std::FILE *in, unsigned char *buffer, std::size_t room)
{
    const auto handle = static_cast<uint16_t>(fileno(in));
    uint16_t info = 0;
    if (DosDeviceInfo(handle, &info) == 0 && (info & 0x84) == 0x84)
        return InputRead{0, false, false};
    uint16_t got = 0;
    const uint16_t error = DosRead(handle, buffer, static_cast<uint16_t>(room), &got);
    if (error != 0) {
        errno = DosErrno(error);
        return InputRead{0, true, false};
    }
    DosActOnCtrlC(info, buffer, got);
    return InputRead{got, false, false};
}

void WritePrompt(std::FILE *out, const char *text, std::size_t length)
{
    std::fwrite(text, 1, length, out);
    std::fflush(out);
}

// The keys of the editing block and the arrows, by their scan codes from
// 47h on; the keypad's - 5 + (4Ah, 4Ch, 4Eh) give characters.  Each is
// a format of its own, as the function keys' and a byte's are.
const char *const kKeys[] = {"<Home>", "<Up>", "<PgUp>", nullptr, "<Left>", nullptr, "<Right>",
                             nullptr, "<End>", "<Down>", "<PgDn>", "<Ins>", "<Del>"};

std::size_t NameKey(const char *text, std::size_t length, bool typed, char *out)
{
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte >= 0x20 && byte != 0x7f)
        return 0;
    const bool key = byte == 0 && typed && length > 1;
    int code = key ? static_cast<unsigned char>(text[1]) : byte;
    const char *format = key ? "<00h %02Xh>" : "<%02Xh>";
    if (key && code >= 0x3b && code <= 0x44) {
        format = "<F%d>";
        code -= 0x3a;
    } else if (key && code >= 0x47 && code <= 0x53 && kKeys[code - 0x47] != nullptr) {
        format = kKeys[code - 0x47];
    }
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#pragma clang diagnostic ignored "-Wformat-extra-args"
    std::snprintf(out, kLongestKeyName, format, code);
#pragma clang diagnostic pop
    return key ? 2 : 1;
}

// The screen has 80 columns, and a line of all 80 moves the cursor to the
// next by itself, so that the line end after it would leave an empty one:
// at the console a message breaks at a space before a word that would
// pass the 79th column, and goes on indented by two.  A word longer than
// that is left whole, for the screen to wrap.  A file or a device gets
// the message as it is.
void WriteMessage(std::FILE *err, const char *text, std::size_t length)
{
    const std::size_t width = OnScreen(err) ? 79 : length;
    std::size_t column = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] == ' ') {
            std::size_t word = at + 1;
            while (word < length && text[word] != ' ' && text[word] != '\n')
                ++word;
            // The space itself is the indent's second.
            if (column + (word - at) > width) {
                std::fputs("\n ", err);
                column = 1;
            }
        }
        std::fputc(text[at], err);
        column = text[at] == '\n' ? 0 : column + 1;
    }
    std::fflush(err);
}

// DOS echoes a key only while a read is under way, so nothing typed ahead
// stands on the screen before a prompt.
bool EchoedAhead(std::FILE * /*in*/)
{
    return false;
}

PipeFill PipeContents(std::FILE * /*out*/)
{
    return PipeFill::Empty;
}

void PauseMilliseconds(int /*milliseconds*/) {}
