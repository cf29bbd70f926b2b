// Exact conversions on a small unsigned bignum; the contracts are in
// convert.h.
//
// Both work in integers only.  ParseFloat turns the text into a fraction
// num / den of bignums and divides out the 24 bits of a float, rounding on
// the exact remainder.  FormatFixed turns the double m * 2^e into the
// integer nearest to m * 2^e * 10^precision and writes its digits.
#include "convert.h"

#include <stdint.h>

namespace {

// ---- The bignum ----
// Little-endian 32-bit limbs.  Sums and products go through 64 bits, which
// 32-bit x86 does in registers; there is no 64-bit division routine on
// DOS, so the one division is by a number below 2^16, done on 16-bit
// halves.  The limbs are not cleared when a Big is made (that would be a
// memset call): only limb[0] .. limb[size - 1] hold anything.
//
// 40 limbs hold 1280 bits.  The largest numbers: FormatFixed's DBL_MAX *
// 10^40 (1158 bits); ParseFloat's 10^165 * 2^25 (574 bits).
constexpr int kLimbs = 40;

struct Big {
    uint32_t limb[kLimbs];
    int size;  // limbs in use; the top one is not 0, and 0 has none
};

void Trim(Big &b)
{
    while (b.size > 0 && b.limb[b.size - 1] == 0)
        --b.size;
}

void Set(Big &b, uint32_t value)
{
    b.limb[0] = value;
    b.size = value != 0 ? 1 : 0;
}

// b = b * factor, factor not 0.
void Multiply(Big &b, uint32_t factor)
{
    uint32_t carry = 0;
    for (int i = 0; i < b.size; ++i) {
        const uint64_t product = static_cast<uint64_t>(b.limb[i]) * factor + carry;
        b.limb[i] = static_cast<uint32_t>(product);
        carry = static_cast<uint32_t>(product >> 32);
    }
    if (carry != 0)
        b.limb[b.size++] = carry;
}

void Add(Big &b, uint32_t addend)
{
    for (int i = 0; addend != 0; ++i) {
        if (i == b.size) {
            b.limb[b.size++] = addend;
            return;
        }
        b.limb[i] += addend;
        addend = b.limb[i] < addend ? 1 : 0;
    }
}

const uint32_t kPowersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void MulPowerOfTen(Big &b, int32_t power)
{
    for (; power >= 9; power -= 9)
        Multiply(b, kPowersOfTen[9]);
    Multiply(b, kPowersOfTen[power]);
}

void ShiftLeft(Big &b, int32_t bits)
{
    if (b.size == 0)
        return;
    const int limbs = static_cast<int>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    // From the top down, so that each limb is read before it is written.
    b.limb[b.size + limbs] = rest != 0 ? b.limb[b.size - 1] >> (32 - rest) : 0;
    for (int i = b.size - 1; i > 0; --i)
        b.limb[i + limbs] = b.limb[i] << rest | (rest != 0 ? b.limb[i - 1] >> (32 - rest) : 0);
    b.limb[limbs] = b.limb[0] << rest;
    for (int i = 0; i < limbs; ++i)
        b.limb[i] = 0;
    b.size += limbs + 1;
    Trim(b);
}

// b = floor(b / 2^bits).
void ShiftRight(Big &b, int32_t bits)
{
    const int32_t limbs = bits / 32;
    const int rest = static_cast<int>(bits % 32);
    if (limbs >= b.size) {
        b.size = 0;
        return;
    }
    const int kept = b.size - static_cast<int>(limbs);
    for (int i = 0; i < kept; ++i) {
        const int from = i + static_cast<int>(limbs);
        uint32_t v = b.limb[from] >> rest;
        if (rest != 0 && from + 1 < b.size)
            v |= b.limb[from + 1] << (32 - rest);
        b.limb[i] = v;
    }
    b.size = kept;
    Trim(b);
}

int BitLength(const Big &b)
{
    if (b.size == 0)
        return 0;
    return b.size * 32 - __builtin_clz(b.limb[b.size - 1]);
}

bool Bit(const Big &b, int32_t index)
{
    const int32_t at = index / 32;
    return at < b.size && (b.limb[at] >> (index % 32) & 1) != 0;
}

// Whether any bit below index is set.
bool AnyBitBelow(const Big &b, int32_t index)
{
    const int32_t whole = index / 32;
    for (int32_t i = 0; i < whole && i < b.size; ++i)
        if (b.limb[i] != 0)
            return true;
    const int rest = static_cast<int>(index % 32);
    return rest != 0 && whole < b.size && (b.limb[whole] & ((uint32_t{1} << rest) - 1)) != 0;
}

// -1, 0 or 1 as a < b, a == b or a > b.
int Compare(const Big &a, const Big &b)
{
    if (a.size != b.size)
        return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// a = a - b, where a >= b.
void Subtract(Big &a, const Big &b)
{
    uint32_t borrow = 0;
    for (int i = 0; i < a.size; ++i) {
        const uint32_t taken = i < b.size ? b.limb[i] : 0;
        const uint64_t difference = static_cast<uint64_t>(a.limb[i]) - taken - borrow;
        a.limb[i] = static_cast<uint32_t>(difference);
        borrow = static_cast<uint32_t>(difference >> 63);
    }
    Trim(a);
}

// b = floor(b / divisor), returning the remainder; divisor below 2^16, so
// that each step divides a 32-bit number.
uint32_t DivideSmall(Big &b, uint32_t divisor)
{
    uint32_t remainder = 0;
    for (int i = b.size - 1; i >= 0; --i) {
        const uint32_t high = remainder << 16 | b.limb[i] >> 16;
        remainder = high % divisor;
        const uint32_t low = remainder << 16 | (b.limb[i] & 0xFFFF);
        remainder = low % divisor;
        b.limb[i] = (high / divisor) << 16 | low / divisor;
    }
    Trim(b);
    return remainder;
}

// ---- ParseFloat ----

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Significant digits kept; those after are only known to be zero or not.
// That is exact because every boundary between two floats' roundings (a
// midpoint, m * 2^-150 at the finest) has at most 113 significant digits:
// a text that agrees with a boundary in its first 113 digits and has more
// that are not all zero lies above it, and one that differs in them lies
// on the same side as those digits do.
constexpr int kKeptDigits = 120;

// Text lengths and exponents saturate here: past them the value is 0 or
// infinity in any case, until the text is a gigabyte long.
constexpr int32_t kScaleLimit = int32_t{1} << 30;
constexpr int32_t kExponentLimit = 999999999;

float FromBits(uint32_t bits)
{
    static_assert(sizeof(float) == sizeof bits, "float is IEEE single precision");
    float value = 0;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr uint32_t kSignBit = 0x80000000;
constexpr uint32_t kInfinityBits = 0x7F800000;
constexpr int kFloatBits = 24;  // significand bits, the leading 1 included
// A float is q * 2^-k with q below 2^24 and k at most this (the lsb of a
// denormal is 2^-149).
constexpr int kFinestScale = 149;

// The 24 bits of num / den where den is the divisor times 2^24 and num
// is below den; `half` says how the remainder compares with half the
// divisor (-1, 0 or 1).  num and den are used up.
uint32_t DivideOut(Big &num, Big &den, int &half)
{
    // Long division: den is the divisor times 2^24, so that the quotient
    // comes a bit at a time as den halves.  A divisor below 2^16, as a
    // number typed with up to four decimals gives, divides num (then below
    // 2^40) in two steps of 32 bits instead.
    uint32_t q = 0;
    if (den.size <= 2 && (den.size < 2 || den.limb[1] >> 8 == 0)) {
        const uint32_t divisor = (den.size > 1 ? den.limb[1] << 8 : 0) | den.limb[0] >> 24;
        const uint32_t high = (num.size > 1 ? num.limb[1] << 16 : 0) | (num.size > 0 ? num.limb[0] >> 16 : 0);
        const uint32_t low = (high % divisor) << 16 | (num.size > 0 ? num.limb[0] & 0xFFFF : 0);
        q = (high / divisor) << 16 | low / divisor;
        const uint32_t twice = (low % divisor) * 2;
        half = twice < divisor ? -1 : twice > divisor ? 1 : 0;
    } else {
        for (int bit = kFloatBits - 1; bit >= 0; --bit) {
            ShiftRight(den, 1);
            if (Compare(num, den) >= 0) {
                Subtract(num, den);
                q |= uint32_t{1} << bit;
            }
        }
        // num is the remainder: against half of den.
        ShiftLeft(num, 1);
        half = Compare(num, den);
    }
    return q;
}

// The float nearest to num / den (num, den not 0), ties to even, or above
// the tie when sticky; the sign bit is added by the caller.  num and den
// are used up.
uint32_t NearestFloat(Big &num, Big &den, bool sticky)
{
    // Scaled so that the quotient q = num * 2^scale / den has the float's
    // 24 bits.  The bit lengths put it in (2^23, 2^25); one step less
    // scale when it is 2^24 or more.  A scale past the finest is held
    // there, and q is smaller: a denormal, or one of the least normals.
    int scale = kFloatBits - (BitLength(num) - BitLength(den));
    if (scale > kFinestScale) {
        ShiftLeft(num, kFinestScale);
        ShiftLeft(den, kFloatBits);
        scale = kFinestScale;
    } else {
        if (scale > 0)
            ShiftLeft(num, scale);
        else
            ShiftLeft(den, -scale);
        ShiftLeft(den, kFloatBits);
        if (Compare(num, den) >= 0) {
            ShiftLeft(den, 1);
            --scale;
        }
    }
    int half = 0;
    uint32_t q = DivideOut(num, den, half);
    if (half > 0 || (half == 0 && (sticky || (q & 1) != 0)))
        ++q;
    if (q == uint32_t{1} << kFloatBits) {
        q >>= 1;
        --scale;
    }
    // From q * 2^-scale: a denormal (q below 2^23) has exponent field 0.
    const uint32_t hidden = uint32_t{1} << (kFloatBits - 1);
    if (q < hidden)
        return q;
    const int field = kFinestScale + 1 - scale;
    if (field >= 255)
        return kInfinityBits;
    return static_cast<uint32_t>(field) << (kFloatBits - 1) | (q - hidden);
}

// A decimal text read so far: its value is digits * 10^scale, plus
// something below one unit of the last digit kept when sticky.
struct Decimal {
    Big digits;
    int kept;     // significant digits in digits and chunk
    bool sticky;  // a digit not kept was not 0
    int32_t scale;
    uint32_t chunk;  // digits kept and not yet in digits, up to 9
    int chunk_length;
};

void Take(Decimal &d, uint32_t digit, bool after_point)
{
    if (d.kept == 0 && digit == 0) {  // a leading zero
        if (after_point && d.scale > -kScaleLimit)
            --d.scale;
    } else if (d.kept < kKeptDigits) {
        d.chunk = d.chunk * 10 + digit;
        ++d.kept;
        if (++d.chunk_length == 9) {
            Multiply(d.digits, kPowersOfTen[9]);
            Add(d.digits, d.chunk);
            d.chunk = 0;
            d.chunk_length = 0;
        }
        if (after_point && d.scale > -kScaleLimit)
            --d.scale;
    } else {
        d.sticky = d.sticky || digit != 0;
        if (!after_point && d.scale < kScaleLimit)
            ++d.scale;
    }
}

// Reads digits [. digits] into d; returns the end, or null when there is
// no digit.
const char *ReadDigits(const char *at, Decimal &d)
{
    Set(d.digits, 0);
    d.kept = 0;
    d.sticky = false;
    d.scale = 0;
    d.chunk = 0;
    d.chunk_length = 0;
    bool any = false;
    bool point = false;
    for (;; ++at) {
        if (*at == '.' && !point) {
            point = true;
        } else if (IsDigit(*at)) {
            any = true;
            Take(d, static_cast<uint32_t>(*at - '0'), point);
        } else {
            break;
        }
    }
    Multiply(d.digits, kPowersOfTen[d.chunk_length]);
    Add(d.digits, d.chunk);
    return any ? at : nullptr;
}

// Reads (e|E) [+-]? digits, if they are there, into exponent; returns the
// end.
const char *ReadExponent(const char *at, int32_t &exponent)
{
    exponent = 0;
    if (*at != 'e' && *at != 'E')
        return at;
    const char *from = at + 1;
    const bool below = *from == '-';
    if (*from == '+' || *from == '-')
        ++from;
    if (!IsDigit(*from))
        return at;
    for (; IsDigit(*from); ++from)
        if (exponent < kExponentLimit / 10)
            exponent = exponent * 10 + (*from - '0');
    if (below)
        exponent = -exponent;
    return from;
}

// The bits of the float nearest to d * 10^exponent, less its sign.
uint32_t Round(Decimal &d, int32_t exponent)
{
    if (d.kept == 0)
        return 0;
    // 10^(power + kept - 1) <= value < 10^(power + kept).
    const int32_t power = d.scale + exponent;
    if (power + d.kept - 1 > 38)  // 1e39 > FLT_MAX
        return kInfinityBits;
    if (power + d.kept <= -46)  // 1e-46 < 2^-150, half the least denormal
        return 0;
    Big den;
    Set(den, 1);
    if (power >= 0)
        MulPowerOfTen(d.digits, power);
    else
        MulPowerOfTen(den, -power);
    return NearestFloat(d.digits, den, d.sticky);
}

}  // namespace

float ParseFloat(const char *text, char **end)
{
    const char *at = text;
    while (IsSpace(*at))
        ++at;
    const uint32_t sign = *at == '-' ? kSignBit : 0;
    if (*at == '+' || *at == '-')
        ++at;
    Decimal decimal;
    at = ReadDigits(at, decimal);
    if (at == nullptr) {
        if (end != nullptr)
            *end = const_cast<char *>(text);
        return 0;
    }
    int32_t exponent = 0;
    at = ReadExponent(at, exponent);
    if (end != nullptr)
        *end = const_cast<char *>(at);
    return FromBits(sign | Round(decimal, exponent));
}

namespace {

// ---- FormatFixed ----

// What FormatFixed writes goes through here, which counts it all and keeps
// what fits.
struct Output {
    char *out;
    size_t room;
    size_t length;

    void Put(char c)
    {
        if (length + 1 < room)
            out[length] = c;
        ++length;
    }
    void Put(const char *s)
    {
        for (; *s != '\0'; ++s)
            Put(*s);
    }
};

// Digits of DBL_MAX * 10^kMaxFixedPrecision, rounded up to whole groups of 4.
constexpr int kMaxFixedDigits = 309 + kMaxFixedPrecision + 4;

// n = the integer nearest to a finite double * 10^precision, on the exact
// bits shifted out, ties to even.  word is the double, little-endian.
void ScaleToInteger(Big &n, const uint32_t (&word)[2], int precision)
{
    // The double is m * 2^exponent.
    const int biased = static_cast<int>(word[1] >> 20 & 0x7FF);
    n.limb[0] = word[0];
    n.limb[1] = (word[1] & 0xFFFFF) | (biased != 0 ? 0x100000 : 0);
    n.size = 2;
    Trim(n);
    const int exponent = (biased != 0 ? biased : 1) - 1075;

    MulPowerOfTen(n, precision);
    if (exponent >= 0) {
        ShiftLeft(n, exponent);
        return;
    }
    const bool half = Bit(n, -exponent - 1);
    const bool above_half = half && AnyBitBelow(n, -exponent - 1);
    ShiftRight(n, -exponent);
    if (half && (above_half || (n.size > 0 && (n.limb[0] & 1) != 0)))
        Add(n, 1);
}

// Writes n with a point before its last precision digits, and at least one
// digit before the point.
void PutDigits(Big &n, int precision, Output &output)
{
    // The last digit first.
    char digits[kMaxFixedDigits];
    int count = 0;
    while (n.size > 0 || count <= precision) {
        uint32_t group = DivideSmall(n, 10000);
        for (int i = 0; i < 4; ++i) {
            digits[count++] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    while (count > precision + 1 && digits[count - 1] == '0')
        --count;
    for (int i = count - 1; i >= 0; --i) {
        if (i == precision - 1)
            output.Put('.');
        output.Put(digits[i]);
    }
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): in the order of snprintf's arguments
size_t FormatFixed(double value, int precision, char *out, size_t room)
{
    if (precision < 0)
        precision = 6;
    if (precision > kMaxFixedPrecision)
        precision = kMaxFixedPrecision;
    static_assert(sizeof(double) == 2 * sizeof(uint32_t), "double is IEEE double precision");
    // As the 386 lays a double out: the sign and exponent in word[1].  The
    // tests run this only on little-endian hosts.
    uint32_t word[2];
    __builtin_memcpy(word, &value, sizeof word);

    Output output = {out, room, 0};
    if (word[1] >> 31 != 0)
        output.Put('-');
    if ((word[1] >> 20 & 0x7FF) == 0x7FF) {
        output.Put((word[1] & 0xFFFFF) != 0 || word[0] != 0 ? "nan" : "inf");
    } else {
        Big n;
        ScaleToInteger(n, word, precision);
        PutDigits(n, precision, output);
    }
    if (room > 0)
        out[output.length < room ? output.length : room - 1] = '\0';
    return output.length;
}
