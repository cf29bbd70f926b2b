// The arithmetic of many samples, written out so that two builds can be
// compared line by line: the x86-64 build, the reference, and a build for
// another processor, whose report must be the same byte for byte.
//
// Each sample is a whole run's input, put through the dialogue as stats
// reads it.  Its line holds the bits of the six float results, the mode and
// the range as the statistics give them, and the report the dialogue
// writes, its line ends shown as '|'.  The samples come from a fixed seed,
// drawn with integers only and one draw to an expression (the order in
// which an expression's operands are evaluated is the compiler's), so both
// builds see the same texts.
//
// Usage: samples_run [samples]   (20000 unless given)
#include "dialogue.h"
#include "float_text.h"
#include "statistics.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers from the same seed on every build.
struct Random {
    std::uint64_t state;

    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15U);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9U;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebU;
        return z ^ (z >> 31);
    }

    // 0 to bound - 1.
    std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }
};

// Digits of value, at least `width` of them.
std::string Digits(std::uint32_t value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*" PRIu32, width, value);
    return text;
}

const std::uint32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A value as a person might type it, within +-1e9.  Most are plain
// decimals of any size; some sit in a narrow band far from zero, where the
// deviations cancel and their squares are where excess precision shows;
// some repeat an earlier value, so that modes and ties occur; some come in
// exponent form.
std::string Value(Random &random, const std::vector<std::string> &earlier, const std::string &base)
{
    const std::string sign = random.Below(3) == 0 ? "-" : "";
    switch (random.Below(8)) {
    case 0:
        if (!earlier.empty())
            return earlier[random.Below(static_cast<std::uint32_t>(earlier.size()))];
        break;
    case 1:
    case 2: {
        // The band: a shared whole part and a few decimals.
        const int decimals = 1 + static_cast<int>(random.Below(4));
        return base + "." + Digits(random.Below(kPowersOfTen[decimals]), decimals);
    }
    case 3: {
        // Up to nine digits over a power of ten down to 1e-20.
        const std::uint32_t digits = random.Below(kPowersOfTen[9]);
        return sign + std::to_string(digits) + "e-" + std::to_string(random.Below(21));
    }
    default:
        break;
    }
    const int whole = static_cast<int>(random.Below(10));
    std::string text = sign + std::to_string(random.Below(kPowersOfTen[whole]));
    const int decimals = static_cast<int>(random.Below(9));
    if (decimals > 0)
        text += "." + Digits(random.Below(kPowersOfTen[decimals]), decimals);
    return text;
}

// A sample whose first squared deviation lies a hair off a tie between two
// floats: A, -A and a tiny value of the other sign, A an odd whole number
// from 4097 to 5791 times a power of two, so that A squared is the midpoint
// between two floats.  The tiny value moves the mean off zero by less than
// half of A's last bit in double, so that in double the deviation is A
// itself and its square the tie, which rounds to even, down; in the x87's
// own 64 bits it keeps the mean, and its square rounds up.
std::vector<std::string> NearTie(Random &random)
{
    const std::uint32_t odd = 4097 + 2 * random.Below(848);
    const int power = static_cast<int>(random.Below(18));
    const std::string a = std::to_string(odd << power);
    // 3e-n / 3 is at most 2^(power - 42): less than half of A's last bit
    // in double, 2^(power - 41), and more than its last bit in 64, 2^(power - 51).
    const int n = ((42 - power) * 30103 + 99999) / 100000;
    const std::string tiny = "3e-" + std::to_string(n);
    if (random.Below(2) == 0)
        return {a, "-" + a, "-" + tiny};
    return {"-" + a, a, tiny};
}

// A sample of 2 to 100 values, and the whole input a run reads for it.
std::vector<std::string> Sample(Random &random)
{
    if (random.Below(20) == 0)
        return NearTie(random);
    const int count = 2 + static_cast<int>(random.Below(99));
    const int band = static_cast<int>(random.Below(9));
    const std::string sign = random.Below(2) == 0 ? "-" : "";
    const std::string base = sign + std::to_string(random.Below(kPowersOfTen[band]) + kPowersOfTen[band]);
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Value(random, values, base));
    return values;
}

// The report the dialogue writes for this input, from its first line on.
std::string Report(std::string input)
{
    // In memory: a file per sample would cost more than the sample.
    static char written[64 * 1024];
    std::FILE *in = fmemopen(&input[0], input.size(), "r");
    std::FILE *out = fmemopen(written, sizeof written, "w");
    std::FILE *err = std::fopen("/dev/null", "w");
    if (in == nullptr || out == nullptr || err == nullptr) {
        std::perror("samples_run");
        std::exit(2);
    }
    const int status = RunDialogue(Console{in, out, err, false, Screen::Apart});
    const long length = std::ftell(out);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    if (status != 0)
        return "refused";
    std::string text(written, static_cast<std::size_t>(length));
    const std::size_t start = text.find("\nTotal Numbers: ");
    text.erase(0, start == std::string::npos ? text.size() : start);
    for (char &c : text) {
        if (c == '\n')
            c = '|';
    }
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    const long samples = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    Random random{20261223};
    for (long n = 0; n < samples; ++n) {
        const std::vector<std::string> texts = Sample(random);
        std::string input = std::to_string(texts.size()) + "\n";
        std::vector<float> values;
        for (const std::string &text : texts) {
            input += text + "\n";
            values.push_back(std::strtof(text.c_str(), nullptr));
        }
        const float *value = values.data();
        const auto max = static_cast<std::int16_t>(values.size());
        const float results[] = {CalculateMean(value, max),           CalculateMedian(value, max),
                                 CalculateSampleVariane(value, max),  CalculateVariane(value, max),
                                 GetSampleStandardDeviation(value, max), GetStandardDeviation(value, max)};
        std::printf("%ld", n);
        for (const float result : results)
            std::printf(" %08" PRIx32, Bits(result));
        std::printf(" [%s] [%s] %s\n", CalculateMode(value, max), CalculateRange(value, max), Report(input).c_str());
    }
    return 0;
}
