#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <utility>
#include <pty.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);
constexpr int kPatienceMs = 10000;
// How long a program must go on waiting for input, with nothing more
// written, before the tests take it that nothing more will come.
constexpr auto kQuiet = std::chrono::milliseconds(300);

[[noreturn]] void Exec()
{
#ifdef STATS_EMULATOR
    // A cross-built stats runs under the emulator that runs the tests.
    const char *const command[] = {STATS_EMULATOR, STATS_BINARY, nullptr};
    execvp(command[0], const_cast<char *const *>(command));
#else
    execl(STATS_BINARY, "stats", static_cast<char *>(nullptr));
#endif
    std::perror("exec " STATS_BINARY);
    _exit(127);
}

int StatusOf(int raw)
{
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    return 128 + WTERMSIG(raw);
}

int WaitFor(pid_t pid)
{
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return StatusOf(raw);
}

void Sleep(int ms)
{
    const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

Finished Collect(pid_t pid, std::FILE *out, std::FILE *err)
{
    Finished finished;
    finished.status = WaitFor(pid);
    finished.out = Slurp(out);
    finished.err = Slurp(err);
    return finished;
}

enum class Got { Some, End, Nothing };

// Reads one chunk, waiting at most timeout_ms for it.
Got ReadSome(int fd, std::string &seen, int timeout_ms)
{
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0)
        return Got::Nothing;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0)  // a pseudo-terminal reports EIO once the program is gone
        return Got::End;
    seen.append(buffer, static_cast<std::size_t>(got));
    return Got::Some;
}

// Copies stdin to `to` as the Relay says, until stdin ends.  What comes
// is written on while it is still in the pipe, and only then taken out of
// it: a program that waits for its pipe to empty finds what it wrote on
// the other side already, however the two are scheduled.
[[noreturn]] void RunRelay(const Relay &relay, int to)
{
    int copy[2];
    if (pipe(copy) != 0)
        _exit(1);
    char buffer[4096];
    for (;;) {
        // Whatever comes stays hold_ms in the pipe, however long it came
        // after the last.
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        poll(&ready, 1, -1);
        Sleep(relay.hold_ms);
        const ssize_t held = tee(STDIN_FILENO, copy[1], sizeof buffer, 0);
        if (held <= 0)
            _exit(held == 0 ? 0 : 1);
        const auto length = static_cast<std::size_t>(held);
        if (read(copy[0], buffer, length) != held || write(to, buffer, length) != held)
            _exit(1);
        // The pipe has no other reader, so it holds all that was copied.
        if (read(STDIN_FILENO, buffer, length) != held)
            _exit(1);
    }
}

// The start of /proc/PID/syscall for a process asleep in a read of its
// standard input: the call's number, then the descriptor, 0.  The number
// is the one of the process that actually runs: 0 on x86-64, 3 on i386,
// and under qemu-user the host's, whatever the target's is.  So it is
// taken from a child of the tests' own, started as stats is, that waits
// in such a read; empty where the kernel does not tell.
const std::string &ReadCallShown()
{
    static const std::string shown = [] {
        int input[2];
        int ready[2];
        if (pipe(input) != 0)
            return std::string();
        if (pipe(ready) != 0) {
            close(input[0]);
            close(input[1]);
            return std::string();
        }
        const pid_t child = fork();
        if (child == 0) {
            close(input[1]);
            close(ready[0]);
            dup2(input[0], STDIN_FILENO);
            char byte = 0;
            _exit(write(ready[1], &byte, 1) == 1 && read(STDIN_FILENO, &byte, 1) == 0 ? 0 : 1);
        }
        close(input[0]);
        close(ready[1]);
        std::string call;
        char byte = 0;
        if (child > 0 && read(ready[0], &byte, 1) == 1) {
            const std::string proc = "/proc/" + std::to_string(child);
            for (int waited = 0; waited < kPatienceMs && call.empty(); ++waited) {
                char state = 0;
                std::FILE *stat = std::fopen((proc + "/stat").c_str(), "r");
                const bool asleep =
                    stat != nullptr && std::fscanf(stat, "%*d (%*[^)]) %c", &state) == 1 && state == 'S';
                if (stat != nullptr)
                    std::fclose(stat);
                std::FILE *file = std::fopen((proc + "/syscall").c_str(), "r");
                if (file == nullptr)
                    break;
                char line[64] = {};
                if (asleep && std::fgets(line, sizeof line, file) != nullptr) {
                    const std::string text = line;
                    const std::size_t space = text.find(' ');
                    if (space != std::string::npos && text.compare(space, 5, " 0x0 ") == 0)
                        call = text.substr(0, space + 5);
                }
                std::fclose(file);
                if (call.empty())
                    Sleep(1);
            }
        }
        close(input[1]);
        close(ready[0]);
        if (child > 0)
            WaitFor(child);
        return call;
    }();
    return shown;
}

