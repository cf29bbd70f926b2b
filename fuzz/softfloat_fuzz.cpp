// The DOS runtime's software arithmetic against the host's.  The input's
// first 16 bytes are two doubles (little-endian; missing bytes are 0),
// and its first 8 two floats and an int: every routine is run on them,
// and a result that is not the host's bits stops the run.  A NaN's bits
// count where the host is x86-64's SSE, which the software arithmetic
// follows; elsewhere any NaN matches a NaN.
#include "host_arithmetic.h"
#include "softfloat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename To, typename From>
To BitCast(From from)
{
    static_assert(sizeof(To) == sizeof(From), "the same size");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

void Check(const char *routine, std::uint64_t a, std::uint64_t b, std::uint64_t got, std::uint64_t expected, bool nan)
{
    if (got == expected || nan)
        return;
    std::fprintf(stderr, "%s %016llx %016llx: %016llx, the host's %016llx\n", routine, static_cast<unsigned long long>(a),
                 static_cast<unsigned long long>(b), static_cast<unsigned long long>(got),
                 static_cast<unsigned long long>(expected));
    std::abort();
}

void CheckDouble(const char *routine, std::uint64_t a, std::uint64_t b, std::uint64_t got, double expected)
{
    Check(routine, a, b, got, BitCast<std::uint64_t>(expected),
          !kHostNansAreSse && std::isnan(expected) && std::isnan(BitCast<double>(got)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t bytes[16] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, bytes, sizeof a);
    std::memcpy(&b, bytes + 8, sizeof b);
    const double x = BitCast<double>(a);
    const double y = BitCast<double>(b);
    CheckDouble("add", a, b, AddDoubles(a, b), HostAdd(x, y));
    CheckDouble("subtract", a, b, SubtractDoubles(a, b), HostSubtract(x, y));
    CheckDouble("multiply", a, b, MultiplyDoubles(a, b), HostMultiply(x, y));
    CheckDouble("divide", a, b, DivideDoubles(a, b), HostDivide(x, y));
    CheckDouble("square root", a, 0, SquareRootOfDouble(a), HostSquareRoot(x));

    const auto f = static_cast<std::uint32_t>(a);
    const auto g = static_cast<std::uint32_t>(a >> 32);
    const float u = BitCast<float>(f);
    const float v = BitCast<float>(g);
    CheckDouble("widen", f, 0, WidenFloat(f), static_cast<double>(u));
    const float narrowed = static_cast<float>(x);
    Check("narrow", a, 0, NarrowDouble(a), BitCast<std::uint32_t>(narrowed),
          !kHostNansAreSse && std::isnan(narrowed) && std::isnan(BitCast<float>(NarrowDouble(a))));
    CheckDouble("from int", f, 0, DoubleOfInt(static_cast<std::int32_t>(f)), static_cast<double>(static_cast<std::int32_t>(f)));
    Check("truncate", f, 0, static_cast<std::uint32_t>(TruncateFloat(f)), static_cast<std::uint32_t>(HostTruncate(u)),
          false);
    const int order = std::isnan(u) || std::isnan(v) ? kUnordered : u < v ? -1 : u > v ? 1 : 0;
    Check("compare", f, g, static_cast<std::uint64_t>(CompareFloats(f, g)), static_cast<std::uint64_t>(order), false);
    return 0;
}
