// SPDX-License-Identifier: MIT
#include "platform/base/text/Utf8.h"

// Converts single code points to UTF-8 bytes and back, keeping no state beyond the caller's string
// and index. Encoding picks one to four bytes by the size of the code point and takes its validity
// as given. Decoding moves the index forward on success and failure alike, so a loop over a text
// ends.
void AppendUtf8(std::string& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

bool NextUtf8(const std::string& Text, std::size_t& I, char32_t& C)
{
    const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[K]); };
    const unsigned char lead = byte(I);
    const std::size_t extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    C = lead;
    if (lead < 0x80) {
        ++I;
        return true;
    }
    if (extra == 0 || I + extra >= Text.size()) {
        ++I;
        return false;
    }
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(I + k) & 0xC0) != 0x80) {
            // Moving one byte only lets the next call start at the byte that broke the sequence.
            ++I;
            return false;
        }
        c = (c << 6) | (byte(I + k) & 0x3F);
    }
    I += extra + 1;
    C = c;
    return true;
}