// Whether the process is asleep in a read of its standard input.  False
// where the kernel does not tell.
bool BlockedReading(pid_t pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string &read_call = ReadCallShown();
    if (read_call.empty())
        return false;
    std::FILE *file = std::fopen((proc + "/syscall").c_str(), "r");
    if (file == nullptr)
        return false;
    char call[16] = {};
    const bool reading = std::fgets(call, sizeof call, file) != nullptr && std::string(call).rfind(read_call, 0) == 0;
    std::fclose(file);
    if (!reading)
        return false;
    // Input that has arrived wakes it, although it is still in the call.
    file = std::fopen((proc + "/stat").c_str(), "r");
    if (file == nullptr)
        return false;
    char state = 0;
    const bool asleep = std::fscanf(file, "%*d (%*[^)]) %c", &state) == 1 && state == 'S';
    std::fclose(file);
    return asleep;
}

// How many bytes the process has read, from any file; -1 if unknown.
long long BytesRead(pid_t pid)
{
    std::FILE *file = std::fopen(("/proc/" + std::to_string(pid) + "/io").c_str(), "r");
    if (file == nullptr)
        return -1;
    long long bytes = -1;
    if (std::fscanf(file, "rchar: %lld", &bytes) != 1)
        bytes = -1;
    std::fclose(file);
    return bytes;
}

// Asleep in a read of stdin with everything typed taken: typing reaches
// the program's terminal some time after it is written, and until then
// the program sleeps as if nothing had been typed.
bool WaitsForTyping(const Live &live)
{
    if (!BlockedReading(live.pid))
        return false;
    if (live.typed_bytes == 0)
        return true;
    const long long bytes = BytesRead(live.pid);
    return bytes >= 0 && live.read_before >= 0 && bytes - live.read_before >= live.typed_bytes;
}

bool WaitingForInput(const Live &live)
{
    return WaitsForTyping(live) && (live.relay < 0 || BlockedReading(live.relay));
}

// Reads once for at most a short while, and says whether the program will
// write nothing more: it has closed its end, or it (and the relay, which
// then has nothing left to pass on) has waited a while for input it has
// not got, and nothing came meanwhile.
struct Watch {
    Clock::time_point quiet_since = Clock::now();
    bool Over(Live &live)
    {
        const Got got = ReadSome(live.from, live.seen, 20);
        if (got == Got::End)
            return true;
        const Clock::time_point now = Clock::now();
        if (got == Got::Some || !WaitingForInput(live)) {
            quiet_since = now;
            return false;
        }
        return now - quiet_since >= kQuiet;
    }
};

}  // namespace

