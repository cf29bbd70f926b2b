// IEEE 754 arithmetic in integers; the contracts are in softfloat.h.
//
// Each operation finds the exact result's sign, exponent and leading bits
// and leaves the rounding to one shared step, RoundAndPack: the bits below
// the double's 53 are kept, as 10 more bits of which the lowest also
// stands for every bit that went out below it (the sticky bit), and are
// rounded away there alone.  The arithmetic is on 32- and 64-bit
// integers, which 16-bit code does in 32-bit registers; quotient and root
// come a bit at a time, with no 64-bit division.
#include "softfloat.h"

namespace {

constexpr uint64_t kSign = 0x8000000000000000;
constexpr uint64_t kInfinity = 0x7ff0000000000000;
constexpr uint64_t kQuiet = 0x0008000000000000;
constexpr uint64_t kDefaultNan = 0xfff8000000000000;
constexpr uint64_t kFraction = 0x000fffffffffffff;
constexpr uint64_t kHidden = 0x0010000000000000;
constexpr uint32_t kFloatSign = 0x80000000;
constexpr uint32_t kFloatInfinity = 0x7f800000;

int ExponentOf(uint64_t a)
{
    return static_cast<int>(a >> 52 & 0x7ff);
}

bool IsNan(uint64_t a)
{
    return (a & ~kSign) > kInfinity;
}

bool IsZero(uint64_t a)
{
    return (a & ~kSign) == 0;
}

uint64_t SignOf(bool negative)
{
    return negative ? kSign : 0;
}

// The result of an operation with a NaN operand, as SSE gives it.
uint64_t PropagateNan(uint64_t a, uint64_t b)
{
    return (IsNan(a) ? a : b) | kQuiet;
}

int LeadingZeros(uint64_t a)
{
    return __builtin_clzll(a);
}

// a shifted right by count (0 or more), with a one in the lowest bit if
// any bit that went out was one.  Inlined only into the sum, which the
// statistics do most (900 of a report's 2,100 operations); elsewhere a
// call, for STATS.COM's room, as Unpack below.
inline __attribute__((always_inline)) uint64_t ShiftRightJamInline(uint64_t a, int count)
{
    if (count == 0)
        return a;
    if (count >= 64)
        return a != 0 ? 1 : 0;
    return a >> count | ((a << (64 - count)) != 0 ? 1 : 0);
}

__attribute__((noinline)) uint64_t ShiftRightJam(uint64_t a, int count)
{
    return ShiftRightJamInline(a, count);
}

// The double nearest to sig * 2^(exp - 1084), ties to even.  In range,
// sig has its leading one at bit 62, and exp is then one less than the
// result's biased exponent: the leading one, added in, carries into the
// exponent field.  An exp below 0 is a subnormal result (or 0), one
// beyond 7FDh an infinity.
uint64_t RoundAndPack(bool negative, int exp, uint64_t sig)
{
    if (exp < 0) {
        sig = ShiftRightJam(sig, -exp);
        exp = 0;
    } else if (exp >= 0x7fd && (exp > 0x7fd || sig + 0x200 >= kSign)) {
        return SignOf(negative) | kInfinity;
    }
    const uint64_t rest = sig & 0x3ff;
    sig = (sig + 0x200) >> 10;
    if (rest == 0x200)
        sig &= ~uint64_t{1};
    return SignOf(negative) | ((static_cast<uint64_t>(exp) << 52) + sig);
}

// The significand of a finite double that is not 0, with its leading one
// at bit 52, and its biased exponent, below 1 for a subnormal.  Not
// inlined: multiplication, division and the root each need it twice or
// once, and STATS.COM has little room.
__attribute__((noinline)) uint64_t Unpack(uint64_t a, int &exp)
{
    exp = ExponentOf(a);
    const uint64_t fraction = a & kFraction;
    if (exp != 0)
        return fraction | kHidden;
    const int shift = LeadingZeros(fraction) - 11;
    exp = 1 - shift;
    return fraction << shift;
}

// The high 64 bits of the 128-bit a * b, with a one in the lowest bit if
// any of the low 64 is one.
uint64_t MultiplyHighJam(uint64_t a, uint64_t b)  // NOLINT(bugprone-easily-swappable-parameters): a * b is b * a
{
    const auto a0 = static_cast<uint32_t>(a);
    const auto a1 = static_cast<uint32_t>(a >> 32);
    const auto b0 = static_cast<uint32_t>(b);
    const auto b1 = static_cast<uint32_t>(b >> 32);
    // Significands of up to 32 bits, as the square of a float's deviation
    // from a mean has: one product, and nothing below it.
    if ((a0 | b0) == 0)
        return static_cast<uint64_t>(a1) * b1;
    const uint64_t low = static_cast<uint64_t>(a0) * b0;
    const uint64_t cross1 = static_cast<uint64_t>(a0) * b1;
    const uint64_t cross2 = static_cast<uint64_t>(a1) * b0;
    const uint64_t middle = (low >> 32) + static_cast<uint32_t>(cross1) + static_cast<uint32_t>(cross2);
    const uint64_t high = static_cast<uint64_t>(a1) * b1 + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32);
    const bool rest = (static_cast<uint32_t>(middle) | static_cast<uint32_t>(low)) != 0;
    return high | (rest ? 1 : 0);
}

