// What the platform says about the standard streams: who is at the other
// end of each, what is waiting in them, and how the input is read.  One
// small unit per platform, platform_posix.cpp, platform_windows.cpp and
// platform_dos.cpp; the dialogue above it uses plain standard C streams
// and includes no system header.
#ifndef STATS_PLATFORM_H
#define STATS_PLATFORM_H

#include "charset.h"

#include <cstddef>
#include <cstdio>

struct StandardStreams {
    bool typed;          // a person types stdin, at a terminal or console
    bool out_on_screen;  // stdout is a terminal or console
    bool err_on_screen;  // stderr is one
    bool out_to_pipe;    // stdout is a pipe to another program
    bool out_is_err;     // stdout and stderr are one file, or one screen
};

// Writes a message, UTF-8 as the shown coding allows, whole to `err`
// and flushes it: with fwrite, but at a Windows console as UTF-16 with
// WriteConsoleW, since the C library would pass its bytes on in a code
// page of its own choosing.
void WriteMessage(std::FILE *err, const char *text, std::size_t length);

// Writes a prompt whole to `out` and flushes it, so that it shows before
// the read that waits for its answer.  Where a line editor reads the
// answers, it learns the prompt too, to draw it again with the line.
void WritePrompt(std::FILE *out, const char *text, std::size_t length);

// Every message fits in this many bytes, the longest escaped quotes
// included: a platform that buffers stderr holds one whole, so that it
// goes out in a single write.
constexpr std::size_t kLongestMessage = 2048;

// The longest name NameKey writes, its NUL included: no longer than what
// Show writes for a character.
constexpr std::size_t kLongestKeyName = 10;

// Where the console gives a key that has no character as a NUL and the
// key's scan code, and a user knows a control character by its value
// rather than by a C escape (DOS): names what text[0] begins (length > 0)
// for a quote into `out`, "<F3>", "<Left>" or "<01h>", and returns how
// many bytes that is.  A key is named only when `typed`: in a file, a NUL
// is a byte like any other.  0, and nothing written, for a character that
// is shown as it is, and on every other platform.
std::size_t NameKey(const char *text, std::size_t length, bool typed, char *out);

// Asked once, at the start, of what PrepareStandardStreams found.
TextCoding DescribeText(const StandardStreams &streams);

// What one read of the input gave.
struct InputRead {
    std::size_t length;  // bytes given: 0 at the end of the input
    bool failed;         // the read failed, after those bytes (errno says why)
    bool handed_over;    // a terminal's read that ended without a line end:
                         // Ctrl-D in the middle of a line hands over what
                         // was typed, and the terminal echoes no line end
};

// Reads `in` once, at most `room` bytes (at least 4), as the system gives
// them: at a terminal or console a line at a time (at a Unix terminal
// through a line editor, where stats is built with one), at a pipe what it
// holds, from a file a block.  At a Windows console it reads the
// characters typed, whatever the code page, and gives them in UTF-8.  A
// stream with no descriptor (fmemopen) gives what the C library reads.
InputRead ReadInput(std::FILE *in, unsigned char *buffer, std::size_t room);

// Whether the stream is a terminal or console: a person's keyboard and
// screen, not a file, a pipe or another device.
bool OnScreen(std::FILE *stream);

// Asked once, at the start, before anything is read or written; readies
// the streams where the platform needs it.
StandardStreams PrepareStandardStreams();

// Whether the terminal that `in` reads has echoed typed input that has not
// been read yet (a paste, or typing ahead of the prompts), so that a prompt
// printed now stands after that echo, not at the start of a line.  A POSIX
// terminal echoes what is typed as it comes; a Windows console echoes a
// line only as the program reads it, so there it never has.
bool EchoedAhead(std::FILE *in);

// What the pipe that `out` writes to holds that the program at its other
// end has not taken yet.  Unknown where the pipe cannot be asked: Windows
// tells only what a pipe holds for the end that asks, to read.
enum class PipeFill { Empty, Holds, Unknown };
PipeFill PipeContents(std::FILE *out);

void PauseMilliseconds(int milliseconds);

// Why a write just failed, as an errno value, given what errno says: on
// Windows the C library turns a write to a pipe whose reader has gone
// into EINVAL, and the Windows error tells what happened.
#ifdef _WIN32
int ReasonOfFailedWrite(int error);
#else
inline int ReasonOfFailedWrite(int error)
{
    return error;
}
#endif

#endif