namespace {

// stats with stdin on `in` (closed if -1), stdout as `output` says and
// stderr on a file of its own; killed by SIGALRM if still going after
// `seconds` (0: never).
Finished RunWith(int in, Output output, unsigned seconds)
{
    std::FILE *out = TemporaryStream();
    std::FILE *err = TemporaryStream();
    const pid_t pid = fork();
    if (pid == 0) {
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        else
            close(STDIN_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        if (output == Output::File)
            dup2(fileno(out), STDOUT_FILENO);
        else if (output == Output::WithErr)
            dup2(fileno(err), STDOUT_FILENO);
        else if (output == Output::Full)
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else
            close(STDOUT_FILENO);
        alarm(seconds);  // outlives the exec
        Exec();
    }
    Finished finished = Collect(pid, out, err);
    if (output == Output::WithErr)
        std::swap(finished.out, finished.err);
    return finished;
}

}  // namespace

Finished RunStats(const std::string &input, Output output)
{
    std::FILE *in = InputFile(input);
    Finished finished = RunWith(fileno(in), output, 0);
    std::fclose(in);
    return finished;
}

Finished RunStatsReading(const char *path, unsigned seconds)
{
    const int in = open(path, O_RDONLY);
    Finished finished = RunWith(in, Output::File, seconds);
    close(in);
    return finished;
}

Finished RunStatsOnHeldPipe(const std::string &input, unsigned seconds)
{
    // The writing end stays open here, not in the program: it must not
    // see the pipe end, nor hold it open itself.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        std::abort();
    // Far less than a pipe holds, so written before the program starts.
    if (write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    Finished finished = RunWith(ends[0], Output::File, seconds);
    close(ends[0]);
    close(ends[1]);
    return finished;
}

std::vector<std::string> RunStatsCountingErrWrites(const std::string & /*input*/)
{
    std::abort();
}

bool HasFullDevice()
{
    return access("/dev/full", W_OK) == 0;
}

Finished RunStatsIntoGonePipe(const std::string & /*input*/)
{
    std::abort();
}

Finished RunStatsWithoutInput()
{
    return RunWith(-1, Output::File, 0);
}

Finished RunStatsOnPipes(const std::string &input, bool one_pipe)
{
    std::FILE *in = InputFile(input);
    int out[2];
    int err[2];
    if (pipe(out) != 0 || (!one_pipe && pipe(err) != 0))
        std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(one_pipe ? out[1] : err[1], STDERR_FILENO);
        Exec();
    }
    std::fclose(in);
    close(out[1]);
    if (!one_pipe)
        close(err[1]);
    // A run writes far less than a pipe holds, so one pipe can be read to
    // its end before the other.
    Finished finished;
    while (ReadSome(out[0], finished.out, kPatienceMs) == Got::Some) {
    }
    close(out[0]);
    if (!one_pipe) {
        while (ReadSome(err[0], finished.err, kPatienceMs) == Got::Some) {
        }
        close(err[0]);
    }
    finished.status = WaitFor(pid);
    return finished;
}

Live StartOnPipes()
{
    int to[2];
    int from[2];
    if (pipe(to) != 0 || pipe(from) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to[0], STDIN_FILENO);
        dup2(from[1], STDOUT_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        close(to[1]);
        close(from[0]);
        Exec();
    }
    close(to[0]);
    close(from[1]);
    return Live{pid, to[1], from[0], -1, {}};
}

Terminal OpenTerminal()
{
    Terminal terminal;
    if (openpty(&terminal.master, &terminal.slave, nullptr, nullptr, nullptr) != 0)
        std::abort();
    return terminal;
}

bool OpenTerminalSharingInodeWith(const char *path, Terminal &terminal)
{
    struct stat device {};
    if (stat(path, &device) != 0)
        return false;
    // Terminals are numbered from the lowest free one, and their inode
    // numbers rise with them; the few tried are held open meanwhile so
    // that each try gets the next.
    Terminal tried[8];
    bool found = false;
    for (Terminal &t : tried) {
        t = OpenTerminal();
        struct stat slave {};
        if (fstat(t.slave, &slave) == 0 && slave.st_ino == device.st_ino && slave.st_dev != device.st_dev) {
            terminal = t;
            t = Terminal{};
            found = true;
            break;
        }
    }
    for (const Terminal &t : tried) {
        if (t.master >= 0) {
            close(t.master);
            close(t.slave);
        }
    }
    return found;
}

Live StartOnTerminal(const Streams &streams, Terminal terminal)
{
    int pipe_ends[2] = {-1, -1};
    pid_t relay = -1;
    if (streams.relay != nullptr) {
        if (pipe(pipe_ends) != 0)
            std::abort();
        relay = fork();
        if (relay == 0) {
            dup2(pipe_ends[0], STDIN_FILENO);
            close(pipe_ends[0]);
            close(pipe_ends[1]);
            close(terminal.master);
            RunRelay(*streams.relay, streams.out != nullptr ? fileno(streams.out) : terminal.slave);
        }
        close(pipe_ends[0]);
    }
    const pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        close(terminal.master);
        setsid();
        ioctl(terminal.slave, TIOCSCTTY, 0);
        dup2(streams.in != nullptr ? fileno(streams.in) : terminal.slave, STDIN_FILENO);
        if (streams.relay != nullptr)
            dup2(pipe_ends[1], STDOUT_FILENO);
        else
            dup2(streams.out != nullptr ? fileno(streams.out) : terminal.slave, STDOUT_FILENO);
        dup2(streams.err != nullptr ? fileno(streams.err) : terminal.slave, STDERR_FILENO);
        if (pipe_ends[1] >= 0)
            close(pipe_ends[1]);
        close(terminal.slave);
        Exec();
    }
    // Once the program and the relay have closed theirs, reading the
    // terminal ends.
    close(terminal.slave);
    if (pipe_ends[1] >= 0)
        close(pipe_ends[1]);
    return Live{pid, terminal.master, terminal.master, relay, {}};
}

