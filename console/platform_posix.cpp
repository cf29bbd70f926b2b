#include "platform.h"
#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>

#include "file_identity.h"
#ifdef STATS_LINE_EDITOR
#include "line_editor.h"
#endif

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// An inode number is unique on its own device only.
bool SameIdentity(const FileIdentity &a, const FileIdentity &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool OnScreen(std::FILE *stream)
{
    return isatty(fileno(stream)) == 1;
}

StandardStreams PrepareStandardStreams()
{
    struct stat out {};
    struct stat err {};
    const bool out_known = fstat(STDOUT_FILENO, &out) == 0;
    const bool err_known = fstat(STDERR_FILENO, &err) == 0;
    const bool same_file = out_known && err_known && SameIdentity(out, err);
#ifdef STATS_LINE_EDITOR
    ChooseLineEditor();
#endif
    return StandardStreams{OnScreen(stdin), OnScreen(stdout), OnScreen(stderr), out_known && S_ISFIFO(out.st_mode),
                           same_file};
}

// The locale says how text is coded: the first of LC_ALL, LC_CTYPE and
// LANG that is set, as POSIX orders them.  These say how the person's
// screen shows text, not how stats behaves.  No setlocale: under C.UTF-8
// it alone costs a seventh of a whole run, and all that is needed is
// whether the codeset is UTF-8.
TextCoding DescribeText(const StandardStreams & /*streams*/)
{
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *locale = std::getenv(name);
        if (locale != nullptr && *locale != '\0')
            return CodingOfLocale(locale);
    }
    return CodingOfLocale(nullptr);
}

// One read(2), not the C library's: it tells where a read from a
// terminal ended, and is not locked for each byte.  A terminal in its
// usual (canonical) mode returns a line with its line end, or what was
// typed before Ctrl-D without one; in raw mode (stty -icanon) a read
// returns whatever has been typed, and ends nothing.
InputRead ReadInput(std::FILE *in, unsigned char *buffer, std::size_t room)
{
    const int descriptor = fileno(in);
#ifdef STATS_LINE_EDITOR
    // The editor's line ends with Enter's line end, or is the rest of a
    // line longer than a read: never handed over without one.
    if (descriptor == STDIN_FILENO && LineEditorInUse()) {
        const long got = ReadEditedLine(buffer, room);
        // An editor that could not be started gives up, and the terminal
        // is read in its own line mode, as without one.
        if (LineEditorInUse())
            return InputRead{got > 0 ? static_cast<std::size_t>(got) : 0, got < 0, false};
    }
#endif
    if (descriptor < 0) {
        const std::size_t got = std::fread(buffer, 1, room, in);
        return InputRead{got, std::ferror(in) != 0, false};
    }
    ssize_t got = 0;
    do
        got = read(descriptor, buffer, room);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return InputRead{0, true, false};
    const auto length = static_cast<std::size_t>(got);
    termios terminal{};
    const bool handed_over = length > 0 && buffer[length - 1] != '\n' && tcgetattr(descriptor, &terminal) == 0 &&
                             (terminal.c_lflag & ICANON) != 0;
    return InputRead{length, false, handed_over};
}

// A terminal or console here gives every key as characters, shown or
// escaped as such.
std::size_t NameKey(const char * /*text*/, std::size_t /*length*/, bool /*typed*/, char * /*out*/)
{
    return 0;
}

void WritePrompt(std::FILE *out, const char *text, std::size_t length)
{
    std::fwrite(text, 1, length, out);
    std::fflush(out);
#ifdef STATS_LINE_EDITOR
    if (out == stdout)
        NoteWritten(text, length);
#endif
}

void WriteMessage(std::FILE *err, const char *text, std::size_t length)
{
    std::fwrite(text, 1, length, err);
    std::fflush(err);
#ifdef STATS_LINE_EDITOR
    // A message that ends its line on the editor's screen leaves the
    // cursor at the start of the next.
    if (OnScreen(err))
        NoteWritten(text, length);
#endif
}

// A terminal gives a read at most one line, so the reader's buffer holds
// only the rest of the line being read; what the terminal holds beyond it
// is what poll sees.
bool EchoedAhead(std::FILE *in)
{
#ifdef STATS_LINE_EDITOR
    // The editor echoes a line only as it reads it: what waits unread has
    // not been shown.
    if (fileno(in) == STDIN_FILENO && LineEditorInUse())
        return false;
#endif
    pollfd ready{fileno(in), POLLIN, 0};
    return poll(&ready, 1, 0) > 0;
}

PipeFill PipeContents(std::FILE *out)
{
    int unread = 0;
    if (ioctl(fileno(out), FIONREAD, &unread) != 0)
        return PipeFill::Unknown;
    return unread > 0 ? PipeFill::Holds : PipeFill::Empty;
}

void PauseMilliseconds(int milliseconds)
{
    poll(nullptr, 0, milliseconds);
}
