// SPDX-License-Identifier: MIT
#include "platform/forms/application/Application.h"

#include <cstddef>

namespace {

// The file name is UTF-8; lower case as the Latin and Cyrillic alphabets
// have it, which is every letter a program's file name here is made of.
char32_t Lower(char32_t C)
{
    if ((C >= U'A' && C <= U'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7) || (C >= 0x391 && C <= 0x3AB && C != 0x3A2))
        return C + 0x20;
    if (C >= 0x410 && C <= 0x42F) // А..Я
        return C + 0x20;
    if (C >= 0x400 && C <= 0x40F) // Ѐ..Џ
        return C + 0x50;
    return C;
}

// One code point from Text at I, I moved past it; false, with I moved one
// byte, where no valid sequence starts.
bool Next(const std::string& Text, std::size_t& I, char32_t& C)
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
    char32_t c = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(I + k) & 0xC0) != 0x80) {
            ++I;
            return false;
        }
        c = (c << 6) | (byte(I + k) & 0x3F);
    }
    I += extra + 1;
    C = c;
    return true;
}

void Append(std::string& Text, char32_t C)
{
    if (C < 0x80) {
        Text += static_cast<char>(C);
    } else if (C < 0x800) {
        Text += static_cast<char>(0xC0 | (C >> 6));
        Text += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Text += static_cast<char>(0xE0 | (C >> 12));
        Text += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Text += static_cast<char>(0xF0 | (C >> 18));
        Text += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Text += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Text += static_cast<char>(0x80 | (C & 0x3F));
    }
}

} // namespace

std::string TitleFromFileName(const std::string& Path)
{
    const auto slash = Path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.resize(dot);
    std::string title;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        char32_t c;
        if (!Next(name, i, c) || start == 0) // the first letter, and stray bytes, as they are
            title.append(name, start, i - start);
        else
            Append(title, Lower(c));
    }
    return title;
}