bool ReadUntil(Live &live, const std::string &expected)
{
    const Clock::time_point deadline = Clock::now() + kPatience;
    Watch watch;
    std::size_t at;
    while ((at = live.seen.find(expected, live.checked)) == std::string::npos) {
        if (watch.Over(live) || Clock::now() > deadline)
            return false;
    }
    live.checked = at + expected.size();
    return true;
}

void ReadToEnd(Live &live)
{
    const Clock::time_point deadline = Clock::now() + kPatience;
    Watch watch;
    while (!watch.Over(live) && Clock::now() < deadline) {
    }
}

bool AwaitReading(const Live &live)
{
    // Where the kernel does not tell, pause as a person would.
    if (BytesRead(live.pid) < 0 || access(("/proc/" + std::to_string(live.pid) + "/syscall").c_str(), R_OK) != 0) {
        Sleep(100);
        return true;
    }
    for (int waited = 0; waited < kPatienceMs; ++waited) {
        if (WaitsForTyping(live))
            return true;
        Sleep(1);
    }
    return false;
}

bool Paste(Live &live, const std::string &text, const std::string &echo)
{
    int raw = 0;
    if (kill(live.pid, SIGSTOP) != 0 || waitpid(live.pid, &raw, WUNTRACED) != live.pid)
        return false;
    const bool echoed = Type(live, text) && ReadUntil(live, echo);
    return kill(live.pid, SIGCONT) == 0 && echoed;
}

bool Type(Live &live, const std::string &text)
{
    // A program that has ended no longer reads: a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Before the first typing, what the program has read is its own start-up.
    if (live.typed_bytes == 0)
        live.read_before = BytesRead(live.pid);
    // End of input (Ctrl-D) is no byte of what a read returns.
    for (const char c : text)
        live.typed_bytes += c == '\x04' ? 0 : 1;
    return write(live.to, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

int Wait(const Live &live)
{
    close(live.to);
    if (live.from != live.to)
        close(live.from);
    if (live.relay >= 0)
        WaitFor(live.relay);
    return WaitFor(live.pid);
}
