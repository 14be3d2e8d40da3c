// SPDX-License-Identifier: MIT
#pragma once
// The x87 and the integer extended arithmetic side by side in one x86
// program, with the few operations a frame needs, so that a test or a
// benchmark can run the same template on both.
#include "platform/base/numbers/Extended.h"
#include "platform/base/numbers/SoftExtended.h"

#include <cstdint>
#include <cstring>

struct TX87 {
    using T = long double;
    static T FromBits(TExtendedBits b)
    {
        T x = 0;
        std::memcpy(&x, &b.Mantissa, 8);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &b.SignExponent, 2);
        return x;
    }
    static std::int32_t Trunc(T x)
    {
        long long r;
        asm("fisttpll %0" : "=m"(r) : "t"(x) : "st");
        return static_cast<std::int32_t>(r);
    }
    static double ToDouble(T x) { return static_cast<double>(x); }
    static T Root(T x) { return __builtin_sqrtl(x); }
};

struct TSoft {
    using T = TSoftExtended;
    static T FromBits(TExtendedBits b) { return T::FromBits(b.SignExponent, b.Mantissa); }
    static std::int32_t Trunc(T x)
    {
        std::int32_t n = 0;
        x.TruncTo32(n);
        return n;
    }
    static double ToDouble(T x) { return x.ToDouble(); }
    static T Root(T x) { return Sqrt(x); }
};
