// Runs the real stats binary under the tests' control.
#ifndef STATS_TESTS_PROCESS_H
#define STATS_TESTS_PROCESS_H

#include <cstdio>
#include <string>

#include <sys/types.h>

struct Finished {
    std::string out;
    std::string err;
    int status;  // exit status, or 128 + signal number
};

enum class Output { File, Closed, Full };

// The whole input from a file; stdout and stderr collected apart.
Finished RunStats(const std::string &input, Output output = Output::File);

// The whole of a temporary file, read from its start; the file is closed.
std::string Slurp(std::FILE *file);

// Standard input closed, as when started with <&-.
Finished RunStatsWithoutInput();

// The whole input from a file; stdout and stderr on pipes, as when piped to
// another program: one pipe for both (2>&1 |), whose text is in `out`, or
// one each.
Finished RunStatsOnPipes(const std::string &input, bool one_pipe);

// A run in progress: `to` is what the program reads, `from` what it writes.
struct Live {
    pid_t pid;
    int to;
    int from;
    std::string seen;         // everything read from `from` so far
    std::size_t checked = 0;  // where the last awaited text ended in seen
};

// Stdin and stdout on pipes, stderr discarded.
Live StartOnPipes();

// Stdin, stdout and stderr all on one pseudo-terminal, as in a console;
// or stderr to `err` instead, as with 2>log.
Live StartOnTerminal(std::FILE *err = nullptr);

// As StartOnTerminal, but with stdout on a pipe to cat, which copies it
// to the terminal: `stats | cat` typed at a console.
Live StartOnTerminalThroughPipe();

// Stdout and stderr on a pseudo-terminal, stdin from a file holding input:
// `stats < file` typed at a console.
Live StartOnTerminalReading(const std::string &input);

// Reads until `expected` shows up after the text last awaited, the stream
// ends, or a few seconds pass.  True if it showed up.
bool ReadUntil(Live &live, const std::string &expected);

// Reads what is left until the program closes its end.
void ReadToEnd(Live &live);

// Waits until the program is blocked reading its standard input, as it is
// by the time a person has read the prompt and starts typing.
bool AwaitReading(const Live &live);

bool Type(const Live &live, const std::string &text);

// Pastes text while the program is stopped and waits for the terminal to
// echo all of it as `echo`, so the whole paste is there before the program
// goes on, however busy the machine.
bool Paste(Live &live, const std::string &text, const std::string &echo);

// Waits for the program to end and returns its status as in Finished.
int Wait(const Live &live);

#endif
