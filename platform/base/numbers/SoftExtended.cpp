// SPDX-License-Identifier: MIT
#include "platform/base/numbers/SoftExtended.h"

#include <cmath>
#include <limits>

#if KUBIK_SOFT_INT128
inline namespace SoftWide128 {
#else
inline namespace SoftWidePair {
#endif

using namespace SoftDetail;

TSoftExtended::TSoftExtended(long double v)
{
    if (std::isnan(v)) {
        *this = FromBits(static_cast<std::uint16_t>(std::signbit(v) ? 0xFFFF : 0x7FFF), DefaultNaN);
        return;
    }
    if (std::isinf(v)) {
        *this = Infinity(std::signbit(v));
        return;
    }
    if (v == 0) {
        *this = Zero(std::signbit(v));
        return;
    }
    int e;
    const long double scaled = std::ldexp(std::frexp(std::fabs(v), &e), 64); // in [2^63, 2^64)
    const long double whole = std::floor(scaled);
    const U64 m = static_cast<U64>(whole);
    // What a wider long double holds below the 64 bits, exactly.
    const U64 rest = static_cast<U64>(std::ldexp(scaled - whole, 64));
    *this = RoundPack(std::signbit(v), e + Bias - 1, {m, rest});
}

TSoftExtended::operator long double() const
{
    if (!IsFinite()) {
        const long double x =
            IsNaN() ? std::numeric_limits<long double>::quiet_NaN() : std::numeric_limits<long double>::infinity();
        return SignBit() ? -x : x;
    }
    if (IsZero())
        return SignBit() ? -0.0L : 0.0L;
    const TUnpacked u = Unpack();
    const long double x = std::ldexp(static_cast<long double>(u.M), u.Exp - MantissaBias);
    return u.Negative ? -x : x;
}

TSoftExtended TSoftExtended::RoundPackEdge(bool Negative, int Exp, SoftDetail::TWide w)
{
    if (Exp < 1) {
        w = ShiftRightSticky(w, 1 - Exp);
        Exp = 0;
    }
    if ((w.Lo & Top) && ((w.Lo << 1) != 0 || (w.Hi & 1))) {
        if (++w.Hi == 0) {
            w.Hi = Top;
            ++Exp;
        } else if (Exp == 0 && w.Hi == Top) {
            Exp = 1;
        }
    }
    if (Exp >= MaxExponent)
        return Infinity(Negative);
    return FromBits(static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Exp), w.Hi);
}

TSoftExtended TSoftExtended::NormaliseRoundPack(bool Negative, int Exp, TWide w)
{
    const int shift = w.Hi ? std::countl_zero(w.Hi) : 64 + std::countl_zero(w.Lo);
    if (shift >= 64) {
        w.Hi = w.Lo << (shift - 64);
        w.Lo = 0;
    } else {
        w.Hi = (w.Hi << shift) | (w.Lo >> (64 - shift));
        w.Lo <<= shift;
    }
    return RoundPack(Negative, Exp - shift, w);
}

TWide TSoftExtended::FarShift(U64 M, int d)
{
    return ShiftRightSticky({M, 0}, d);
}

TSoftExtended TSoftExtended::PropagateNaN(TSoftExtended a, TSoftExtended b)
{
    constexpr U64 Quiet = U64{1} << 62;
    if (a.IsNaN() && b.IsNaN()) {
        // A quiet NaN wins over a signalling one; else the larger mantissa.
        const bool qa = (a.FMantissa & Quiet) != 0, qb = (b.FMantissa & Quiet) != 0;
        if (qa != qb)
            return qa ? a : b;
        const U64 ma = a.FMantissa | Quiet, mb = b.FMantissa | Quiet;
        if (ma != mb)
            return ma > mb ? FromBits(a.FSignExponent, ma) : FromBits(b.FSignExponent, mb);
        return FromBits(static_cast<std::uint16_t>(a.FSignExponent & b.FSignExponent), ma);
    }
    const TSoftExtended n = a.IsNaN() ? a : b;
    return FromBits(n.FSignExponent, n.FMantissa | Quiet);
}

TSoftExtended TSoftExtended::AddSpecial(TSoftExtended a, TSoftExtended b, std::uint16_t NegateB)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    b.FSignExponent ^= NegateB;
    if (!a.IsFinite() || !b.IsFinite()) {
        if (!a.IsFinite() && !b.IsFinite() && a.SignBit() != b.SignBit())
            return Indefinite(); // inf - inf
        return a.IsFinite() ? b : a;
    }
    if (a.IsZero())
        return b.IsZero() ? Zero(a.SignBit() && b.SignBit()) : b;
    if (b.IsZero())
        return a;
    return AddFinite(a.Unpack(), b.Unpack());
}

TSoftExtended TSoftExtended::MulSpecial(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (!a.IsFinite() || !b.IsFinite())
        return a.IsZero() || b.IsZero() ? Indefinite() : Infinity(negative); // 0 · inf is invalid
    if (a.IsZero() || b.IsZero())
        return Zero(negative);
    return MulFinite(a.Unpack(), b.Unpack());
}

TSoftExtended TSoftExtended::DivSpecial(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const bool negative = a.SignBit() != b.SignBit();
    if (!a.IsFinite())
        return b.IsFinite() ? Infinity(negative) : Indefinite(); // inf / inf is invalid
    if (!b.IsFinite())
        return Zero(negative);
    if (b.IsZero())
        return a.IsZero() ? Indefinite() : Infinity(negative); // x / 0 divides by zero
    if (a.IsZero())
        return Zero(negative);
    return DivFinite(a.Unpack(), b.Unpack());
}

TSoftExtended Sqrt(TSoftExtended x)
{
    if (x.IsNaN())
        return TSoftExtended::PropagateNaN(x, x);
    if (x.IsZero())
        return x;
    if (x.SignBit())
        return TSoftExtended::Indefinite();
    if (!x.IsFinite())
        return x;
    const TSoftExtended::TUnpacked u = x.Unpack();
    // The value is m · 2^t; make the power even, with the mantissa as a
    // 128-bit integer of 127 or 128 bits, whose root has 64.
    const int t = u.Exp - MantissaBias;
    const int k = (t & 1) ? 63 : 64;
    TWide n = k == 64 ? TWide{u.M, 0} : TWide{u.M >> 1, u.M << 63};
    // Digit by digit: two bits of n per bit of the root.
    U64 root = 0;
    TWide rem{0, 0};
    for (int i = 0; i < 64; ++i) {
        rem = {(rem.Hi << 2) | (rem.Lo >> 62), (rem.Lo << 2) | (n.Hi >> 62)};
        n = {(n.Hi << 2) | (n.Lo >> 62), n.Lo << 2};
        // trial = 4·root + 1, against the remainder so far
        const TWide trial{root >> 62, (root << 2) | 1};
        root <<= 1;
        if (rem.Hi > trial.Hi || (rem.Hi == trial.Hi && rem.Lo >= trial.Lo)) {
            rem = {rem.Hi - trial.Hi - (rem.Lo < trial.Lo), rem.Lo - trial.Lo};
            root |= 1;
        }
    }
    // No root lies halfway between two integers; rem > root means it lies above.
    const bool above = rem.Hi != 0 || rem.Lo > root;
    const U64 fraction = rem.Hi == 0 && rem.Lo == 0 ? 0 : above ? Top | (U64{1} << 62) : U64{1} << 62;
    return TSoftExtended::RoundPack(false, (t - k) / 2 + MantissaBias, {root, fraction});
}

} // inline namespace