// a + b, both finite.
uint64_t AddNumbers(uint64_t a, uint64_t b)
{
    // The larger magnitude first; the bits without the sign are in the
    // order of the magnitudes.
    if ((a & ~kSign) < (b & ~kSign)) {
        const uint64_t larger = b;
        b = a;
        a = larger;
    }
    const bool negative = (a & kSign) != 0;
    const bool subtract = ((a ^ b) & kSign) != 0;
    int exp_a = ExponentOf(a);
    int exp_b = ExponentOf(b);
    // Nine bits up: room for a carry at bit 62, and for the bits of the
    // smaller that the alignment moves out.  A subnormal's exponent is 1
    // with no hidden one.
    uint64_t sig_a = a & kFraction;
    uint64_t sig_b = b & kFraction;
    if (exp_a != 0)
        sig_a |= kHidden;
    else
        exp_a = 1;
    if (exp_b != 0)
        sig_b |= kHidden;
    else
        exp_b = 1;
    sig_a <<= 9;
    sig_b = ShiftRightJamInline(sig_b << 9, exp_a - exp_b);
    const uint64_t sig = subtract ? sig_a - sig_b : sig_a + sig_b;
    // An exact 0: +0 when the two cancel, as rounding to nearest asks,
    // and a's zero when both are zeros of one sign.
    if (sig == 0)
        return subtract ? 0 : a;
    const int shift = LeadingZeros(sig) - 1;
    return RoundAndPack(negative, exp_a - shift, sig << shift);
}

}  // namespace

uint64_t AddDoubles(uint64_t a, uint64_t b)
{
    // One look at the exponents keeps NaNs and infinities off the way of
    // the report's 1,300 sums of finite numbers.
    if (ExponentOf(a) == 0x7ff || ExponentOf(b) == 0x7ff) {
        if (IsNan(a) || IsNan(b))
            return PropagateNan(a, b);
        // An infinity is the sum, unless two of opposite signs meet.
        if (ExponentOf(a) != 0x7ff)
            return b;
        return ExponentOf(b) == 0x7ff && ((a ^ b) & kSign) != 0 ? kDefaultNan : a;
    }
    return AddNumbers(a, b);
}

// a + -b: a NaN b keeps its sign, as SSE gives it.  Through AddDoubles,
// so that AddNumbers has one caller and is no call of its own.
uint64_t SubtractDoubles(uint64_t a, uint64_t b)
{
    return AddDoubles(a, IsNan(b) ? b : b ^ kSign);
}

uint64_t MultiplyDoubles(uint64_t a, uint64_t b)
{
    const bool negative = ((a ^ b) & kSign) != 0;
    int exp_a = ExponentOf(a);
    int exp_b = ExponentOf(b);
    uint64_t sig_a = (a & kFraction) | kHidden;
    uint64_t sig_b = (b & kFraction) | kHidden;
    // Two normal numbers, as the squares of the deviations are (400
    // products a report), go straight to the product.
    if (static_cast<unsigned>(exp_a - 1) >= 0x7fe || static_cast<unsigned>(exp_b - 1) >= 0x7fe) {
        if (IsNan(a) || IsNan(b))
            return PropagateNan(a, b);
        if (exp_a == 0x7ff || exp_b == 0x7ff)
            return IsZero(a) || IsZero(b) ? kDefaultNan : SignOf(negative) | kInfinity;
        if (IsZero(a) || IsZero(b))
            return SignOf(negative);
        sig_a = Unpack(a, exp_a);
        sig_b = Unpack(b, exp_b);
    }
    sig_a <<= 10;
    sig_b <<= 11;
    // Leading ones at 62 and 63 give a product's at 125 or 126.
    uint64_t sig = MultiplyHighJam(sig_a, sig_b);
    int exp = exp_a + exp_b - 0x3ff;
    if (sig < (uint64_t{1} << 62)) {
        sig <<= 1;
        --exp;
    }
    return RoundAndPack(negative, exp, sig);
}

