// Runs stats.exe as Windows runs a program: handles given to
// CreateProcess, as cmd does for <file, >file, 2>&1 and pipes.
#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <windows.h>

namespace {

// Inheritable, so that the program gets it as a standard handle.
SECURITY_ATTRIBUTES Inherited()
{
    return SECURITY_ATTRIBUTES{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
}

// A new temporary file for the program, removed once the last handle is
// closed.
HANDLE TemporaryFile()
{
    return TemporaryFileHandle(true);
}

std::string ReadAll(HANDLE handle)
{
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0)
        text.append(buffer, got);
    return text;
}

// The whole of a temporary file, from its start; the handle is closed.
std::string Contents(HANDLE file)
{
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    std::string text = ReadAll(file);
    CloseHandle(file);
    return text;
}

// Ends the test run, saying what failed and why: an abort alone would end
// it with nothing said.  CreateProcess fails when the program dies before
// it has started, as under wine when there is no room for its shared user
// data; wine's own message on that comes just before.
[[noreturn]] void Die(const char *what)
{
    std::fprintf(stderr, "process_windows: %s failed, Windows error %lu\n", what, GetLastError());
    std::fflush(stderr);
    std::abort();
}

// This tree's stats.exe, or the one STATS_UNDER_TEST names (the zip's).
const char *Binary()
{
    const char *other = std::getenv("STATS_UNDER_TEST");
    return other != nullptr && *other != '\0' ? other : STATS_BINARY;
}

// Starts stats.exe with these standard handles; the handle to its process.
HANDLE Start(HANDLE in, HANDLE out, HANDLE err)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    char command[] = "stats.exe";
    if (CreateProcessA(Binary(), command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) == 0)
        Die("CreateProcess");
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The exit status, once the program has ended or been ended after
// `timeout_ms` (then 142, as SIGALRM would give on POSIX).
int WaitFor(HANDLE process, DWORD timeout_ms = INFINITE)
{
    if (WaitForSingleObject(process, timeout_ms) == WAIT_TIMEOUT) {
        TerminateProcess(process, 142);
        WaitForSingleObject(process, INFINITE);
    }
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    return static_cast<int>(status);
}

HANDLE InputHandle(const std::string &input)
{
    const HANDLE in = TemporaryFile();
    DWORD written = 0;
    WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    SetFilePointer(in, 0, nullptr, FILE_BEGIN);
    return in;
}

constexpr const char *kFullDevice = "Z:\\dev\\full";

HANDLE OpenFullDevice()
{
    SECURITY_ATTRIBUTES inherited = Inherited();
    return CreateFileA(kFullDevice, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                       nullptr);
}

// stats with stdin on `in`, which is closed after, stdout as `output` says
// and stderr on a file of its own.
Finished RunWith(HANDLE in, Output output, DWORD timeout_ms)
{
    // No closed stdout here: the tests that want one are skipped.
    if (output == Output::Closed)
        std::abort();
    const HANDLE out = output == Output::Full ? OpenFullDevice() : TemporaryFile();
    if (out == INVALID_HANDLE_VALUE)
        Die("opening the full device");
    const HANDLE err = TemporaryFile();
    Finished finished;
    finished.status = WaitFor(Start(in, output == Output::WithErr ? err : out, err), timeout_ms);
    CloseHandle(in);
    finished.out = output == Output::Full ? std::string() : Contents(out);
    finished.err = Contents(err);
    if (output == Output::WithErr)
        std::swap(finished.out, finished.err);
    return finished;
}

}  // namespace

Finished RunStats(const std::string &input, Output output)
{
    return RunWith(InputHandle(input), output, INFINITE);
}

Finished RunStatsReading(const char *path, unsigned seconds)
{
    SECURITY_ATTRIBUTES inherited = Inherited();
    // Backup semantics open a directory too.
    const HANDLE in = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        Die("opening the input");
    return RunWith(in, Output::File, seconds * 1000);
}

