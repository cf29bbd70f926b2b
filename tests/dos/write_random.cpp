// Writes random and adversarial inputs for STATS.COM, whose reports
// random_test.sh compares with the x86-64 build's: samples of every size
// whose values the arithmetic finds hard (sums that cancel, squares that
// underflow to a float's subnormals or to 0, values at the ends of the
// accepted range, long tails of digits, repeats for the mode, signed
// zeros), and now and then an answer that is refused.
//
// Usage: write_random FOLDER RUNS [SEED]
// FOLDER gets NNN.IN for each run, RANDOM.BAT, which runs each through
// RUN.COM into NNN.OUT, NNN.ERR and NNN.ST, and the list "runs".
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::mt19937_64 random_bits;

int Between(int low, int high)
{
    return low + static_cast<int>(random_bits() % static_cast<unsigned>(high - low + 1));
}

std::string Digits(int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + Between(i == 0 ? 1 : 0, 9));
    return digits;
}

std::string Sign()
{
    return Between(0, 1) == 0 ? "-" : "";
}

// One answer to a value prompt.
std::string Value(const std::vector<std::string> &earlier)
{
    switch (Between(0, 11)) {
    case 0:
        return std::to_string(Between(-1000, 1000));
    case 1:  // a repeat, for the mode
        return earlier.empty() ? "0" : earlier[static_cast<std::size_t>(Between(0, static_cast<int>(earlier.size()) - 1))];
    case 2:  // small: squares that underflow in single precision
        return Sign() + Digits(Between(1, 8)) + "e-" + std::to_string(Between(15, 46));
    case 3:  // at the ends of the accepted range
        return Sign() + (Between(0, 2) == 0 ? "1000000000" : "99999" + Digits(Between(1, 4)));
    case 4:  // more digits than a float holds
        return Sign() + Digits(Between(1, 9)) + "." + Digits(Between(10, 30));
    case 5:  // cancelling: large with a small fraction
        return Sign() + Digits(Between(7, 9)) + "." + Digits(Between(1, 6));
    case 6:
        return Between(0, 1) == 0 ? "-0" : "0.0";
    case 7:  // an exponent of its own
        return Sign() + Digits(1) + "." + Digits(Between(0, 6)) + "e" + std::to_string(Between(-30, 8));
    default:
        return Sign() + Digits(Between(1, 4)) + "." + Digits(Between(1, 6));
    }
}

// An answer that is refused, now and then.
std::string Refused()
{
    static const char *const kRefused[] = {"1e10", "x", "1,5", "--1", "2.5.1", "1e", "nan", "inf", "0x10"};
    return kRefused[Between(0, sizeof kRefused / sizeof kRefused[0] - 1)];
}

std::string Input()
{
    const int count = Between(0, 9) == 0 ? Between(2, 5) : Between(2, 100);
    std::string text = std::to_string(count) + "\n";
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) {
        const bool refused = Between(0, 2000) == 0;
        const std::string value = refused ? Refused() : Value(values);
        if (!refused)
            values.push_back(value);
        text += value + (Between(0, 4) == 0 ? " " : "\n");
    }
    return text;
}

void Write(const std::string &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: write_random FOLDER RUNS [SEED]\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = std::atoi(argv[2]);
    random_bits.seed(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261225);
    std::string batch = "@echo off\r\n";
    std::string names;
    for (int run = 1; run <= runs; ++run) {
        char n[16];
        std::snprintf(n, sizeof n, "%03d", run);
        Write(folder + "/" + n + ".IN", Input());
        batch += std::string("RUN STATS.COM ") + n + ".IN " + n + ".OUT " + n + ".ERR " + n + ".ST\r\n";
        names += std::string(n) + "\n";
    }
    Write(folder + "/RANDOM.BAT", batch);
    Write(folder + "/runs", names);
    return 0;
}
