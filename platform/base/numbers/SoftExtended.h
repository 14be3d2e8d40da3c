// SPDX-License-Identifier: MIT
#pragma once
// The x87's 80-bit extended format computed with integers, for processors
// without the x87: a 64-bit mantissa with its integer bit and a 16-bit sign
// and exponent, laid out and rounded as the x87 does with precision control
// at 64 bits and rounding to nearest even. Every result is the one the x87
// gives with its exceptions masked, bit for bit: denormals, signed zeros,
// infinities and NaNs included. Nothing here raises; the checked operations
// of Extended.h do.
//
// The wide steps use unsigned __int128 where the compiler has it; 32-bit
// targets (or KUBIK_SOFT_NO_INT128) use 64-bit halves instead. The two
// variants live in different inline namespaces, so one program may hold both.
#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(__SIZEOF_INT128__) && !defined(KUBIK_SOFT_NO_INT128)
#define KUBIK_SOFT_INT128 1
#else
#define KUBIK_SOFT_INT128 0
#endif

#if KUBIK_SOFT_INT128
inline namespace SoftWide128 {
#else
inline namespace SoftWidePair {
#endif

namespace SoftDetail {

using U64 = std::uint64_t;
constexpr U64 Top = U64{1} << 63;
constexpr int Bias = 16383;
// Value of a mantissa m with exponent field e: m · 2^(e - MantissaBias).
constexpr int MantissaBias = Bias + 63;
constexpr std::uint16_t MaxExponent = 0x7FFF;
constexpr U64 DefaultNaN = 0xC000000000000000ULL;

#if KUBIK_SOFT_INT128
__extension__ typedef unsigned __int128 U128;
#endif

struct TWide {
    U64 Hi, Lo;
};

inline TWide Mul64(U64 a, U64 b)
{
#if KUBIK_SOFT_INT128
    const U128 p = static_cast<U128>(a) * b;
    return {static_cast<U64>(p >> 64), static_cast<U64>(p)};
#else
    const U64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const U64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const U64 mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// (Hi:Lo) / D for Hi < D, so that the quotient fits 64 bits.
inline U64 Div128(U64 Hi, U64 Lo, U64 D, U64& Rem)
{
#if KUBIK_SOFT_INT128
    const U128 n = (static_cast<U128>(Hi) << 64) | Lo;
    const U64 q = static_cast<U64>(n / D);
    Rem = Lo - q * D; // the remainder is below D, so its low word is all of it
    return q;
#else
    U64 r = Hi, q = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (r >> 63) != 0;
        r = (r << 1) | ((Lo >> i) & 1);
        q <<= 1;
        if (carry || r >= D) {
            r -= D;
            q |= 1;
        }
    }
    Rem = r;
    return q;
#endif
}

// (Hi:Lo) >> s, with every bit shifted out folded into the lowest bit.
inline TWide ShiftRightSticky(TWide w, int s)
{
    if (s <= 0)
        return w;
    if (s >= 128)
        return {0, (w.Hi | w.Lo) != 0};
    if (s >= 64) {
        const U64 lost = (s == 64 ? 0 : w.Hi << (128 - s)) | w.Lo;
        return {0, (s == 64 ? w.Hi : w.Hi >> (s - 64)) | (lost != 0)};
    }
    const U64 lost = w.Lo << (64 - s);
    return {w.Hi >> s, (w.Hi << (64 - s)) | (w.Lo >> s) | (lost != 0)};
}

// The round-and-sticky word of a remainder r of a division by d: its top
// bit says the fraction is at least one half, the rest whether it is more.
inline U64 FractionWord(U64 r, U64 d)
{
    if (r == 0)
        return 0;
    const U64 other = d - r; // 2r against d without overflow
    return r < other ? U64{1} << 62 : r == other ? Top : Top | (U64{1} << 62);
}

} // namespace SoftDetail

class TSoftExtended {
public:
    using U64 = SoftDetail::U64;

    constexpr TSoftExtended() = default;
    template <class I>
        requires std::is_integral_v<I>
    constexpr TSoftExtended(I v) // NOLINT: integers convert exactly, as on the x87
    {
        if constexpr (std::is_signed_v<I>)
            *this = FromInt(static_cast<long long>(v) < 0, static_cast<long long>(v) < 0
                                                               ? U64{0} - static_cast<U64>(static_cast<long long>(v))
                                                               : static_cast<U64>(v));
        else
            *this = FromInt(false, static_cast<U64>(v));
    }
    // Exact, as the x87 loads a double; explicit, so that a long double
    // operand never passes through double unnoticed.
    explicit TSoftExtended(double d);
    // Rounded to nearest where long double is wider (binary128); exact on x86.
    explicit TSoftExtended(long double v);

    static constexpr TSoftExtended FromBits(std::uint16_t SignExponent, U64 Mantissa)
    {
        TSoftExtended x;
        x.FMantissa = Mantissa;
        x.FSignExponent = SignExponent;
        return x;
    }
    constexpr U64 Mantissa() const { return FMantissa; }
    constexpr std::uint16_t SignExponent() const { return FSignExponent; }

    constexpr bool IsFinite() const { return Exponent() != SoftDetail::MaxExponent; }
    constexpr bool IsNaN() const { return !IsFinite() && (FMantissa << 1) != 0; }
    constexpr bool IsZero() const { return (FSignExponent & 0x7FFF) == 0 && FMantissa == 0; }
    constexpr bool SignBit() const { return (FSignExponent & 0x8000) != 0; }

    // Rounded to nearest even in the double format; infinity beyond it.
    double ToDouble() const;
    // Exact where long double holds every extended value (x86, binary128).
    explicit operator long double() const;

    enum class TTrunc { Fits, NaN, OutOfRange };
    // Toward zero into a 32-bit integer.
    TTrunc TruncTo32(std::int32_t& Result) const;

    // Inline in full: a call costs about as much as the operation itself.
    [[gnu::always_inline]] friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b) { return Add(a, b, 0); }
    [[gnu::always_inline]] friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b)
    {
        return Add(a, b, 0x8000);
    }
    [[gnu::always_inline]] friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b) { return Mul(a, b); }
    [[gnu::always_inline]] friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b) { return Div(a, b); }
    friend TSoftExtended operator-(TSoftExtended a)
    {
        a.FSignExponent ^= 0x8000;
        return a;
    }
    TSoftExtended& operator+=(TSoftExtended b) { return *this = *this + b; }
    TSoftExtended& operator-=(TSoftExtended b) { return *this = *this - b; }
    TSoftExtended& operator*=(TSoftExtended b) { return *this = *this * b; }
    TSoftExtended& operator/=(TSoftExtended b) { return *this = *this / b; }
    friend TSoftExtended Sqrt(TSoftExtended x);

    friend bool operator==(TSoftExtended a, TSoftExtended b) { return Compare(a, b) == 0; }
    friend bool operator!=(TSoftExtended a, TSoftExtended b) { return Compare(a, b) != 0; }
    friend bool operator<(TSoftExtended a, TSoftExtended b) { return Compare(a, b) == -1; }
    friend bool operator>(TSoftExtended a, TSoftExtended b) { return Compare(a, b) == 1; }
    friend bool operator<=(TSoftExtended a, TSoftExtended b)
    {
        const int c = Compare(a, b);
        return c == -1 || c == 0;
    }
    friend bool operator>=(TSoftExtended a, TSoftExtended b)
    {
        const int c = Compare(a, b);
        return c == 1 || c == 0;
    }

