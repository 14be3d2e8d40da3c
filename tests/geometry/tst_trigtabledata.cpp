// SPDX-License-Identifier: MIT
// The stored degree tables against the processor's own FSIN and FCOS, bit
// for bit (x86 only): the data every other processor draws with.
#include "geometry/TrigTableData.h"
#include "geometry/TrigTables.h"
#include "platform/base/numbers/FpuTrig.h"
#include "tests/support/ShowExtended.h"

#include <doctest/doctest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

TExtendedBits BitsOfLongDouble(long double x)
{
    TExtendedBits bits;
    std::memcpy(&bits.Mantissa, &x, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

std::string Hex(TExtendedBits b)
{
    std::ostringstream out;
    out << std::hex << b.SignExponent << ':' << b.Mantissa;
    return out.str();
}

} // namespace

TEST_CASE("everyEntryIsTheProcessorsOwn")
{
    // Check all 720 stored entries against FSIN and FCOS of i·k, k = π/180 in extended.
    const long double k = 0.017453292519943295769236907684886127L;
    for (int i = 0; i < 360; ++i) {
        const TExtendedBits sine = BitsOfLongDouble(FpuSin(i * k)), cosine = BitsOfLongDouble(FpuCos(i * k));
        CHECK_MESSAGE(TrigTableData[i].Sin == sine,
                      "sin " << i << ": stored " << Hex(TrigTableData[i].Sin) << ", FSIN " << Hex(sine));
        CHECK_MESSAGE(TrigTableData[i].Cos == cosine,
                      "cos " << i << ": stored " << Hex(TrigTableData[i].Cos) << ", FCOS " << Hex(cosine));
    }
}

TEST_CASE("tablesHoldTheStoredBits")
{
    // Check that BuildTrigTables puts each stored entry at its own degree, sine and cosine not swapped.
    BuildTrigTables();
    for (Integer i = 0; i < 360; ++i) {
        CHECK_MESSAGE(BitsOf(SinTable[i]) == TrigTableData[i].Sin, "sin " << i << ": " << Show(SinTable[i]));
        CHECK_MESSAGE(BitsOf(CosTable[i]) == TrigTableData[i].Cos, "cos " << i << ": " << Show(CosTable[i]));
    }
}
