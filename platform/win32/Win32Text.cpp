// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Text.h"

#include <windows.h>

// Converts between UTF-8 and UTF-16 in two passes each way: the first call only counts the units,
// the second fills a string of that size.
std::wstring Utf16(const std::string& Text)
{
    if (Text.empty())
        return {};
    const int size = static_cast<int>(Text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, result.data(), length);
    return result;
}

std::string Utf8(const std::wstring& Text)
{
    if (Text.empty())
        return {};
    const int size = static_cast<int>(Text.size());
    // The explicit size converts embedded nulls too and leaves the terminator out of length: one é
    // gives 2.
    const int length = WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}
