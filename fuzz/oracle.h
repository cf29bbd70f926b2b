// What an answer means, worked out with the C library's own strtol and
// strtof rather than with the program's parser, for the fuzzers to compare.
#ifndef STATS_FUZZ_ORACLE_H
#define STATS_FUZZ_ORACLE_H

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The answers in input order: the runs of non-blank bytes.
inline std::vector<std::string> SplitAnswers(const std::string &input)
{
    std::vector<std::string> answers;
    std::string current;
    for (const char c : input) {
        if (!IsBlank(c)) {
            current += c;
        } else if (!current.empty()) {
            answers.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        answers.push_back(current);
    return answers;
}

// A count strtol reads whole, in range, from text with no leading blank.
inline bool OracleCount(const std::string &text, long *count)
{
    if (text.empty() || text.size() > 256 || IsBlank(text[0]))
        return false;
    char *end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || parsed < 2 || parsed > 100)
        return false;
    *count = parsed;
    return true;
}

// A value strtof reads whole, finite and within +-1e9.  Hexadecimal,
// infinities and NaN are what strtof takes beyond the decimal forms.
inline bool OracleValue(const std::string &text, float *value)
{
    if (text.empty() || text.size() > 256 || IsBlank(text[0]))
        return false;
    if (text.find_first_of("xXiInN") != std::string::npos)
        return false;
    char *end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(parsed) || std::fabs(parsed) > 1e9f)
        return false;
    *value = parsed;
    return true;
}

#endif
