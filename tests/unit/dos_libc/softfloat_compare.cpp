// The DOS runtime's software arithmetic against the host's own, routine by
// routine, on a large deterministic sample of operands of every class:
// normal, subnormal, zero, infinity and NaN, and pairs made to give ties,
// overflow, underflow and cancellation.  The bits must be the same, a
// NaN's too where the host is x86-64's SSE, which the software arithmetic
// follows; elsewhere a NaN result matches any NaN, as hosts differ in the
// NaN they make.
// Prints each difference and the counts; exits 1 on any difference, and
// 77 (skipped) on a host whose double arithmetic is not IEEE double's
// operation by operation (the x87's wider registers).  Where the compiler
// does floating point in software (32-bit ARM without a floating-point
// unit), the host's arithmetic is its runtime's routines: libgcc's, whose
// addition misrounds some sums that cancel to just below a power of two.
// There the sums and differences are compared with the C library's fused
// multiply-add instead, x * 1 + y rounded once, which glibc does in
// integers of its own.
// Usage: softfloat_compare [operands of each routine, default 1000000]
#include "float_text.h"
#include "host_arithmetic.h"
#include "softfloat.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

std::mt19937_64 random_bits(20261225);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same sample each run

std::uint64_t Below(std::uint64_t bound)
{
    return random_bits() % bound;
}

std::uint64_t Sign()
{
    return Below(2) << 63;
}

// A double of a random class; the exponent is the biased one to use where
// the class has one.
std::uint64_t RandomDouble(std::uint64_t exponent)
{
    const std::uint64_t fraction = random_bits() & 0x000fffffffffffff;
    switch (Below(16)) {
    case 0:
        return Sign();  // a zero
    case 1:
        return Sign() | 0x7ff0000000000000;  // an infinity
    case 2:  // a NaN, quiet or signalling
        return Sign() | 0x7ff0000000000000 | (fraction != 0 ? fraction : 1);
    case 3:
    case 4:  // a subnormal, some with few bits
        return Sign() | (Below(2) == 0 ? fraction : fraction >> Below(52));
    case 5:  // any bits at all
        return random_bits();
    case 6:
    case 7:  // a short significand, so that sums and products are ties
        return Sign() | exponent << 52 | (fraction & ~(~std::uint64_t{0} >> (12 + Below(52))));
    case 8:  // one of the largest or smallest normals
        return Sign() | (Below(2) == 0 ? std::uint64_t{0x7fe} - Below(4) : 1 + Below(4)) << 52 | fraction;
    default:
        return Sign() | exponent << 52 | fraction;
    }
}

// Exponents near 1, or anywhere.
std::uint64_t RandomExponent()
{
    return Below(4) == 0 ? 1 + Below(0x7fe) : 0x3ff - 30 + Below(60);
}

// b chosen against a: its neighbour with the sign flipped (cancellation),
// a power of two half an ulp of a away (ties), of an exponent that takes
// a sum or a product out of range, or a random double.
std::uint64_t Partner(std::uint64_t a)
{
    const std::uint64_t exponent = a >> 52 & 0x7ff;
    switch (Below(8)) {
    case 0:
        return (a ^ 0x8000000000000000) + Below(5) - 2;
    case 1:
        return Sign() | (exponent > 53 ? exponent - 53 : 0) << 52 | (Below(2) == 0 ? 0 : Below(8) << 48);
    case 2:  // beyond the top of the range, or the bottom
        return Sign() | (Below(2) == 0 ? 0x7ff - exponent + Below(8) : (0x7fe > exponent ? 0x7fe - exponent : 1) - Below(4))
                            << 52 |
               (random_bits() & 0x000fffffffffffff);
    default:
        return RandomDouble(RandomExponent());
    }
}

// The host's x + y, rounded as IEEE says.
double Sum(double x, double y)
{
#if defined(__SOFTFP__)
    // Through a volatile, so that the compiler does not make it x + y.
    volatile double one = 1;
    return std::fma(x, one, y);
#else
    return HostAdd(x, y);
#endif
}

