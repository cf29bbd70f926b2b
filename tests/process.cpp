// What running the binary needs on every platform.
#include "process.h"

#include <cstdlib>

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

std::string Native(std::string text)
{
#ifdef _WIN32
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, 1, '\r');
#endif
    return text;
}
