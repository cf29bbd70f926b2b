// The answer parser against strtol and strtof on arbitrary bytes.
#include "answer.h"
#include "parse.h"
#include "oracle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail(const char *what, const std::string &text)
{
    std::fprintf(stderr, "%s for %zu bytes: '%.60s'\n", what, text.size(), text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    // The reader hands over at most kMaxAnswer bytes and a NUL.
    char held[kMaxAnswer + 1] = {};
    std::memcpy(held, text.data(), size < kMaxAnswer ? size : kMaxAnswer);

    long expected_count = 0;
    std::int16_t max = -1;
    const Refusal count = ParseCount(held, size, &max);
    if ((count == Refusal::None) != OracleCount(text, &expected_count))
        Fail("count accepted differently", text);
    if (count == Refusal::None && max != expected_count)
        Fail("count read differently", text);
    if (count != Refusal::None && max != -1)
        Fail("refused count stored", text);
    if ((count == Refusal::TooLong) != (size > kMaxAnswer))
        Fail("count length misjudged", text);

    float expected_value = 0;
    float value = 0.5f;
    const Refusal refusal = ParseValue(held, size, &value);
    if ((refusal == Refusal::None) != OracleValue(text, &expected_value))
        Fail("value accepted differently", text);
    if (refusal == Refusal::None && std::memcmp(&value, &expected_value, sizeof value) != 0)
        Fail("value read differently", text);
    if (refusal != Refusal::None && value != 0.5f)
        Fail("refused value stored", text);
    if ((refusal == Refusal::TooLong) != (size > kMaxAnswer))
        Fail("value length misjudged", text);
    return 0;
}