// The host's x - y.
double Difference(double x, double y)
{
#if defined(__SOFTFP__)
    return Sum(x, -y);
#else
    return HostSubtract(x, y);
#endif
}

bool Same(std::uint64_t got, std::uint64_t expected)
{
    return got == expected || (!kHostNansAreSse && std::isnan(DoubleOf(got)) && std::isnan(DoubleOf(expected)));
}

bool Same(std::uint32_t got, std::uint32_t expected)
{
    return got == expected || (!kHostNansAreSse && std::isnan(FloatOf(got)) && std::isnan(FloatOf(expected)));
}

long differences = 0;

void Report(const char *routine, std::uint64_t a, std::uint64_t b, std::uint64_t got, std::uint64_t expected)
{
    if (++differences <= 20)
        std::printf("%s %016llx %016llx: %016llx, the host's %016llx\n", routine, static_cast<unsigned long long>(a),
                    static_cast<unsigned long long>(b), static_cast<unsigned long long>(got),
                    static_cast<unsigned long long>(expected));
}

void CompareBinary(long count)
{
    for (long n = 0; n < count; ++n) {
        const std::uint64_t a = RandomDouble(RandomExponent());
        const std::uint64_t b = Partner(a);
        const double x = DoubleOf(a);
        const double y = DoubleOf(b);
        struct {
            const char *name;
            std::uint64_t got;
            double expected;
        } const results[] = {
            {"add", AddDoubles(a, b), Sum(x, y)},
            {"multiply", MultiplyDoubles(a, b), HostMultiply(x, y)},
            {"divide", DivideDoubles(a, b), HostDivide(x, y)},
        };
        for (const auto &result : results) {
            if (!Same(result.got, Bits(result.expected)))
                Report(result.name, a, b, result.got, Bits(result.expected));
        }
    }
}

void CompareSubtract(long count)
{
    for (long n = 0; n < count; ++n) {
        const std::uint64_t a = RandomDouble(RandomExponent());
        // The partner's sign flipped: a - b cancels where a + b did.
        const std::uint64_t b = Partner(a) ^ 0x8000000000000000;
        const std::uint64_t expected = Bits(Difference(DoubleOf(a), DoubleOf(b)));
        const std::uint64_t got = SubtractDoubles(a, b);
        if (!Same(got, expected))
            Report("subtract", a, b, got, expected);
    }
}

void CompareSquareRoot(long count)
{
    for (long n = 0; n < count; ++n) {
        std::uint64_t a = RandomDouble(RandomExponent());
        if (Below(4) == 0) {
            // The square of a root that is a tie, or next to one: the
            // root of the rounded square lies close to the tie.
            const double root = std::fabs(DoubleOf(RandomDouble(0x3ff - 200 + Below(400)) | 1));
            a = Bits(root * root);
        }
        const std::uint64_t expected = Bits(HostSquareRoot(DoubleOf(a)));
        const std::uint64_t got = SquareRootOfDouble(a);
        if (!Same(got, expected))
            Report("square root", a, 0, got, expected);
    }
}

