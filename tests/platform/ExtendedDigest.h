// SPDX-License-Identifier: MIT
#pragma once
// One number for the bits of 10⁶ seeded operations of each kind (+, −, ×,
// ÷, square root, to double, from double, from integer, truncation and the
// comparisons), over values of the program's ranges and of the whole
// format. The integer arithmetic must give ExpectedDigest on every
// processor, and the x87 gives it on x86: a build that is wrong everywhere
// at once cannot pass by agreeing with itself.
#include <bit>
#include <cstdint>
#include <random>

// Made on x86 by the x87 (tst_softextended checks that it still is).
constexpr std::uint64_t ExpectedDigest = 17238475154622682664ULL;

// A provides T, FromBits(SignExponent, Mantissa), BitsOf(T, SignExponent&,
// Mantissa&), Sqrt, ToDouble, FromDouble, FromInt, Trunc(T, int32&) giving
// 0 (fits), 1 (NaN) or 2 (out of range).
template <class A> std::uint64_t ExtendedDigest()
{
    using T = typename A::T;
    std::mt19937_64 random(0x4B75626B);
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    const auto mix = [&](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (v >> (8 * i)) & 0xFF;
            digest *= 0x100000001b3ULL;
        }
    };
    const auto mixValue = [&](T x) {
        std::uint16_t se;
        std::uint64_t m;
        A::BitsOf(x, se, m);
        const bool nan = (se & 0x7FFF) == 0x7FFF && (m << 1) != 0;
        mix(nan ? m : m ^ (static_cast<std::uint64_t>(se) << 48) ^ se); // a NaN's sign is not compared
    };
    const auto operand = [&]() -> T {
        const std::uint64_t r = random();
        switch (r % 8) {
        case 0: return A::FromInt(static_cast<std::int32_t>(random() % 1733) - 866);
        case 1: return A::FromInt(static_cast<std::int32_t>(22 + random() % 9979));
        case 2: { // a depth like the projection's; one draw per statement, in order
            const T x = A::FromInt(static_cast<std::int32_t>(random() % 1733) - 866);
            const T distance = A::FromInt(static_cast<std::int32_t>(22 + random() % 9979));
            return A::FromInt(1) - x / distance;
        }
        case 3: { // any exponent, denormals, infinities and NaNs among them
            const auto se = static_cast<std::uint16_t>(random() >> 48);
            const std::uint64_t bits = random();
            const std::uint64_t m = (se & 0x7FFF) == 0 ? bits >> (1 + bits % 63) : bits | (1ULL << 63);
            return A::FromBits(se, m);
        }
        default: { // within 2^±70 of one, the program's magnitudes
            const auto e = static_cast<std::uint16_t>(16383 - 70 + static_cast<int>(random() % 141));
            return A::FromBits(static_cast<std::uint16_t>(e | ((r >> 8) & 0x8000)), random() | (1ULL << 63));
        }
        }
    };
    for (int k = 0; k < 1000000; ++k) {
        const T a = operand(), b = operand();
        mixValue(a + b);
        mixValue(a - b);
        mixValue(a * b);
        mixValue(a / b);
        mixValue(A::Sqrt(a));
        const double d = A::ToDouble(a);
        mix(d != d ? 1 : std::bit_cast<std::uint64_t>(d));
        mixValue(A::FromDouble(std::bit_cast<double>(random())));
        mixValue(A::FromInt(static_cast<std::int32_t>(random())));
        std::int32_t n = 0;
        const int fits = A::Trunc(a, n);
        mix(static_cast<std::uint64_t>(fits) << 32 | static_cast<std::uint32_t>(fits == 0 ? n : 0));
        mix((a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5);
    }
    return digest;
}
