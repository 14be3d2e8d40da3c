// SPDX-License-Identifier: MIT
#include "platform/forms/application/Application.h"

#include "platform/base/text/Utf8.h"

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
        if (!NextUtf8(name, i, c) || start == 0) // the first letter, and stray bytes, as they are
            title.append(name, start, i - start);
        else
            AppendUtf8(title, Lower(c));
    }
    return title;
}