private:
    // A finite non-zero value as m · 2^(Exp - MantissaBias), m normalised;
    // a denormal's exponent goes below 1.
    struct TUnpacked {
        bool Negative;
        int Exp;
        U64 M;
    };

    constexpr int Exponent() const { return FSignExponent & 0x7FFF; }
    // Neither zero, denormal, infinite nor NaN.
    static constexpr bool Ordinary(int e) { return static_cast<unsigned>(e - 1) < SoftDetail::MaxExponent - 1u; }
    TUnpacked Unpack() const
    {
        const int e = Exponent();
        if (e != 0)
            return {SignBit(), e, FMantissa};
        const int shift = std::countl_zero(FMantissa);
        return {SignBit(), 1 - shift, FMantissa << shift};
    }
    static constexpr TSoftExtended Infinity(bool Negative)
    {
        return FromBits(static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | SoftDetail::MaxExponent),
                        SoftDetail::Top);
    }
    static constexpr TSoftExtended Zero(bool Negative)
    {
        return FromBits(static_cast<std::uint16_t>(Negative ? 0x8000 : 0), 0);
    }
    // The real indefinite: the x87's answer to an invalid operation.
    static constexpr TSoftExtended Indefinite() { return FromBits(0xFFFF, SoftDetail::DefaultNaN); }

    static constexpr TSoftExtended FromInt(bool Negative, U64 Magnitude)
    {
        if (Magnitude == 0)
            return {};
        const int shift = std::countl_zero(Magnitude);
        return FromBits(static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | (SoftDetail::MantissaBias - shift)),
                        Magnitude << shift);
    }

    // Rounds (Hi + Lo/2^64) · 2^(Exp - MantissaBias), Hi normalised, to
    // nearest even in the extended format, denormal or infinite as it falls.
    // The common case rounds without a branch on the data.
    [[gnu::always_inline]] static TSoftExtended RoundPack(bool Negative, int Exp, SoftDetail::TWide w)
    {
        using namespace SoftDetail;
        if (__builtin_expect(Exp < 1 || Exp >= MaxExponent - 1, 0))
            return RoundPackEdge(Negative, Exp, w);
        const U64 up = (w.Lo >> 63) & (static_cast<U64>((w.Lo << 1) != 0) | (w.Hi & 1));
        w.Hi += up;
        if (__builtin_expect(w.Hi == 0, 0)) { // all ones rounded up: the next binade
            w.Hi = Top;
            ++Exp;
        }
        return FromBits(static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Exp), w.Hi);
    }
    // Near or past either end of the exponent range. Out of line, as are
    // the other rare paths: every operation is inlined where it is used,
    // and the drawing's code is colder and larger than it need be with them.
    static TSoftExtended RoundPackEdge(bool Negative, int Exp, SoftDetail::TWide w);
    // (Hi:Lo) with its top bit clear, not both zero: normalised, then rounded.
    static TSoftExtended NormaliseRoundPack(bool Negative, int Exp, SoftDetail::TWide w);
    // M >> d, d >= 64, sticky.
    static SoftDetail::TWide FarShift(SoftDetail::U64 M, int d);

    // The NaN an operation with a NaN operand gives: the operand's, made
    // quiet; of two, the one with the larger mantissa.
    static TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b);

    [[gnu::always_inline]] static TSoftExtended Add(TSoftExtended a, TSoftExtended b, std::uint16_t NegateB)
    {
        const int ea = a.Exponent(), eb = b.Exponent();
        if (__builtin_expect(!Ordinary(ea) || !Ordinary(eb), 0))
            return AddSpecial(a, b, NegateB);
        return AddFinite({a.SignBit(), ea, a.FMantissa}, {(b.FSignExponent ^ NegateB) >= 0x8000, eb, b.FMantissa});
    }
    // A NaN operand keeps its sign when subtracted.
    static TSoftExtended AddSpecial(TSoftExtended a, TSoftExtended b, std::uint16_t NegateB);
    [[gnu::always_inline]] static TSoftExtended AddFinite(TUnpacked a, TUnpacked b)
    {
        using namespace SoftDetail;
        if (a.Exp < b.Exp || (a.Exp == b.Exp && a.M < b.M)) {
            const TUnpacked t = a;
            a = b;
            b = t;
        }
        const int d = a.Exp - b.Exp;
        TWide bw;
        if (__builtin_expect(d < 64, 1))
            bw = {b.M >> d, (b.M << 1) << (63 - d)}; // exact: nothing falls off 128 bits
        else
            bw = FarShift(b.M, d);
        int exp = a.Exp;
        TWide w;
        if (a.Negative == b.Negative) {
            w.Lo = bw.Lo;
            w.Hi = a.M + bw.Hi;
            // A carry out of 64 bits shifts one place right, keeping the lost bit.
            const U64 c = w.Hi < a.M;
            w.Lo = (w.Lo >> c) | ((w.Hi << 63) & (U64{0} - c)) | (w.Lo & c);
            w.Hi = (w.Hi >> c) | (Top & (U64{0} - c));
            exp += static_cast<int>(c);
        } else {
            w.Lo = U64{0} - bw.Lo;
            w.Hi = a.M - bw.Hi - (bw.Lo != 0);
            // One place left at most, unless the terms nearly cancel (and
            // then the low word is exact).
            const U64 n = (w.Hi >> 63) ^ 1;
            w.Hi = (w.Hi << n) | ((w.Lo >> 63) & n);
            w.Lo <<= n;
            exp -= static_cast<int>(n);
            if (__builtin_expect(!(w.Hi & Top), 0)) {
                if (w.Hi == 0 && w.Lo == 0)
                    return {}; // an exact cancellation is +0 when rounding to nearest
                return NormaliseRoundPack(a.Negative, exp, w);
            }
        }
        return RoundPack(a.Negative, exp, w);
    }

    [[gnu::always_inline]] static TSoftExtended Mul(TSoftExtended a, TSoftExtended b)
    {
        using namespace SoftDetail;
        const int ea = a.Exponent(), eb = b.Exponent();
        if (__builtin_expect(!Ordinary(ea) || !Ordinary(eb), 0))
            return MulSpecial(a, b);
        return MulFinite({a.SignBit(), ea, a.FMantissa}, {b.SignBit(), eb, b.FMantissa});
    }
    static TSoftExtended MulSpecial(TSoftExtended a, TSoftExtended b);
    [[gnu::always_inline]] static TSoftExtended MulFinite(TUnpacked a, TUnpacked b)
    {
        using namespace SoftDetail;
        TWide p = Mul64(a.M, b.M);
        // The product has 127 or 128 bits; normalise without a branch.
        const U64 n = (p.Hi >> 63) ^ 1;
        p.Hi = (p.Hi << n) | ((p.Lo >> 63) & n);
        p.Lo <<= n;
        const int exp = a.Exp + b.Exp - (Bias - 1) - static_cast<int>(n);
        return RoundPack(a.Negative != b.Negative, exp, p);
    }

    [[gnu::always_inline]] static TSoftExtended Div(TSoftExtended a, TSoftExtended b)
    {
        using namespace SoftDetail;
        const int ea = a.Exponent(), eb = b.Exponent();
        if (__builtin_expect(!Ordinary(ea) || !Ordinary(eb), 0))
            return DivSpecial(a, b);
        return DivFinite({a.SignBit(), ea, a.FMantissa}, {b.SignBit(), eb, b.FMantissa});
    }
    static TSoftExtended DivSpecial(TSoftExtended a, TSoftExtended b);
    [[gnu::always_inline]] static TSoftExtended DivFinite(TUnpacked a, TUnpacked b)
    {
        using namespace SoftDetail;
        if (b.M == Top) // a power of two divides exactly, unless into the denormals
            return RoundPack(a.Negative != b.Negative, a.Exp - b.Exp + Bias, {a.M, 0});
        U64 r, q;
        int exp;
        if (a.M < b.M) {
            q = Div128(a.M, 0, b.M, r);
            exp = a.Exp - b.Exp + Bias - 1;
        } else {
            q = Div128(a.M >> 1, a.M << 63, b.M, r);
            exp = a.Exp - b.Exp + Bias;
        }
        return RoundPack(a.Negative != b.Negative, exp, {q, FractionWord(r, b.M)});
    }

    // -1, 0, 1, or 2 when either is a NaN.
    [[gnu::always_inline]] static int Compare(TSoftExtended a, TSoftExtended b)
    {
        if (__builtin_expect(a.IsNaN() || b.IsNaN(), 0))
            return 2;
        const bool za = a.IsZero(), zb = b.IsZero();
        if (za && zb)
            return 0;
        const bool na = a.SignBit() && !za, nb = b.SignBit() && !zb;
        if (na != nb)
            return na ? -1 : 1;
        const int ea = a.Exponent(), eb = b.Exponent();
        int c = ea != eb ? (ea < eb ? -1 : 1) : a.FMantissa != b.FMantissa ? (a.FMantissa < b.FMantissa ? -1 : 1) : 0;
        return na ? -c : c;
    }

    U64 FMantissa = 0;
    std::uint16_t FSignExponent = 0;
};

