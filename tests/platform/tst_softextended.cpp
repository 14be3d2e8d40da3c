// SPDX-License-Identifier: MIT
// The integer extended arithmetic against the x87 itself, bit for bit, on
// x86: seeded random operands in the program's ranges and over the whole
// format, the hard cases (ties, powers of two, the ends of the range, the
// operations with no finite answer), and every value the rotation's factors,
// the projection's depth factor and the range rule's square root take.
// Built twice: with unsigned __int128 and with its 64-bit fallback.
#include "platform/base/numbers/FpuTrig.h"
#include "platform/base/numbers/SoftExtended.h"
#include "tests/platform/ExtendedDigest.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Soft = TSoftExtended;
using X87 = long double;
static_assert(std::numeric_limits<X87>::digits == 64, "the reference is the x87's own format");

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

struct TBits {
    std::uint16_t SignExponent;
    std::uint64_t Mantissa;
};

TBits BitsOf(X87 x)
{
    TBits b;
    std::memcpy(&b.Mantissa, &x, 8);
    std::memcpy(&b.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return b;
}

X87 MakeX87(std::uint16_t SignExponent, std::uint64_t Mantissa)
{
    X87 x = 0;
    std::memcpy(&x, &Mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &SignExponent, 2);
    return x;
}

Soft ToSoft(X87 x)
{
    const TBits b = BitsOf(x);
    return Soft::FromBits(b.SignExponent, b.Mantissa);
}

// Equal bits; two NaNs need only the same mantissa, since no check of the
// program sees a NaN's sign.
bool Same(X87 x, Soft s)
{
    const TBits b = BitsOf(x);
    if (x != x && s.IsNaN())
        return b.Mantissa == s.Mantissa();
    return b.SignExponent == s.SignExponent() && b.Mantissa == s.Mantissa();
}

bool SameDouble(double a, double b)
{
    if (a != a && b != b)
        return true;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The parts of a message, written one after the other.
template <class... TPart> std::string Cat(const TPart&... Parts)
{
    std::ostringstream out;
    (out << ... << Parts);
    return out.str();
}

std::string Hex(std::uint16_t SignExponent, std::uint64_t Mantissa)
{
    std::ostringstream out;
    out << std::hex << SignExponent << ':' << Mantissa;
    return out.str();
}

std::string Hex(X87 x)
{
    const TBits b = BitsOf(x);
    return Hex(b.SignExponent, b.Mantissa);
}

std::string Hex(Soft s)
{
    return Hex(s.SignExponent(), s.Mantissa());
}

// A double to all 17 significant digits, enough to tell any two apart.
std::string Digits(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// FISTTP: the x87's truncation, with its integer indefinite for a NaN or a
// value beyond 64 bits.
enum class TTruncResult { Fits, NaN, OutOfRange };
TTruncResult X87Trunc(X87 x, std::int32_t& n)
{
    long long r;
    asm("fisttpll %0" : "=m"(r) : "t"(x) : "st");
    if (x != x)
        return TTruncResult::NaN;
    if (r != static_cast<std::int32_t>(r) || (r == std::numeric_limits<long long>::min() && x != -0x1p63L))
        return TTruncResult::OutOfRange;
    n = static_cast<std::int32_t>(r);
    return TTruncResult::Fits;
}

// The six relations as one mask.
template <class T> int Relations(T a, T b)
{
    return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

// The degree tables as the x87 makes them.
struct TTables {
    X87 Sin[360], Cos[360];
    TTables()
    {
        const X87 k = 0.017453292519943295769236907684886127L;
        for (int i = 0; i < 360; ++i) {
            Sin[i] = FpuSin(i * k);
            Cos[i] = FpuCos(i * k);
        }
    }
};
const TTables& Tables()
{
    static const TTables t;
    return t;
}

// Operation by operation: how many cases, how many wrong, the first few.
class TTally {
public:
    explicit TTally(std::string Name) : FName(std::move(Name)) {}
    void Check(bool Ok, const std::function<std::string()>& What)
    {
        ++FCases;
        if (!Ok && FWrong++ < 8)
            FFirst += Cat("  ", What(), '\n');
    }
    long long Cases() const { return FCases; }
    // Fails the test on any difference.
    bool Done() const
    {
        MESSAGE(FName << ": " << FCases << " cases, " << FWrong << " different");
        if (FWrong)
            MESSAGE(FFirst);
        return FWrong == 0;
    }

private:
    std::string FName;
    long long FCases = 0, FWrong = 0;
    std::string FFirst;
};

std::string Pair(X87 a, X87 b)
{
    return Cat(Hex(a), ", ", Hex(b));
}

void CheckBinary(TTally& Add, TTally& Sub, TTally& Mul, TTally& Div, TTally& Cmp, X87 a, X87 b)
{
    const Soft sa = ToSoft(a), sb = ToSoft(b);
    const X87 sum = a + b, difference = a - b, product = a * b, quotient = a / b;
    const Soft ssum = sa + sb, sdifference = sa - sb, sproduct = sa * sb, squotient = sa / sb;
    Add.Check(Same(sum, ssum), [&] { return Cat(Pair(a, b), " + : ", Hex(sum), " vs ", Hex(ssum)); });
    Sub.Check(Same(difference, sdifference),
              [&] { return Cat(Pair(a, b), " - : ", Hex(difference), " vs ", Hex(sdifference)); });
    Mul.Check(Same(product, sproduct), [&] { return Cat(Pair(a, b), " * : ", Hex(product), " vs ", Hex(sproduct)); });
    Div.Check(Same(quotient, squotient),
              [&] { return Cat(Pair(a, b), " / : ", Hex(quotient), " vs ", Hex(squotient)); });
    Cmp.Check(Relations(a, b) == Relations(sa, sb), [&] { return Pair(a, b) + " relations"; });
}

void CheckUnary(TTally& Root, TTally& Double, TTally& Trunc, X87 a)
{
    const Soft sa = ToSoft(a);
    const X87 root = __builtin_sqrtl(a);
    const Soft sroot = Sqrt(sa);
    Root.Check(Same(root, sroot), [&] { return Cat("sqrt ", Hex(a), ": ", Hex(root), " vs ", Hex(sroot)); });
    const double d = static_cast<double>(a), sd = sa.ToDouble();
    Double.Check(SameDouble(d, sd), [&] {
        return Cat("double ", Hex(a), ": ", Digits(d), " vs ", Digits(sd));
    });
    std::int32_t n = 0, sn = 0;
    const TTruncResult r = X87Trunc(a, n);
    const Soft::TTrunc sr = sa.TruncTo32(sn);
    const bool same = static_cast<int>(r) == static_cast<int>(sr) && (r != TTruncResult::Fits || n == sn);
    Trunc.Check(same, [&] { return Cat("trunc ", Hex(a), ": ", n, " vs ", sn); });
}

void CheckConversions(TTally& FromInt, TTally& FromDouble, long long i, double d)
{
    const X87 xi = static_cast<X87>(i);
    const Soft si(i);
    FromInt.Check(Same(xi, si), [&] { return Cat("int ", i, ": ", Hex(xi), " vs ", Hex(si)); });
    const X87 xd = static_cast<X87>(d);
    const Soft sd(d);
    FromDouble.Check(Same(xd, sd), [&] { return Cat("double ", Digits(d), ": ", Hex(xd), " vs ", Hex(sd)); });
}

// Random operands: what the program computes with, and the whole format.
class TOperands {
public:
    explicit TOperands(std::uint64_t Seed) : FRandom(Seed) {}

    X87 Next()
    {
        const auto& t = Tables();
        switch (Pick(12)) {
        case 0: return Table(t);
        case 1: return Table(t) * Table(t);
        case 2: return (Table(t) * Table(t)) * Table(t) + Sign() * Table(t) * Table(t);
        case 3: return Int(-866, 866);
        case 4: return Int(22, 10000);
        case 5: return Int(10, 500) + (Pick(2) ? 0.5L : 0.0L);
        case 6: return (Table(t) * Table(t)) * Int(-500, 500); // a rotation's term
        case 7: { // a projection's steps
            const X87 q = static_cast<X87>(Int(-866, 866)) / Int(22, 10000);
            const X87 depth = 1 - q;
            return Pick(2) ? depth : static_cast<X87>(static_cast<double>(1 / depth)) * Int(-866, 866);
        }
        case 8: return Int(-2147483647 - 1, 2147483647) + Fraction();
        case 9: return Neighbour(FLast);
        default: return Anything();
        }
    }

    // Any bit pattern the x87 can produce: normals of every exponent,
    // denormals, zeros, sometimes an infinity or a NaN.
    X87 Anything()
    {
        const std::uint16_t sign = Pick(2) ? 0x8000 : 0;
        const int kind = Pick(64);
        if (kind == 0)
            return MakeX87(sign | 0x7FFF, Top);
        if (kind == 1) // a NaN, quiet or signalling
            return MakeX87(sign | 0x7FFF, Top | (FRandom() >> 1) | 1);
        if (kind == 2)
            return MakeX87(sign, (FRandom() >> 1) >> Pick(63)); // a denormal
        if (kind == 3)
            return MakeX87(sign, 0);
        return MakeX87(static_cast<std::uint16_t>(sign | (1 + Pick(32766))), Top | (FRandom() >> 1));
    }

    // Close to x: a few units in its last place away, or the same value with
    // its exponent moved by up to 130 places (alignment and cancellation).
    X87 Neighbour(X87 x)
    {
        TBits b = BitsOf(x);
        if ((b.SignExponent & 0x7FFF) == 0x7FFF || (b.SignExponent & 0x7FFF) == 0)
            return Anything();
        if (Pick(2)) {
            b.Mantissa += static_cast<std::uint64_t>(Pick(9)) - 4;
            b.Mantissa |= Top;
        } else {
            const int e = (b.SignExponent & 0x7FFF) - Pick(131);
            if (e <= 0)
                return Anything();
            b.SignExponent = static_cast<std::uint16_t>((b.SignExponent & 0x8000) | e);
        }
        if (Pick(2))
            b.SignExponent ^= 0x8000;
        return MakeX87(b.SignExponent, b.Mantissa);
    }

    X87 Remember(X87 x) { return FLast = x; }
    int Pick(int n) { return static_cast<int>(FRandom() % static_cast<std::uint64_t>(n)); }
    std::mt19937_64& Random() { return FRandom; }

private:
    X87 Table(const TTables& t) { return Pick(2) ? t.Sin[Pick(360)] : t.Cos[Pick(360)]; }
    int Sign() { return Pick(2) ? 1 : -1; }
    long long Int(long long Lo, long long Hi)
    {
        return Lo + static_cast<long long>(FRandom() % static_cast<std::uint64_t>(Hi - Lo + 1));
    }
    X87 Fraction() { return static_cast<X87>(FRandom() >> 1) * 0x1p-63L; }

    std::mt19937_64 FRandom;
    X87 FLast = 1;
};

constexpr long long RandomCount = 10'000'000;

// Values at the edges of each operation.
std::vector<X87> EdgeValues()
{
    std::vector<X87> v = {0.0L,
                          1.0L,
                          0.5L,
                          2.0L,
                          3.0L,
                          LDBL_MAX,
                          LDBL_MIN,
                          LDBL_MIN / 2,
                          MakeX87(0, 1),                  // smallest denormal
                          MakeX87(0, 3),                  // three of them
                          MakeX87(0, Top - 1),            // largest denormal
                          MakeX87(1, Top + 1),            // just above the smallest normal
                          MakeX87(0x7FFE, Top),           // the top binade's first value
                          MakeX87(0x7FFF, Top),           // infinity
                          MakeX87(0x7FFF, 0xC000000000000000ULL), // quiet NaN
                          MakeX87(0x7FFF, 0xC000000000000123ULL),
                          MakeX87(0x7FFF, 0x8000000000000001ULL), // signalling NaN
                          std::nextafter(1.0L, 2.0L),
                          std::nextafter(1.0L, 0.0L),
                          std::nextafter(2.0L, 0.0L),
                          0x1p31L,
                          0x1p31L - 0.5L,
                          std::nextafter(0x1p31L, 0.0L),
                          0x1p31L + 0.5L,
                          0x1p31L + 1,
                          0x1p32L,
                          0x1p63L,
                          0x1p64L,
                          static_cast<X87>(DBL_MAX),
                          (2.0L - 0x1p-53L) * 0x1p1023L, // halfway above the largest double
                          std::nextafter((2.0L - 0x1p-53L) * 0x1p1023L, 0.0L),
                          static_cast<X87>(DBL_MIN),
                          static_cast<X87>(DBL_TRUE_MIN),
                          static_cast<X87>(DBL_TRUE_MIN) / 2, // halfway to the smallest double
                          static_cast<X87>(DBL_TRUE_MIN) * 1.5L,
                          0x1p-1075L * 3,
                          1e-20L,
                          1e20L,
                          17.320508075688772935L,
                          0.7071067811865475244L};
    for (const X87 t : Tables().Sin)
        if (t != 0 && std::fabs(t) < 1e-18L)
            v.push_back(t); // the residues at the zero crossings
    for (const X87 t : Tables().Cos)
        if (t != 0 && std::fabs(t) < 1e-18L)
            v.push_back(t);
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}

// Pairs whose exact sum, product or quotient lies halfway between two
// extended values, or one step either side of halfway, at either side of a
// power of two and in the denormals.
std::vector<std::pair<X87, X87>> TiePairs(std::mt19937_64& Random)
{
    std::vector<std::pair<X87, X87>> pairs;
    const std::uint64_t mantissas[] = {Top, Top + 1, Top + 2, ~std::uint64_t{0}, ~std::uint64_t{0} - 1, 0xAAAAAAAAAAAAAAABULL};
    for (int k = 0; k < 2000; ++k) {
        const int e = 70 + static_cast<int>(Random() % 32620);
        const std::uint64_t m = k < 6 * 40 ? mantissas[k % 6] : Top | (Random() >> 1);
        const X87 a = MakeX87(static_cast<std::uint16_t>(e), m);
        for (int j = 62; j <= 68; ++j) { // half an ulp is 2^(e - 64)
            const X87 b = MakeX87(static_cast<std::uint16_t>(e - j), Top);
            for (const X87 c : {b, std::nextafter(b, 0.0L), std::nextafter(b, 1e4000L)}) {
                pairs.push_back({a, c});
                pairs.push_back({a, -c});
                pairs.push_back({-a, c});
            }
        }
    }
    // Products of two 33-bit odd numbers with 65 bits: exact ties.
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t x = (Random() >> 31) | 1 | (std::uint64_t{1} << 32);
        const std::uint64_t y = (Random() >> 32) | 1 | (std::uint64_t{1} << 31);
        const int ex = static_cast<int>(Random() % 400) - 200, ey = static_cast<int>(Random() % 400) - 200;
        const X87 a = std::ldexp(static_cast<X87>(x), ex), b = std::ldexp(static_cast<X87>(y), ey);
        pairs.push_back({a, b});
        pairs.push_back({-a, std::nextafter(b, 0.0L)});
        // The same ties where the product is a denormal or overflows.
        pairs.push_back({std::ldexp(a, -16300), std::ldexp(b, -150)});
        pairs.push_back({std::ldexp(a, 16000), std::ldexp(b, 300)});
    }
    // Products of two mantissas with two bits each, landing in the
    // denormals: the lowest bit of the product decides a near-tie after the
    // shift.
    for (int i = 0; i < 64; i += 3)
        for (int j = 0; j < 64; ++j)
            for (int below = 1; below <= 66; ++below) {
                const X87 a = MakeX87(static_cast<std::uint16_t>(16383 - 8000), Top | (std::uint64_t{1} << i));
                const X87 b = MakeX87(static_cast<std::uint16_t>(16383 - 8383 + 2 - below), Top | (std::uint64_t{1} << j));
                pairs.push_back({a, b});
            }
    // Denormal quotients and products at halves of the smallest step.
    for (std::uint64_t k = 1; k < 200; ++k)
        for (const X87 d : {2.0L, 4.0L, 8.0L, 3.0L, 0.5L, 0.25L, 1.5L}) {
            pairs.push_back({MakeX87(0, k), d});
            pairs.push_back({MakeX87(0x8000, k * 3), d});
            pairs.push_back({MakeX87(1, Top + k), d});
        }
    return pairs;
}

// Extended values that round to double at a tie or one step either side,
// normal, denormal, at the smallest double and at the largest.
std::vector<X87> DoubleTies(std::mt19937_64& Random)
{
    std::vector<X87> v;
    for (int k = 0; k < 20000; ++k) {
        int e;
        switch (k % 4) {
        case 0: e = 16383 - 1022 + static_cast<int>(Random() % 2046); break; // normal doubles
        case 1: e = 16383 - 1022 - 1 - static_cast<int>(Random() % 54); break; // denormal doubles
        case 2: e = 16383 + 1023; break;                                     // the top binade
        default: e = 16383 - 1075 + static_cast<int>(Random() % 3); break;   // around the smallest
        }
        const std::uint64_t m = Top | (Random() >> 1);
        const int shift = std::max(11, 11 + (16383 - 1022) - e); // bits below the double's last
        for (int lsb = 0; lsb < 2 && shift < 64; ++lsb) {
            const std::uint64_t below = shift >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (shift + 1)) - 1;
            std::uint64_t t = m & ~below;
            t |= static_cast<std::uint64_t>(lsb) << shift; // the double's last bit, odd or even
            t |= std::uint64_t{1} << (shift - 1);        // exactly half below it
            t |= Top;
            for (const std::uint64_t u : {t, t - 1, t + 1})
                v.push_back(MakeX87(static_cast<std::uint16_t>(e | (Random() % 2 ? 0x8000 : 0)), u | Top));
        }
    }
    return v;
}

// The x87 as ExtendedDigest takes it.
struct TX87Digest {
    using T = X87;
    static T FromBits(std::uint16_t SignExponent, std::uint64_t Mantissa) { return MakeX87(SignExponent, Mantissa); }
    static void BitsOf(T x, std::uint16_t& SignExponent, std::uint64_t& Mantissa)
    {
        const TBits b = ::BitsOf(x);
        SignExponent = b.SignExponent;
        Mantissa = b.Mantissa;
    }
    static T Sqrt(T x) { return __builtin_sqrtl(x); }
    static double ToDouble(T x) { return static_cast<double>(x); }
    static T FromDouble(double d) { return static_cast<T>(d); }
    static T FromInt(std::int32_t i) { return static_cast<T>(i); }
    static int Trunc(T x, std::int32_t& n) { return static_cast<int>(X87Trunc(x, n)); }
};

} // namespace

TEST_CASE("randomOperandsGiveTheX87sBits")
{
    // Check that every operation gives the x87's bits for 10^7 seeded operands each.
    TTally add("add"), sub("subtract"), mul("multiply"), div("divide"), cmp("compare"), sqrt("square root"),
        dbl("to double"), trunc("truncate"), fromInt("from integer"), fromDouble("from double");
    TOperands operands(0x6B75626B);
    for (long long k = 0; k < RandomCount; ++k) {
        const X87 a = operands.Remember(operands.Next());
        const X87 b = operands.Next();
        CheckBinary(add, sub, mul, div, cmp, a, b);
        CheckUnary(sqrt, dbl, trunc, k % 2 ? std::fabs(a) : a);
        auto& r = operands.Random();
        const long long i = k % 3 == 0 ? static_cast<long long>(r()) : static_cast<std::int32_t>(r() >> (r() % 64));
        CheckConversions(fromInt, fromDouble, i, std::bit_cast<double>(r()));
    }
    bool ok = true;
    for (const TTally* t : {&add, &sub, &mul, &div, &cmp, &sqrt, &dbl, &trunc, &fromInt, &fromDouble})
        ok = t->Done() && ok;
    CHECK(ok);
}

TEST_CASE("digestOfEveryProcessorIsTheX87s")
{
    // Check that the digest every processor's integer arithmetic is held to is still the x87's.
    CHECK(ExtendedDigest<TX87Digest>() == ExpectedDigest);
}

TEST_CASE("hardCasesGiveTheX87sBits")
{
    // Check ties, powers of two, the ends of the range, infinities, NaNs and
    // the invalid operations against the x87.
    TTally add("add"), sub("subtract"), mul("multiply"), div("divide"), cmp("compare"), sqrt("square root"),
        dbl("to double"), trunc("truncate"), fromInt("from integer"), fromDouble("from double");
    const std::vector<X87> edges = EdgeValues();
    for (const X87 a : edges) {
        for (const X87 b : edges)
            CheckBinary(add, sub, mul, div, cmp, a, b);
        CheckUnary(sqrt, dbl, trunc, a);
    }
    std::mt19937_64 random(1997);
    for (const auto& [a, b] : TiePairs(random)) {
        CheckBinary(add, sub, mul, div, cmp, a, b);
        CheckBinary(add, sub, mul, div, cmp, b, a);
    }
    for (const X87 a : DoubleTies(random))
        CheckUnary(sqrt, dbl, trunc, a);
    // Exact squares and their neighbours, small and huge.
    for (std::uint64_t k = 1; k < 20000; ++k) {
        const X87 s = static_cast<X87>(k * k + (k % 3 == 0 ? (random() >> 1) << 32 : 0));
        for (const X87 x : {s, std::nextafter(s, 0.0L), std::nextafter(s, 1e4000L), std::ldexp(s, -16440),
                            std::ldexp(s, 16300)})
            CheckUnary(sqrt, dbl, trunc, x);
    }
    // Truncation at every whole number near the ends of 32 bits and near zero.
    for (long long n = -40; n <= 40; ++n)
        for (const long long base : {0LL, 2147483647LL, -2147483648LL})
            for (const X87 x : {static_cast<X87>(base + n), std::nextafter(static_cast<X87>(base + n), 0.0L),
                                std::nextafter(static_cast<X87>(base + n), 1e4000L),
                                static_cast<X87>(base + n) + 0.5L})
                CheckUnary(sqrt, dbl, trunc, x);
    for (const long long i : {0LL, 1LL, -1LL, 2147483647LL, -2147483648LL, std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min(), (1LL << 53) + 1, -(1LL << 62) - 1})
        CheckConversions(fromInt, fromDouble, i, static_cast<double>(i));
    for (const double d : {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN * 7, DBL_MAX, -DBL_MAX, 1.0 / 3,
                           std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        CheckConversions(fromInt, fromDouble, 0, d);
    bool ok = true;
    for (const TTally* t : {&add, &sub, &mul, &div, &cmp, &sqrt, &dbl, &trunc, &fromInt, &fromDouble})
        ok = t->Done() && ok;
    CHECK(ok);
}

TEST_CASE("squareRootOfEverySize")
{
    // Check the range rule's square root of 3·s·s for every size the bar allows, and a wide margin beyond.
    TTally sqrt("square root"), dbl("to double"), trunc("truncate");
    for (long long s = 0; s <= 100000; ++s) {
        const X87 x = static_cast<X87>(3 * s * s);
        Soft sx(3 * s * s);
        REQUIRE_MESSAGE(Same(x, sx), "3·s·s for s = " << s);
        CheckUnary(sqrt, dbl, trunc, __builtin_sqrtl(x));
        CheckUnary(sqrt, dbl, trunc, x);
    }
    CHECK((sqrt.Done() && trunc.Done()));
}

TEST_CASE("everyDepthFactorOfTheProjection")
{
    // Check q = X / Distance, 1 - q, 1 / (1 - q) and its double for every
    // depth a vertex reaches at every distance in front of it, and the
    // picture coordinates for one Y per pair at the 96- and 144-dpi sizes.
    TTally div("divide"), sub("subtract"), dbl("to double"), sum("coordinate");
    constexpr int Halves[][2] = {{409, 297}, {629, 457}};
    for (int x = -866; x <= 866; ++x) {
        for (int d = 22; d <= 10000; ++d) {
            if (x > d - 5)
                continue;
            const X87 q = static_cast<X87>(x) / static_cast<X87>(d);
            const Soft sq = Soft(x) / Soft(d);
            div.Check(Same(q, sq), [&] { return Cat(x, " / ", d); });
            const X87 depth = 1 - q;
            const Soft sdepth = Soft(1) - sq;
            sub.Check(Same(depth, sdepth), [&] { return Cat("1 - ", x, " / ", d); });
            const double f = static_cast<double>(1 / depth);
            const double sf = (Soft(1) / sdepth).ToDouble();
            dbl.Check(SameDouble(f, sf), [&] { return Cat("factor ", x, ", ", d); });
            const int y = (x * 7919 + d * 104729) % 867;
            const int* wh = Halves[(x + d) & 1];
            const X87 sx = y * static_cast<X87>(f) + static_cast<X87>(wh[0]) / 2;
            const X87 sy = static_cast<X87>(wh[1]) / 2 - y * static_cast<X87>(f);
            const Soft ssx = Soft(y) * Soft(sf) + Soft(wh[0]) / Soft(2);
            const Soft ssy = Soft(wh[1]) / Soft(2) - Soft(y) * Soft(sf);
            sum.Check(Same(sx, ssx) && Same(sy, ssy),
                      [&] { return Cat("picture ", y, " at ", Digits(f)); });
        }
    }
    CHECK((div.Done() && sub.Done() && dbl.Done() && sum.Done()));
}

namespace {

// The nine factors of one angle triple, formed as RotatePoint forms them,
// in both arithmetics; the number of factors that differ.
int FactorDifferences(int a, int b, int c)
{
    const auto& t = Tables();
    const X87 sA = t.Sin[a], cA = t.Cos[a], sB = t.Sin[b], cB = t.Cos[b], sC = t.Sin[c], cC = t.Cos[c];
    const Soft SA = ToSoft(sA), CA = ToSoft(cA), SB = ToSoft(sB), CB = ToSoft(cB), SC = ToSoft(sC), CC = ToSoft(cC);
    const X87 k[9] = {cB * cC, cB * sC, sB, (sA * sB) * cC - cA * sC, (sA * sB) * sC + cA * cC, sA * cB,
                      (cA * sB) * cC + sA * sC, (cA * sB) * sC - sA * cC, cA * cB};
    const Soft s[9] = {CB * CC, CB * SC, SB, (SA * SB) * CC - CA * SC, (SA * SB) * SC + CA * CC, SA * CB,
                       (CA * SB) * CC + SA * SC, (CA * SB) * SC - SA * CC, CA * CB};
    int wrong = 0;
    for (int i = 0; i < 9; ++i)
        wrong += !Same(k[i], s[i]);
    return wrong;
}

// Over the triples (a, b, c) with a in First..Last, on every core.
long long FactorDifferencesOver(int First, int Last, int Step)
{
    std::atomic<int> next{First};
    std::atomic<long long> wrong{0};
    std::vector<std::thread> threads;
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < n; ++k)
        threads.emplace_back([&] {
            for (int a = next.fetch_add(Step); a <= Last; a = next.fetch_add(Step))
                for (int b = 0; b < 360; ++b)
                    for (int c = 0; c < 360; ++c)
                        wrong += FactorDifferences(a, b, c);
        });
    for (auto& t : threads)
        t.join();
    return wrong;
}

} // namespace

TEST_CASE("matrixFactorsOfSampledAngleTriples")
{
    // Check the nine factors for every triple with X in 0, 7, 14, ... and all
    // 360² Y and Z, and for every triple of the quarter turns and their neighbours.
    Tables();
    const long long wrong = FactorDifferencesOver(0, 359, 7);
    MESSAGE("matrix factors: " << 52 * 360 * 360 << " triples, " << wrong << " different");
    CHECK(wrong == 0);
    const int near[] = {0, 1, 44, 45, 46, 89, 90, 91, 134, 135, 136, 179, 180, 181, 224, 225, 226, 269, 270, 271, 314, 315, 316, 359};
    int sum = 0;
    for (const int a : near)
        for (const int b : near)
            for (const int c : near)
                sum += FactorDifferences(a, b, c);
    CHECK(sum == 0);
}

namespace {

// Minutes of work on one core, so only when asked for (ctest -L exhaustive).
bool ExhaustiveAskedFor()
{
    const char* value = std::getenv("KUBIK_EXHAUSTIVE");
    if (!value)
        return false;
    char* end = nullptr;
    return std::strtol(value, &end, 0) == 1 && *end == '\0';
}

} // namespace

// Skipped unless KUBIK_EXHAUSTIVE=1 (ctest -L exhaustive sets it).
TEST_CASE("matrixFactorsOfAllAngleTriples" * doctest::skip(!ExhaustiveAskedFor()))
{
    // Check the nine factors of all 360³ triples.
    Tables();
    const auto start = std::chrono::steady_clock::now();
    const long long wrong = FactorDifferencesOver(0, 359, 1);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    MESSAGE("matrix factors: all " << 360 * 360 * 360 << " triples on " << std::thread::hardware_concurrency()
                                   << " threads in " << seconds.count() << " s, " << wrong << " different");
    CHECK(wrong == 0);
}
