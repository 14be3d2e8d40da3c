// SPDX-License-Identifier: MIT
// Extended on Windows: long double is the x87's 80-bit format, the main
// thread computes at 64 bits, and a thread that Windows starts itself
// (CreateThread: 53 bits there) gives the x87's bits once it has called
// UseExtendedPrecisionOnThisThread. Plain checks, no test framework: the
// Windows builds have none yet.
#include "platform/base/Extended.h"
#include "platform/base/FpuPrecision.h"
#include "tests/platform/ExtendedDigest.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>

namespace {

int Passed = 0;
int Failed = 0;

void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    ++(ok ? Passed : Failed);
}

constexpr std::uint16_t PrecisionField = 0x0300;
constexpr std::uint16_t RoundingField = 0x0C00;
constexpr std::uint16_t Precision64 = 0x0300;
constexpr std::uint16_t RoundToNearest = 0x0000;
constexpr std::uint16_t ExceptionMasks = 0x003F;
// What FNINIT loads, and what the main thread starts with.
constexpr std::uint16_t DefaultWord = 0x037F;

std::uint16_t ControlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void LoadControlWord(std::uint16_t word)
{
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

// Two quotients that show the x87's state: a third's last bits ...AAAB go
// at 53 bits, and a seventh's ...9249 (rounded down, the rest below a
// half) becomes ...924A when the unit rounds up.
constexpr TExtendedBits OneThird{0x3FFD, 0xAAAAAAAAAAAAAAABULL};
constexpr TExtendedBits OneSeventh{0x3FFC, 0x9249249249249249ULL};

bool QuotientsAreExact()
{
    volatile Integer one = 1, three = 3, seven = 7; // computed here, not by the compiler
    return BitsOf(FDiv(one, three)) == OneThird && BitsOf(FDiv(one, seven)) == OneSeventh;
}

// The x87 as ExtendedDigest takes it, through the platform's own bit access.
struct TPlatformDigest {
    using T = Extended;
    static T FromBits(std::uint16_t SignExponent, std::uint64_t Mantissa)
    {
        return ::FromBits(TExtendedBits{SignExponent, Mantissa});
    }
    static void BitsOf(T x, std::uint16_t& SignExponent, std::uint64_t& Mantissa)
    {
        const TExtendedBits b = ::BitsOf(x);
        SignExponent = b.SignExponent;
        Mantissa = b.Mantissa;
    }
    static T Sqrt(T x) { return SquareRoot(x); }
    static double ToDouble(T x) { return static_cast<double>(x); }
    static T FromDouble(double d) { return static_cast<T>(d); }
    static T FromInt(std::int32_t i) { return static_cast<T>(i); }
    // 0: fits, 1: NaN, 2: out of range, as the digest counts them.
    static int Trunc(T x, std::int32_t& n)
    {
        long long r;
        asm("fisttpll %0" : "=m"(r) : "t"(x) : "st");
        if (x != x)
            return 1;
        if (r != static_cast<std::int32_t>(r) || (r == std::numeric_limits<long long>::min() && x != -0x1p63L))
            return 2;
        n = static_cast<std::int32_t>(r);
        return 0;
    }
};

struct TThreadReport {
    std::uint16_t WordAtStart = 0;
    bool ExactBeforeFix = false;
    std::uint16_t WordAfterFix = 0;
    bool ExactAfterFix = false;
    std::uint64_t DigestAfterFix = 0;
};

DWORD WINAPI WindowsThread(LPVOID parameter)
{
    auto& report = *static_cast<TThreadReport*>(parameter);
    report.WordAtStart = ControlWord();
    report.ExactBeforeFix = QuotientsAreExact();
    UseExtendedPrecisionOnThisThread();
    report.WordAfterFix = ControlWord();
    report.ExactAfterFix = QuotientsAreExact();
    report.DigestAfterFix = ExtendedDigest<TPlatformDigest>();
    return 0;
}

void TheFormatIsTheX87s()
{
    Check(std::numeric_limits<long double>::digits == 64, "long double has a 64-bit mantissa");
    Check(sizeof(long double) == (sizeof(void*) == 8 ? 16 : 12), "long double takes 16 bytes on x64, 12 on x86");
    volatile long double tiny = 0x1p-63L;
    Check(1.0L + tiny != 1.0L, "1 + 2^-63 is not 1");
}

void MainThreadComputesAt64Bits()
{
    const std::uint16_t word = ControlWord();
    std::printf("main thread: control word 0x%04X\n", word);
    Check((word & PrecisionField) == Precision64, "the main thread computes at 64 bits");
    Check((word & RoundingField) == RoundToNearest, "the main thread rounds to nearest");
    Check(QuotientsAreExact(), "1/3 and 1/7 have all their bits on the main thread");
    Check(ExtendedDigest<TPlatformDigest>() == ExpectedDigest, "the main thread's digest is the x87's");
}

void WindowsThreadIsFixedByTheCall()
{
    TThreadReport report;
    HANDLE thread = CreateThread(nullptr, 0, WindowsThread, &report, 0, nullptr);
    Check(thread != nullptr, "CreateThread starts a thread");
    if (!thread)
        return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    std::printf("CreateThread thread: control word 0x%04X at its start, 0x%04X after the call\n",
                report.WordAtStart, report.WordAfterFix);
    // Where Windows starts the thread at less than 64 bits, the sensitive
    // operation must have seen it, or the checks after the call prove nothing.
    if ((report.WordAtStart & PrecisionField) != Precision64)
        Check(!report.ExactBeforeFix, "1/3 or 1/7 loses bits on the thread before the call");
    Check(report.WordAfterFix == ((report.WordAtStart & ~(PrecisionField | RoundingField)) | Precision64 |
                                  RoundToNearest | ExceptionMasks),
          "after the call the thread computes at 64 bits, to nearest, exceptions masked");
    Check(report.ExactAfterFix, "1/3 and 1/7 have all their bits on the thread after the call");
    Check(report.DigestAfterFix == ExpectedDigest, "the thread's digest after the call is the x87's");
}

void SpoiledWordIsRepaired()
{
    // 53 bits, rounding up, division by zero unmasked: the call must undo all three.
    constexpr std::uint16_t spoiled = (DefaultWord & ~(PrecisionField | RoundingField | 0x0004)) | 0x0200 | 0x0800;
    std::uint16_t before = 0, after = 0;
    bool exactSpoiled = true, exactAfter = false;
    std::thread([&] {
        LoadControlWord(spoiled);
        before = ControlWord();
        exactSpoiled = QuotientsAreExact();
        UseExtendedPrecisionOnThisThread();
        after = ControlWord();
        exactAfter = QuotientsAreExact();
    }).join();
    Check(before == spoiled, "the spoiled control word is in force");
    Check(!exactSpoiled, "1/3 or 1/7 loses bits at 53 bits rounding up");
    Check(after == DefaultWord, "the call restores 64 bits, to nearest, every exception masked");
    Check(exactAfter, "1/3 and 1/7 have all their bits again after the call");
}

} // namespace

int main()
{
    TheFormatIsTheX87s();
    MainThreadComputesAt64Bits();
    WindowsThreadIsFixedByTheCall();
    SpoiledWordIsRepaired();
    std::printf("%d passed, %d failed\n", Passed, Failed);
    std::fflush(stdout);
    return Failed == 0 ? 0 : 1;
}
