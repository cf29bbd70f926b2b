#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pty.h>
#include <poll.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 10000;

[[noreturn]] void Exec()
{
    execl(STATS_BINARY, "stats", static_cast<char *>(nullptr));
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

}  // namespace

std::string Slurp(std::FILE *file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

namespace {

Finished Collect(pid_t pid, std::FILE *out, std::FILE *err)
{
    Finished finished;
    finished.status = WaitFor(pid);
    finished.out = Slurp(out);
    finished.err = Slurp(err);
    return finished;
}

// A temporary file holding input, read from its start.
std::FILE *InputFile(const std::string &input)
{
    std::FILE *in = tmpfile();
    if (in == nullptr)
        std::abort();
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    return in;
}

// Stdout on a pipe to cat, which copies it to where stdout was.
void OutputThroughCat()
{
    int out[2];
    if (pipe(out) != 0)
        _exit(127);
    if (fork() == 0) {
        // stats leads the terminal's session here, as a shell would;
        // when it ends, the hangup must not stop cat copying the rest.
        std::signal(SIGHUP, SIG_IGN);
        dup2(out[0], STDIN_FILENO);
        close(out[0]);
        close(out[1]);
        execlp("cat", "cat", static_cast<char *>(nullptr));
        _exit(127);
    }
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
}

// The program on a new pseudo-terminal; stdin from `in` and stderr to
// `err` unless they are null, stdout through cat if asked.
Live ForkOnTerminal(std::FILE *in, std::FILE *err, bool through_cat)
{
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        if (in != nullptr)
            dup2(fileno(in), STDIN_FILENO);
        if (err != nullptr)
            dup2(fileno(err), STDERR_FILENO);
        if (through_cat)
            OutputThroughCat();
        Exec();
    }
    return Live{pid, master, master, {}, 0};
}

// Reads one chunk; false at the end of the stream or after the timeout.
bool ReadSome(int fd, std::string &seen, int timeout_ms)
{
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0)
        return false;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0)  // a pseudo-terminal reports EIO once the program is gone
        return false;
    seen.append(buffer, static_cast<std::size_t>(got));
    return true;
}

}  // namespace

Finished RunStats(const std::string &input, Output output)
{
    std::FILE *in = InputFile(input);
    std::FILE *out = tmpfile();
    std::FILE *err = tmpfile();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), STDIN_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        if (output == Output::File)
            dup2(fileno(out), STDOUT_FILENO);
        else if (output == Output::Full)
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else
            close(STDOUT_FILENO);
        Exec();
    }
    std::fclose(in);
    return Collect(pid, out, err);
}

Finished RunStatsWithoutInput()
{
    std::FILE *out = tmpfile();
    std::FILE *err = tmpfile();
    const pid_t pid = fork();
    if (pid == 0) {
        close(STDIN_FILENO);
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        Exec();
    }
    return Collect(pid, out, err);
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
    while (ReadSome(out[0], finished.out, kPatienceMs)) {
    }
    close(out[0]);
    if (!one_pipe) {
        while (ReadSome(err[0], finished.err, kPatienceMs)) {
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
    return Live{pid, to[1], from[0], {}, 0};
}

Live StartOnTerminal(std::FILE *err)
{
    return ForkOnTerminal(nullptr, err, false);
}

Live StartOnTerminalThroughPipe()
{
    return ForkOnTerminal(nullptr, nullptr, true);
}

Live StartOnTerminalReading(const std::string &input)
{
    std::FILE *in = InputFile(input);
    Live live = ForkOnTerminal(in, nullptr, false);
    std::fclose(in);
    return live;
}

bool ReadUntil(Live &live, const std::string &expected)
{
    std::size_t at;
    while ((at = live.seen.find(expected, live.checked)) == std::string::npos) {
        if (!ReadSome(live.from, live.seen, kPatienceMs))
            return false;
    }
    live.checked = at + expected.size();
    return true;
}

void ReadToEnd(Live &live)
{
    while (ReadSome(live.from, live.seen, kPatienceMs)) {
    }
}

bool AwaitReading(const Live &live)
{
    // The system call the program is blocked in: read (0) from fd 0.
    const std::string path = "/proc/" + std::to_string(live.pid) + "/syscall";
    for (int waited = 0; waited < kPatienceMs; ++waited) {
        std::FILE *file = std::fopen(path.c_str(), "r");
        if (file == nullptr) {
            // Where the kernel does not tell, pause as a person would.
            usleep(100000);
            return true;
        }
        char call[16] = {};
        const bool reading = std::fgets(call, sizeof call, file) != nullptr && std::string(call).rfind("0 0x0 ", 0) == 0;
        std::fclose(file);
        if (reading)
            return true;
        usleep(1000);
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

bool Type(const Live &live, const std::string &text)
{
    // A program that has ended no longer reads: a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return write(live.to, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

int Wait(const Live &live)
{
    close(live.to);
    if (live.from != live.to)
        close(live.from);
    return WaitFor(live.pid);
}