void CompareConversions(long count)
{
    for (long n = 0; n < count; ++n) {
        // Doubles about the float's range, and midway between two floats.
        std::uint64_t d = RandomDouble(0x3ff - 160 + Below(300));
        if (Below(4) == 0)
            d = (d & ~std::uint64_t{0x1fffffff}) | std::uint64_t{1} << 28 | (Below(2) == 0 ? 0 : Below(4));
        const std::uint32_t narrowed = Bits(static_cast<float>(DoubleOf(d)));
        if (!Same(NarrowDouble(d), narrowed))
            Report("narrow", d, 0, NarrowDouble(d), narrowed);

        // Any float, and now and then one at the ends of the integers'
        // range, an infinity or a NaN.
        static const std::uint32_t kEnds[] = {0x4f000000, 0xcf000000, 0x4effffff, 0xceffffff, 0x7f800000,
                                              0xff800000, 0x7fc00000, 0xffc00001, 0x7f800001};
        const auto f = Below(16) == 0 ? kEnds[Below(sizeof kEnds / sizeof *kEnds)]
                                      : static_cast<std::uint32_t>(random_bits() >> Below(2) * 32);
        const std::uint64_t widened = Bits(static_cast<double>(FloatOf(f)));
        if (!Same(WidenFloat(f), widened))
            Report("widen", f, 0, WidenFloat(f), widened);

        const auto whole = static_cast<std::int32_t>(static_cast<std::uint32_t>(random_bits() >> Below(33)));
        if (DoubleOfInt(whole) != Bits(static_cast<double>(whole)))
            Report("from int", static_cast<std::uint32_t>(whole), 0, DoubleOfInt(whole), Bits(static_cast<double>(whole)));

        const std::int32_t truncated = HostTruncate(FloatOf(f));
        if (TruncateFloat(f) != truncated)
            Report("truncate", f, 0, static_cast<std::uint32_t>(TruncateFloat(f)), static_cast<std::uint32_t>(truncated));
    }
}

void CompareComparisons(long count)
{
    for (long n = 0; n < count; ++n) {
        const auto a = static_cast<std::uint32_t>(random_bits());
        std::uint32_t b = a;
        switch (Below(4)) {
        case 0:  // the same, or the other zero or its neighbours
            b = (Below(2) == 0 ? a : (a ^ 0x80000000)) + static_cast<std::uint32_t>(Below(3)) - 1;
            break;
        case 1:
            b = Below(2) == 0 ? 0x7fc00000 : 0x80000000;
            break;
        default:
            b = static_cast<std::uint32_t>(random_bits());
        }
        const float x = FloatOf(a);
        const float y = FloatOf(b);
        const int expected = std::isnan(x) || std::isnan(y) ? kUnordered : x < y ? -1 : x > y ? 1 : 0;
        if (CompareFloats(a, b) != expected)
            Report("compare", a, b, static_cast<std::uint64_t>(CompareFloats(a, b)), static_cast<std::uint64_t>(expected));
    }
}

// Sums that cancel to just below a power of two, which libgcc's addition
// rounds a step off, with their IEEE results (as SSE gives them): both the
// routine and the host's reference must give these.
void CompareCancellingSums()
{
    static const struct {
        std::uint64_t a, b, sum;
    } sums[] = {
        {0x4050000000000000, 0xbe4846244635d96e, 0x404fffffffe7b9dc},
        {0x4020000000000000, 0xbe1effaa741089e3, 0x401fffffffe10056},
        {0xc0e0000000000000, 0x3edf1e84cc6054cb, 0xc0dfffffffe0e17b},
    };
    for (const auto &s : sums) {
        if (AddDoubles(s.a, s.b) != s.sum)
            Report("add", s.a, s.b, AddDoubles(s.a, s.b), s.sum);
        // Through volatiles, so that the host adds them when the test
        // runs, not the compiler while it builds.
        volatile double x = DoubleOf(s.a);
        volatile double y = DoubleOf(s.b);
        const std::uint64_t host = Bits(Sum(x, y));
        if (host != s.sum) {
            ++differences;
            std::printf("the host's sum of %016llx %016llx is %016llx, not %016llx: it is no reference\n",
                        static_cast<unsigned long long>(s.a), static_cast<unsigned long long>(s.b),
                        static_cast<unsigned long long>(host), static_cast<unsigned long long>(s.sum));
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (FLT_EVAL_METHOD != 0) {
        std::puts("softfloat_compare: skipped: this host rounds each double operation to a wider format");
        return 77;
    }
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    CompareCancellingSums();
    CompareBinary(count);
    CompareSubtract(count);
    CompareSquareRoot(count);
    CompareConversions(count);
    CompareComparisons(count);
    std::printf("%ld operands of each routine, %ld differences\n", count, differences);
    return differences == 0 ? 0 : 1;
}
