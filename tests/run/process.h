// Runs the real stats binary under the tests' control.
#ifndef STATS_TESTS_PROCESS_H
#define STATS_TESTS_PROCESS_H

#include <cstdio>
#include <string>
#include <vector>

#include <sys/types.h>

#include <gtest/gtest.h>

// The pseudo-terminal and the POSIX processes below have no Windows form;
// a test that needs them starts with this, and is skipped there.
#ifdef _WIN32
#define SKIP_WITHOUT_POSIX() GTEST_SKIP() << "needs POSIX processes and pseudo-terminals"
#else
#define SKIP_WITHOUT_POSIX() static_cast<void>(0)
#endif

struct Finished {
    std::string out;
    std::string err;
    int status;  // exit status, or 128 + signal number
};

// The null device, which reads as empty.
#ifdef _WIN32
constexpr const char *kNullDevice = "NUL";
#else
constexpr const char *kNullDevice = "/dev/null";
#endif

// A line end as the program writes it: Windows text mode writes CR LF.
std::string Native(std::string text);

// Where stdout goes: a file of its own; the same file as stderr (>log
// 2>&1), whose text is then in `out`; closed; a full device.
enum class Output { File, WithErr, Closed, Full };

// The whole input from a file; stdout and stderr collected apart.
Finished RunStats(const std::string &input, Output output = Output::File);

// stderr a pipe in message mode, which keeps each write apart: the writes
// of a run, one string each.  Windows only: a POSIX pipe keeps none apart.
std::vector<std::string> RunStatsCountingErrWrites(const std::string &input);

// Whether Output::Full can be given: a device that takes no byte, as
// /dev/full is.  Windows has none; under wine it is Linux's, Z:\dev\full.
bool HasFullDevice();

// Seconds to give a run that must end by itself before it is taken to
// hang: far beyond what one takes under an emulator on a busy machine,
// and within the minute a test has.
constexpr unsigned kEndsBy = 30;

// Stdin opened from `path` (a device, say), stdout and stderr collected
// apart; a run still going after `seconds` is ended as by SIGALRM (142).
Finished RunStatsReading(const char *path, unsigned seconds);

// A new temporary file, open for reading and writing, removed once closed.
std::FILE *TemporaryStream();

#ifdef _WIN32
// The same as a Windows handle (a HANDLE), which a started program may
// inherit if asked.
void *TemporaryFileHandle(bool inheritable);
#endif

// The whole of a temporary file, read from its start; the file is closed.
std::string Slurp(std::FILE *file);

// A temporary file holding input, read from its start.
std::FILE *InputFile(const std::string &input);

// Stdin a pipe that holds `input` and is kept open, as in (cat data;
// sleep 5) | stats; stdout and stderr collected apart; a run still going
// after `seconds` is ended as by SIGALRM (142).
Finished RunStatsOnHeldPipe(const std::string &input, unsigned seconds);

// Every run sees LC_ALL=C, whatever the locale the tests were started in,
// except while one of these lives: then it sees LC_ALL, LC_CTYPE and LANG
// as given, each unset where nullptr.
class Locale {
public:
    explicit Locale(const char *lc_all, const char *lc_ctype = nullptr, const char *lang = nullptr);
    ~Locale();
    Locale(const Locale &) = delete;
    Locale &operator=(const Locale &) = delete;
};

// Standard input closed, as when started with <&-.
Finished RunStatsWithoutInput();

// Stdout a pipe whose reading end is closed before the program starts, as
// for stats | head once head has ended.  Windows only: on POSIX SIGPIPE
// ends the program.
Finished RunStatsIntoGonePipe(const std::string &input);

// The whole input from a file; stdout and stderr on pipes, as when piped to
// another program: one pipe for both (2>&1 |), whose text is in `out`, or
// one each.
Finished RunStatsOnPipes(const std::string &input, bool one_pipe);

// A run in progress: `to` is what the program reads, `from` what it writes.
struct Live {
    pid_t pid;
    int to;
    int from;
    pid_t relay = -1;         // the Relay that stdout goes through, if any
    std::string seen;         // everything read from `from` so far
    std::size_t checked = 0;  // where the last awaited text ended in seen
    long long typed_bytes = 0;   // of what Type wrote, what reads will return
    long long read_before = -1;  // what the program had read before any typing
};

// Stdin and stdout on pipes, stderr discarded.
Live StartOnPipes();

// The other end of stdout's pipe, as in `stats | tee log`: a program of the
// tests' own that copies what it reads on to the terminal, or to Streams'
// out, leaving it in the pipe as long as the test says.  It writes a
// prompt on before it takes it out of the pipe, so that a program that
// waits for the pipe to empty, as stats does, never finds it empty
// before the prompt has been written on.
struct Relay {
    int hold_ms;  // how long whatever comes stays in the pipe
};

// A pseudo-terminal: the program's end (slave) and the tests' (master).
struct Terminal {
    int master = -1;
    int slave = -1;
};

Terminal OpenTerminal();

// A terminal whose inode number is that of the character device at `path`,
// which lies on another device; false if no free terminal has it.
bool OpenTerminalSharingInodeWith(const char *path, Terminal &terminal);

// Where a run on a terminal sends each stream: a null file is the terminal.
struct Streams {
    std::FILE *in = nullptr;
    std::FILE *out = nullptr;
    std::FILE *err = nullptr;
    const Relay *relay = nullptr;  // stdout through a pipe to it
};

// The program on `terminal`, the controlling terminal of a session of its
// own as a shell would start it; stdin, stdout and stderr as in `streams`.
// `from` shows what the terminal shows, and typing goes to `to`.
Live StartOnTerminal(const Streams &streams = {}, Terminal terminal = OpenTerminal());

// Reads until `expected` shows up after the text last awaited.  False if
// the stream ends first, or the program (and its relay) wait for input
// with nothing more to write, or ten seconds pass.
bool ReadUntil(Live &live, const std::string &expected);

// Reads what is left until the program closes its end, or until it waits
// for input with nothing more to write.
void ReadToEnd(Live &live);

// Waits until the program is blocked reading its standard input, all that
// was typed taken, as it is by the time a person has read the prompt and
// starts typing.
bool AwaitReading(const Live &live);

bool Type(Live &live, const std::string &text);

// Pastes text while the program is stopped and waits for the terminal to
// echo all of it as `echo`, so the whole paste is there before the program
// goes on, however busy the machine.
bool Paste(Live &live, const std::string &text, const std::string &echo);

// Ends the run, if need be by closing its terminal, and returns its status
// as in Finished.
int Wait(const Live &live);

#endif