uint64_t DivideDoubles(uint64_t a, uint64_t b)
{
    if (IsNan(a) || IsNan(b))
        return PropagateNan(a, b);
    const bool negative = ((a ^ b) & kSign) != 0;
    if (ExponentOf(a) == 0x7ff)
        return ExponentOf(b) == 0x7ff ? kDefaultNan : SignOf(negative) | kInfinity;
    if (ExponentOf(b) == 0x7ff)
        return SignOf(negative);
    if (IsZero(b))
        return IsZero(a) ? kDefaultNan : SignOf(negative) | kInfinity;
    if (IsZero(a))
        return SignOf(negative);
    int exp_a = 0;
    int exp_b = 0;
    uint64_t remainder = Unpack(a, exp_a);
    const uint64_t divisor = Unpack(b, exp_b);
    int exp = exp_a - exp_b + 0x3fe;
    if (remainder < divisor) {
        remainder <<= 1;
        --exp;
    }
    // The quotient, from 1 up to 2, to 55 bits: the double's 53, the bit
    // that halves its last, and one more; what remains decides the rest.
    uint64_t quotient = 0;
    for (int bit = 0; bit < 55; ++bit) {
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
        remainder <<= 1;
    }
    return RoundAndPack(negative, exp, quotient << 8 | (remainder != 0 ? 1 : 0));
}

uint64_t SquareRootOfDouble(uint64_t a)
{
    if (IsNan(a))
        return a | kQuiet;
    if (IsZero(a) || a == kInfinity)
        return a;
    if ((a & kSign) != 0)
        return kDefaultNan;
    int exp = 0;
    uint64_t sig = Unpack(a, exp);
    // a = sig * 2^(e - 52) with e even, sig from 2^52 up to 2^54.
    int e = exp - 0x3ff;
    if ((e & 1) != 0) {
        sig <<= 1;
        --e;
    }
    // The root of sig * 2^54, to 54 bits, two bits of the radicand at a
    // time: those of sig, then zeros.  The double's 53 and the bit that
    // halves its last are enough, with what remains for the rest: no
    // root of a double lies halfway between two doubles.
    // sig moves up two bits at a time, from bits 52 and 53 at its top.
    uint64_t root = 0;
    uint64_t remainder = 0;
    sig <<= 10;
    for (int pair = 0; pair < 54; ++pair) {
        remainder = remainder << 2 | sig >> 62;
        sig <<= 2;
        const uint64_t trial = root << 2 | 1;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1;
        }
    }
    return RoundAndPack(false, e / 2 + 0x3fe, root << 9 | (remainder != 0 ? 1 : 0));
}

// The double of a float, and the float of a double, a 32-bit half at a
// time: the statistics widen and narrow about 3,700 times a report, and
// a 64-bit shift is several instructions on a 386.
uint64_t WidenFloat(uint32_t a)
{
    const uint32_t sign = a & kFloatSign;
    uint32_t magnitude = a & ~kFloatSign;
    if (magnitude >= kFloatInfinity) {
        const uint32_t quiet = magnitude != kFloatInfinity ? 0x80000 : 0;
        return static_cast<uint64_t>(sign | 0x7ff00000 | quiet | (magnitude >> 3 & 0xfffff)) << 32 | static_cast<uint32_t>(a << 29);
    }
    if (magnitude == 0)
        return static_cast<uint64_t>(sign) << 32;
    // The exponent field moves from bit 23 to bit 20 (3 down) and gains
    // 3FFh - 7Fh.  A subnormal is first shifted until its leading one is
    // the exponent field's lowest bit, exponent 1, as if that much bigger.
    uint32_t bias = 0x38000000;
    if (magnitude < 0x800000) {
        const int shift = __builtin_clz(magnitude) - 8;
        magnitude <<= shift;
        bias -= static_cast<uint32_t>(shift) << 20;
    }
    return static_cast<uint64_t>(sign | ((magnitude >> 3) + bias)) << 32 | static_cast<uint32_t>(magnitude << 29);
}

