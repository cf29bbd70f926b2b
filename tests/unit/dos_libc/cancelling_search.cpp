// Looks for inputs whose report the compiler's own soft-float routines
// (libgcc's, on 32-bit ARM without a floating-point unit) give differently
// from the project's arithmetic: eight values a, -a, b, -b, 2^k, -2^(k-1)
// twice and a tiny one.  The float sums of the first seven cancel, so the
// mean m is the tiny one's eighth; 2^k - m is a difference that cancels to
// just below a power of two, which libgcc may round one step off IEEE's
// when m's exponent is k - 33.  A step off changes the report only where
// the square and the float sum before it add up to within a double step
// of halfway between two floats: m is chosen from a and b to put them
// there.  Each input found is printed with both reports' variances and
// deviations.  The program's arithmetic is written out here twice, once on
// the host's operators and once on the project's routines, so that this
// program takes no replacement of the host's.  The soft-float ARM tree
// builds it; run it there under the emulator, as
//   qemu-arm -L /usr/arm-linux-gnueabi build-armel/tests/cancelling_search
// Usage: cancelling_search [inputs to find, default 10] [trials, default 10000000]
//        Exits 1 when fewer are found (on a host whose own routines are
// exact, none are).
#include "float_text.h"
#include "softfloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct Host {
    static double Add(double a, double b) { return a + b; }
    static double Subtract(double a, double b) { return a - b; }
    static double Multiply(double a, double b) { return a * b; }
    static double Divide(double a, double b) { return a / b; }
    static double Widen(float a) { return a; }
    static float Narrow(double a) { return static_cast<float>(a); }
};

struct Own {
    static double Add(double a, double b) { return DoubleOf(AddDoubles(Bits(a), Bits(b))); }
    static double Subtract(double a, double b) { return DoubleOf(SubtractDoubles(Bits(a), Bits(b))); }
    static double Multiply(double a, double b) { return DoubleOf(MultiplyDoubles(Bits(a), Bits(b))); }
    static double Divide(double a, double b) { return DoubleOf(DivideDoubles(Bits(a), Bits(b))); }
    static double Widen(float a) { return DoubleOf(WidenFloat(Bits(a))); }
    static float Narrow(double a) { return FloatOf(NarrowDouble(Bits(a))); }
};

constexpr int kCount = 8;

// The statistics' float sums, step by step as they write them.
template <class A>
float Mean(const float *value)
{
    float sum = 0;
    for (int i = 0; i < kCount; ++i)
        sum = A::Narrow(A::Add(A::Widen(value[i]), A::Widen(sum)));
    return A::Narrow(A::Divide(A::Widen(sum), kCount));
}

template <class A>
float SumOfSquares(const float *value, int last, float mean)
{
    float temp = 0;
    for (int i = 0; i < last; ++i) {
        const double deviation = A::Subtract(A::Widen(value[i]), A::Widen(mean));
        temp = A::Narrow(A::Add(A::Multiply(deviation, deviation), A::Widen(temp)));
    }
    return temp;
}

template <class A>
std::string Variances(const float *value)
{
    const double squares = A::Widen(SumOfSquares<A>(value, kCount, Mean<A>(value)));
    const float sample = A::Narrow(A::Divide(squares, kCount - 1));
    const float population = A::Narrow(A::Divide(squares, kCount));
    char text[200];
    std::snprintf(text, sizeof text, "%f %f %f %f", static_cast<double>(sample), static_cast<double>(population),
                  static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(sample)))),
                  static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(population)))));
    return text;
}

std::mt19937_64 random_bits(1);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same search each run

// A value from 2^low to 2^high, log-uniform, as the decimal text of eight
// significant digits that the program reads.
std::string RandomText(double low, double high)
{
    std::uniform_real_distribution<double> exponent(low, high);
    char text[40];
    std::snprintf(text, sizeof text, "%.8g", std::exp2(exponent(random_bits)));
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    const long wanted = argc > 1 ? std::atol(argv[1]) : 10;
    const long trials = argc > 2 ? std::atol(argv[2]) : 10000000;
    long found = 0;
    for (long trial = 0; trial < trials && found < wanted; ++trial) {
        const int k = 3 + static_cast<int>(random_bits() % 25);
        const std::string a = RandomText(-3, k - 4);
        const std::string b = RandomText(-3, k - 4);
        const double power = std::ldexp(1.0, k);
        float value[kCount] = {std::strtof(a.c_str(), nullptr), -std::strtof(a.c_str(), nullptr),
                               std::strtof(b.c_str(), nullptr), -std::strtof(b.c_str(), nullptr),
                               static_cast<float>(power), static_cast<float>(-power / 2),
                               static_cast<float>(-power / 2), 0};
        // The midpoint between floats just below the first four squares'
        // sum plus (2^k - m)^2, which is about 2^2k - 2^(k+1) m: m from
        // their distance.  The first four squares depend a little on m, so
        // twice.
        const double step = std::ldexp(1.0, 2 * k - 23);
        float mean = 0;
        for (int round = 0; round < 2; ++round) {
            const double sum = SumOfSquares<Own>(value, 4, mean);
            const double below = (std::floor(sum / step - 0.5) + 0.5) * step;
            mean = static_cast<float>((sum - below) / (2 * power));
        }
        if (!(mean >= std::ldexp(1.0, k - 33) && mean < std::ldexp(1.0, k - 32)))
            continue;
        // m's last three bits lie below the last of 2^k - m's double: set,
        // they leave the sum as it is but make the difference round.
        mean = FloatOf(Bits(mean) + 1 + static_cast<std::uint32_t>(random_bits() % 7));
        char tiny[40];
        std::snprintf(tiny, sizeof tiny, "%.9g", static_cast<double>(mean) * kCount);
        value[7] = std::strtof(tiny, nullptr);
        const std::string host = Variances<Host>(value);
        const std::string own = Variances<Own>(value);
        if (host == own)
            continue;
        ++found;
        std::printf("k %d: %s %s %s %s %.0f %.0f %.0f %s\n  own  %s\n  host %s\n", k, a.c_str(), ("-" + a).c_str(),
                    b.c_str(), ("-" + b).c_str(), power, -power / 2, -power / 2, tiny, own.c_str(), host.c_str());
        std::fflush(stdout);
    }
    return found == wanted ? 0 : 1;
}
