#include "platform.h"

#include "file_identity.h"
#include "text.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The C library keeps the handle as an integer.
HANDLE HandleOf(std::FILE *stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));  // NOLINT(performance-no-int-to-ptr)
}

// Files are told apart by volume and file index, as st_dev and st_ino do
// on POSIX (the C library's st_ino is always 0 here).  A pipe has no file
// index, but it is one kernel object however many handles name it:
// CompareObjectHandles says so, from Windows 10 on.
bool SameFile(HANDLE a, HANDLE b)  // NOLINT(bugprone-easily-swappable-parameters): either order
{
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    if (GetFileInformationByHandle(a, &first) != 0 && GetFileInformationByHandle(b, &second) != 0)
        return SameIdentity(first, second);
    using Compare = BOOL(WINAPI *)(HANDLE, HANDLE);
    HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
    FARPROC found = kernelbase != nullptr ? GetProcAddress(kernelbase, "CompareObjectHandles") : nullptr;
    // Through void (*)() as GetProcAddress's own type does not match.
    const auto compare = reinterpret_cast<Compare>(reinterpret_cast<void (*)()>(found));
    return compare != nullptr && compare(a, b) != 0;
}

// UTF-16 from the console in UTF-8, as text.cpp encodes it; a surrogate
// left unpaired is encoded as it is, which the reader's decoding then
// takes for bytes that code no character.
std::size_t ToUtf8(const wchar_t *wide, std::size_t count, unsigned char *out)
{
    std::size_t length = 0;
    for (std::size_t at = 0; at < count; ++at) {
        auto character = static_cast<char32_t>(wide[at]);
        const char32_t paired =
            at + 1 < count ? PairSurrogates(character, static_cast<char32_t>(wide[at + 1])) : kNoCharacter;
        if (paired != kNoCharacter) {
            character = paired;
            ++at;
        }
        length += EncodeUtf8(character, reinterpret_cast<char *>(out + length));
    }
    return length;
}

}  // namespace

