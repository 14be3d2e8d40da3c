// SPDX-License-Identifier: MIT
// The integer extended arithmetic gives the x87's digest on this processor,
// whatever it is (tests/platform/ExtendedDigest.h).
#include "platform/base/numbers/SoftExtended.h"
#include "tests/platform/ExtendedDigest.h"

#include <doctest/doctest.h>

namespace {

TSoftExtended Root(TSoftExtended x)
{
    return Sqrt(x);
}

struct TSoft {
    using T = TSoftExtended;
    static T FromBits(std::uint16_t SignExponent, std::uint64_t Mantissa) { return T::FromBits(SignExponent, Mantissa); }
    static void BitsOf(T x, std::uint16_t& SignExponent, std::uint64_t& Mantissa)
    {
        SignExponent = x.SignExponent();
        Mantissa = x.Mantissa();
    }
    static T Sqrt(T x) { return Root(x); }
    static double ToDouble(T x) { return x.ToDouble(); }
    static T FromDouble(double d) { return T(d); }
    static T FromInt(std::int32_t i) { return T(i); }
    static int Trunc(T x, std::int32_t& n) { return static_cast<int>(x.TruncTo32(n)); }
};

} // namespace

TEST_CASE("digestIsTheX87s")
{
    // Check the bits of 10^7 seeded operations against the digest the x87 gave.
    CHECK(ExtendedDigest<TSoft>() == ExpectedDigest);
}