// On the drawing path (the projection's factor comes back from a double).
inline TSoftExtended::TSoftExtended(double d)
{
    using namespace SoftDetail;
    const U64 bits = std::bit_cast<U64>(d);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const U64 fraction = bits & ((U64{1} << 52) - 1);
    if (e == 0x7FF) {
        // A NaN keeps its payload and becomes quiet.
        *this = FromBits(static_cast<std::uint16_t>(sign | MaxExponent), fraction == 0 ? Top : Top | (U64{1} << 62) | (fraction << 11));
    } else if (e == 0) {
        if (fraction == 0) {
            *this = FromBits(sign, 0);
        } else {
            const int shift = std::countl_zero(fraction);
            *this = FromBits(static_cast<std::uint16_t>(sign | (MantissaBias - 1074 - shift)),
                             fraction << shift);
        }
    } else {
        *this = FromBits(static_cast<std::uint16_t>(sign | (e - 1023 + Bias)), Top | (fraction << 11));
    }
}

inline double TSoftExtended::ToDouble() const
{
    using namespace SoftDetail;
    const U64 sign = static_cast<U64>(SignBit()) << 63;
    if (__builtin_expect(!IsFinite(), 0)) {
        if (!IsNaN())
            return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
        return std::bit_cast<double>(sign | 0x7FF8000000000000ULL | ((FMantissa << 1) >> 12));
    }
    if (IsZero())
        return std::bit_cast<double>(sign);
    const TUnpacked u = Unpack();
    int e = u.Exp - Bias + 1023;
    // 53 bits of the mantissa, 11 to round on; a double denormal keeps fewer.
    TWide w = ShiftRightSticky({u.M, 0}, e >= 1 ? 11 : 12 - e);
    if (e < 1)
        e = 0;
    if ((w.Lo & Top) && ((w.Lo << 1) != 0 || (w.Hi & 1)))
        ++w.Hi; // a carry into bit 53 (or 52 of a denormal) steps the exponent
    if (e == 0)
        return std::bit_cast<double>(sign | w.Hi);
    if (w.Hi >> 53) {
        w.Hi >>= 1;
        ++e;
    }
    if (e >= 0x7FF)
        return std::bit_cast<double>(sign | 0x7FF0000000000000ULL);
    return std::bit_cast<double>(sign | (static_cast<U64>(e) << 52) | (w.Hi & ((U64{1} << 52) - 1)));
}

inline TSoftExtended::TTrunc TSoftExtended::TruncTo32(std::int32_t& Result) const
{
    if (__builtin_expect(!IsFinite(), 0))
        return IsNaN() ? TTrunc::NaN : TTrunc::OutOfRange;
    const int e = Exponent() - SoftDetail::Bias; // a denormal is far below 1
    if (e < 0) {
        Result = 0;
        return TTrunc::Fits;
    }
    if (e > 31)
        return TTrunc::OutOfRange;
    const U64 whole = FMantissa >> (63 - e);
    if (whole > (SignBit() ? U64{0x80000000u} : U64{0x7FFFFFFFu}))
        return TTrunc::OutOfRange;
    Result = static_cast<std::int32_t>(SignBit() ? -static_cast<long long>(whole) : static_cast<long long>(whole));
    return TTrunc::Fits;
}

} // inline namespace