std::vector<std::string> RunStatsCountingErrWrites(const std::string &input)
{
    static int runs = 0;
    const std::string name =
        "\\\\.\\pipe\\stats-err-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs);
    const HANDLE ours = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1,
                                         0, 65536, 0, nullptr);
    if (ours == INVALID_HANDLE_VALUE)
        Die("making the message pipe");
    SECURITY_ATTRIBUTES inherited = Inherited();
    const HANDLE theirs = CreateFileA(name.c_str(), GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr);
    if (theirs == INVALID_HANDLE_VALUE)
        Die("opening the message pipe");
    const HANDLE in = InputHandle(input);
    const HANDLE out = TemporaryFile();
    const HANDLE process = Start(in, out, theirs);
    CloseHandle(theirs);
    CloseHandle(in);
    // One read, one message, until the program's end closes the pipe.
    std::vector<std::string> writes;
    char buffer[8192];
    DWORD got = 0;
    while (ReadFile(ours, buffer, sizeof buffer, &got, nullptr) != 0)
        writes.emplace_back(buffer, got);
    if (GetLastError() != ERROR_BROKEN_PIPE)
        writes.emplace_back("<read failed>");
    WaitFor(process);
    CloseHandle(ours);
    CloseHandle(out);
    return writes;
}

bool HasFullDevice()
{
    const HANDLE full = OpenFullDevice();
    if (full == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(full);
    return true;
}

Finished RunStatsIntoGonePipe(const std::string &input)
{
    const HANDLE in = InputHandle(input);
    const HANDLE err = TemporaryFile();
    SECURITY_ATTRIBUTES inherited = Inherited();
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    if (CreatePipe(&out_read, &out_write, &inherited, 0) == 0)
        Die("making the pipe");
    CloseHandle(out_read);
    Finished finished;
    finished.status = WaitFor(Start(in, out_write, err));
    CloseHandle(in);
    CloseHandle(out_write);
    finished.err = Contents(err);
    return finished;
}

Finished RunStatsOnPipes(const std::string &input, bool one_pipe)
{
    const HANDLE in = InputHandle(input);
    SECURITY_ATTRIBUTES inherited = Inherited();
    HANDLE out_read = nullptr;
    HANDLE out_write = nullptr;
    HANDLE err_read = nullptr;
    HANDLE err_write = nullptr;
    // For 2>&1 cmd gives stderr a duplicate of stdout's handle: another
    // handle value, the same pipe.
    const HANDLE self = GetCurrentProcess();
    if (CreatePipe(&out_read, &out_write, &inherited, 0) == 0 ||
        (one_pipe ? DuplicateHandle(self, out_write, self, &err_write, 0, TRUE, DUPLICATE_SAME_ACCESS)
                  : CreatePipe(&err_read, &err_write, &inherited, 0)) == 0)
        Die("making the pipes");
    // The ends read here stay here.
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    if (!one_pipe)
        SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    const HANDLE process = Start(in, out_write, err_write);
    CloseHandle(in);
    CloseHandle(out_write);
    CloseHandle(err_write);
    // A run writes far less than a pipe holds, so one pipe can be read to
    // its end before the other.
    Finished finished;
    finished.out = ReadAll(out_read);
    CloseHandle(out_read);
    if (!one_pipe) {
        finished.err = ReadAll(err_read);
        CloseHandle(err_read);
    }
    finished.status = WaitFor(process);
    return finished;
}

// Every test that uses what follows is skipped on Windows before it calls
// it (SKIP_WITHOUT_POSIX); these only give the linker its symbols.
Finished RunStatsWithoutInput() { std::abort(); }
Finished RunStatsOnHeldPipe(const std::string &, unsigned) { std::abort(); }
Live StartOnPipes() { std::abort(); }
Terminal OpenTerminal() { std::abort(); }
bool OpenTerminalSharingInodeWith(const char *, Terminal &) { std::abort(); }
Live StartOnTerminal(const Streams &, Terminal) { std::abort(); }
bool ReadUntil(Live &, const std::string &) { std::abort(); }
void ReadToEnd(Live &) { std::abort(); }
bool AwaitReading(const Live &) { std::abort(); }
bool Type(Live &, const std::string &) { std::abort(); }
bool Paste(Live &, const std::string &, const std::string &) { std::abort(); }
int Wait(const Live &) { std::abort(); }
