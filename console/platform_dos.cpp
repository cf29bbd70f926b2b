#include "platform.h"

#include <dos.h>
#include <errno.h>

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
    Charset charset;
    charset.coding = Coding::ShownBytes;
    return TextCoding{charset, charset, true};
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
        errno = error == 5 ? EACCES : error == 6 ? EBADF : EIO;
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

void WriteMessage(std::FILE *err, const char *text, std::size_t length)
{
    std::fwrite(text, 1, length, err);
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
