// Runs the real stats binary under the tests' control.
#ifndef STATS_TESTS_PROCESS_H
#define STATS_TESTS_PROCESS_H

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

// Standard input closed, as when started with <&-.
Finished RunStatsWithoutInput();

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

// Stdin, stdout and stderr all on one pseudo-terminal, as in a console.
Live StartOnTerminal();

// Stdout and stderr on a pseudo-terminal, stdin from a file holding input:
// `stats < file` typed at a console.
Live StartOnTerminalReading(const std::string &input);

// Reads until `expected` shows up after the text last awaited, the stream
// ends, or a few seconds pass.  True if it showed up.
bool ReadUntil(Live &live, const std::string &expected);

// Reads what is left until the program closes its end.
void ReadToEnd(Live &live);

bool Type(const Live &live, const std::string &text);

// Waits for the program to end and returns its status as in Finished.
int Wait(const Live &live);

#endif