bool SameIdentity(const FileIdentity &a, const FileIdentity &b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// A console is a handle that has a console mode.  _isatty is true of
// every character device, the NUL device among them, and its true is not
// always 1.
bool OnScreen(std::FILE *stream)
{
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

StandardStreams PrepareStandardStreams()
{
    // Input is read as bytes, without the C library's text mode: UTF-16
    // may hold the byte 0x1a inside a character (U+041A).  The dialogue
    // takes CR LF for a line end, and ends the input at a Ctrl-Z
    // character, typed at a console (then Enter) or in a file, as Windows
    // programs read text.
    _setmode(_fileno(stdin), _O_BINARY);
    const bool typed = OnScreen(stdin);
    const bool out_on_screen = OnScreen(stdout);
    const bool err_on_screen = OnScreen(stderr);
    // The C library leaves a console's stdout and every stderr unbuffered,
    // and then writes them a character at a time.  The dialogue flushes
    // each prompt, each message and the report, so with a buffer that
    // holds the longest of them each goes out in one write.
    // Text mode, though, hands the console a line end's CR LF through a
    // buffer of a kilobyte, a write for each, where the report may be
    // longer; a console starts a new line at LF alone.
    if (out_on_screen) {
        _setmode(_fileno(stdout), _O_BINARY);
        std::setvbuf(stdout, nullptr, _IOFBF, 4096);
    }
    std::setvbuf(stderr, nullptr, _IOFBF, kLongestMessage);
    const HANDLE out = HandleOf(stdout);
    // A process has one console: both show there.
    const bool out_is_err = (out_on_screen && err_on_screen) || SameFile(out, HandleOf(stderr));
    return StandardStreams{typed, out_on_screen, err_on_screen, GetFileType(out) == FILE_TYPE_PIPE, out_is_err};
}

// What is typed at a console is read as UTF-16 and given in UTF-8.  A
// message there is written as UTF-16, so it shows any character the
// console has a glyph for.  Elsewhere no coding is known: input is taken
// as UTF-8 where it is valid UTF-8, and a message in a file or a pipe
// keeps to ASCII.
TextCoding DescribeText(const StandardStreams &streams)
{
    return TextCoding{Coding::Utf8, streams.err_on_screen ? Coding::Utf8 : Coding::Ascii, true};
}

// A console is read with ReadConsoleW, as the characters typed: ReadFile
// would give them in the console's input code page, which has turned
// what it lacks into look-alikes (U+2212 into '-') or '?'.  A line is
// echoed, edited and ended (Ctrl-Z, then Enter) as ReadFile's is.  Any
// other handle is read as the C library reads it, in binary mode.
InputRead ReadInput(std::FILE *in, unsigned char *buffer, std::size_t room)
{
    const HANDLE handle = HandleOf(in);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) == 0) {
        const int got = _read(_fileno(in), buffer, static_cast<unsigned>(room));
        if (got >= 0)
            return InputRead{static_cast<std::size_t>(got), false, false};
        // A directory cannot be read: ERROR_INVALID_FUNCTION, which the C
        // library takes for EINVAL.
        FILE_BASIC_INFO file{};
        if (GetLastError() == ERROR_INVALID_FUNCTION &&
            GetFileInformationByHandleEx(handle, FileBasicInfo, &file, sizeof file) != 0 &&
            (file.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            errno = EISDIR;
        return InputRead{0, true, false};
    }
    // A UTF-16 unit takes at most 3 bytes of UTF-8, a pair of them 4.  The
    // first half of a pair that a full read cuts off waits for the next.
    static wchar_t cut_pair = 0;
    wchar_t wide[2048];
    const std::size_t most = std::min(room / 3, sizeof wide / sizeof *wide);
    std::size_t count = 0;
    if (cut_pair != 0) {
        wide[count++] = cut_pair;
        cut_pair = 0;
    }
    DWORD got = 0;
    // Ctrl-C ends a read with nothing in it; the console's handler then
    // ends the process.  No other read at a console comes back empty: a
    // line holds at least its line end.
    for (;;) {
        if (ReadConsoleW(handle, wide + count, static_cast<DWORD>(most - count), &got, nullptr) == 0) {
            errno = EIO;
            return InputRead{0, true, false};
        }
        if (got > 0 || GetLastError() != ERROR_OPERATION_ABORTED)
            break;
    }
    count += got;
    if (count == most && count > 1 && IsFirstSurrogate(static_cast<char32_t>(wide[count - 1])))
        cut_pair = wide[--count];
    return InputRead{ToUtf8(wide, count, buffer), false, false};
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
}

void WriteMessage(std::FILE *err, const char *text, std::size_t length)
{
    // Each LF as CR LF, as text mode writes it: at most twice the length.
    wchar_t wide[2 * kLongestMessage];
    const int count = length > 0 && length <= kLongestMessage && OnScreen(err)
                          ? MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(length), wide, kLongestMessage)
                          : 0;
    if (count <= 0) {
        std::fwrite(text, 1, length, err);
        std::fflush(err);
        return;
    }
    std::size_t line_ends = 0;
    for (int at = 0; at < count; ++at)
        line_ends += wide[at] == L'\n' ? 1 : 0;
    const std::size_t total = static_cast<std::size_t>(count) + line_ends;
    for (std::size_t at = static_cast<std::size_t>(count), end = total; at-- > 0;) {
        wide[--end] = wide[at];
        if (wide[at] == L'\n')
            wide[--end] = L'\r';
    }
    DWORD written = 0;
    WriteConsoleW(HandleOf(err), wide, static_cast<DWORD>(total), &written, nullptr);
}

bool EchoedAhead(std::FILE * /*in*/)
{
    return false;
}

// PeekNamedPipe counts what a pipe holds for the handle it is given to
// read: on stdout, what flows towards stats, not the prompt that waits for
// the other end.  No call counts that.
PipeFill PipeContents(std::FILE * /*out*/)
{
    return PipeFill::Unknown;
}

void PauseMilliseconds(int milliseconds)
{
    Sleep(static_cast<DWORD>(milliseconds));
}

// The C library knows ERROR_BROKEN_PIPE for a pipe whose reader has gone,
// but Windows says ERROR_NO_DATA when a write finds it so (wine
// ERROR_PIPE_NOT_CONNECTED), which it takes for EINVAL.  Any other reason
// it names itself (a full disk as ENOSPC).
int ReasonOfFailedWrite(int error)
{
    const DWORD windows_error = GetLastError();
    if (error == EINVAL && (windows_error == ERROR_NO_DATA || windows_error == ERROR_PIPE_NOT_CONNECTED))
        return EPIPE;
    return error;
}
