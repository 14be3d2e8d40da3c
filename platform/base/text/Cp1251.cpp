// SPDX-License-Identifier: MIT
#include "platform/base/text/LayoutReader.h"

#include "platform/base/text/Utf8.h"

#include <array>
#include <cstdio>

namespace {

// Characters of 0x80..0xBF; 0 marks the one undefined byte. 0xC0..0xFF run
// in order through U+0410..U+044F and need no table.
constexpr std::array<char16_t, 64> HighHalf = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

std::string Cp1251ToUtf8(std::string_view Bytes)
{
    std::string out;
    // Two bytes per input byte is enough for characters below U+0800. Those above, such as U+20AC,
    // take three, so the string may still grow past this.
    out.reserve(Bytes.size() * 2);
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        // Plain char may be signed; without the cast a byte such as 0xC0 would be negative and
        // pass for ASCII.
        const auto b = static_cast<unsigned char>(Bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b >= 0xC0) {
            // 0xCA lies 10 past 0xC0, so it gives 0x0410 + 0x0A = U+041A.
            AppendUtf8(out, static_cast<char32_t>(0x0410 + (b - 0xC0)));
        } else {
            // Here b is 0x80..0xBF, which keeps the index within 0..63.
            const char16_t c = HighHalf[b - 0x80];
            if (c == 0) {
                // "0x98" and its terminating NUL take five of the eight bytes.
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", b);
                throw ERangeError(std::string("Windows-1251 text: byte ") + hex + " at offset " +
                                  std::to_string(i) + " is not a character of the code page");
            }
            AppendUtf8(out, c);
        }
    }
    return out;
}