uint32_t NarrowDouble(uint64_t a)
{
    const auto high = static_cast<uint32_t>(a >> 32);
    const auto low = static_cast<uint32_t>(a);
    const uint32_t sign = high & kFloatSign;
    const uint32_t magnitude = high & ~kFloatSign;
    // A float that is normal (the double's biased exponent 381h to 47Eh),
    // as the statistics' are: the double's high 31 bits after the sign,
    // rebiased, and the low 29 rounded away.  A carry out of the fraction
    // goes into the exponent, up to infinity.
    if (magnitude >= 0x38100000 && magnitude < 0x47f00000) {
        uint32_t result = sign | ((magnitude - 0x38000000) << 3 | low >> 29);
        const uint32_t rest = low & 0x1fffffff;
        if (rest > 0x10000000 || (rest == 0x10000000 && (result & 1) != 0))
            ++result;
        return result;
    }
    // The float's 23 fraction bits: the double's high 20 and 3 of its low
    // word.
    const uint32_t fraction = (magnitude << 3 | low >> 29) & 0x7fffff;
    if (magnitude >= 0x7ff00000) {
        const bool nan = magnitude > 0x7ff00000 || low != 0;
        return sign | kFloatInfinity | (nan ? 0x400000 | fraction : 0);
    }
    // A subnormal double is far below half the least float.
    if (magnitude < 0x00100000)
        return sign;
    // As RoundAndPack, for a float: the leading one at bit 30, 7 bits to
    // round away, of which the lowest keeps the 22 below them.
    uint32_t sig = 0x40000000 | fraction << 7 | (low >> 22 & 0x7f) | ((low & 0x3fffff) != 0 ? 1 : 0);
    int exp_float = static_cast<int>(magnitude >> 20) - 0x381;
    if (exp_float < 0) {
        sig = static_cast<uint32_t>(ShiftRightJam(sig, -exp_float));
        exp_float = 0;
    } else if (exp_float >= 0xfd && (exp_float > 0xfd || sig + 0x40 >= kFloatSign)) {
        return sign | kFloatInfinity;
    }
    const uint32_t rest = sig & 0x7f;
    sig = (sig + 0x40) >> 7;
    if (rest == 0x40)
        sig &= ~uint32_t{1};
    return sign | ((static_cast<uint32_t>(exp_float) << 23) + sig);
}

uint64_t DoubleOfInt(int32_t a)
{
    if (a == 0)
        return 0;
    const bool negative = a < 0;
    const uint32_t magnitude = negative ? 0 - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    const int shift = __builtin_clz(magnitude);
    // The leading one, at bit 52, adds one to the exponent.
    return SignOf(negative) | ((static_cast<uint64_t>(0x41d - shift) << 52) + (static_cast<uint64_t>(magnitude) << (21 + shift)));
}

int32_t TruncateFloat(uint32_t a)
{
    const int exp = static_cast<int>(a >> 23 & 0xff);
    const uint32_t sig = (a & 0x7fffff) | 0x800000;
    if (exp < 0x7f)
        return 0;
    if (exp >= 0x7f + 31)
        return -0x7fffffff - 1;
    const uint32_t whole = exp >= 0x96 ? sig << (exp - 0x96) : sig >> (0x96 - exp);
    return (a & kFloatSign) != 0 ? -static_cast<int32_t>(whole) : static_cast<int32_t>(whole);
}

int CompareFloats(uint32_t a, uint32_t b)
{
    if ((a & ~kFloatSign) > kFloatInfinity || (b & ~kFloatSign) > kFloatInfinity)
        return kUnordered;
    // Sign and magnitude as one signed order, where -0 is +0.
    const auto order = [](uint32_t bits) {
        const auto magnitude = static_cast<int32_t>(bits & ~kFloatSign);
        return (bits & kFloatSign) != 0 ? -magnitude : magnitude;
    };
    const int32_t order_a = order(a);
    const int32_t order_b = order(b);
    return (order_a > order_b ? 1 : 0) - (order_a < order_b ? 1 : 0);
}
