// The table of whole-program runs, shared by every platform's tests.
#ifndef STATS_TESTS_RUN_CASES_H
#define STATS_TESTS_RUN_CASES_H

#include <string>
#include <vector>

struct Case {
    const char *name;
    std::string input;
    std::string out;     // with LF line ends, as on Linux
    std::string err;
    int status;
};

// The prompts a run prints for the count and then `values` value prompts;
// with input from a file nothing is echoed, so they follow each other.
std::string Prompts(int values);

// The UTF-16 form of UTF-8 text, after its byte-order mark, little- or
// big-endian.
std::string Utf16(const std::string &utf8, bool little_endian);

constexpr const char *kNotANumber = "is not a number such as 2.5, -3 or 1e6\n";

// Built on first use, so that it may fill a test table before main.
const std::vector<Case> &RunCases();

#endif
