// SPDX-License-Identifier: MIT
// box_probe: what the visible top-level windows titled CAPTION hold, read
// through the Windows API from another process of the same session, as an
// accessibility tool reads it.
//
//   box_probe CAPTION
//
// CAPTION in ASCII: the command line reaches main in the ANSI code page.
//
// Prints "windows N", then for the first such window one line per child:
// "icon" for a static that shows an icon, "text TEXT" for any other
// static, "button TEXT" for a button, "other CLASS" for the rest. UTF-8.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* Text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, Text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string Utf8(const std::wstring& Text)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), static_cast<int>(Text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::wstring TextOf(HWND Window)
{
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1);
    GetWindowTextW(Window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

struct TSearch {
    std::wstring Caption;
    std::vector<HWND> Found;
};

BOOL CALLBACK TopLevel(HWND Window, LPARAM Search)
{
    auto& search = *reinterpret_cast<TSearch*>(Search);
    if (IsWindowVisible(Window) && TextOf(Window) == search.Caption)
        search.Found.push_back(Window);
    return TRUE;
}

BOOL CALLBACK Child(HWND Window, LPARAM)
{
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    const std::wstring kind = name;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    if (CompareStringOrdinal(kind.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
        if ((style & SS_TYPEMASK) == SS_ICON)
            std::printf("icon%s\n", SendMessageW(Window, STM_GETICON, 0, 0) ? "" : " (empty)");
        else
            std::printf("text %s\n", Utf8(TextOf(Window)).c_str());
    } else if (CompareStringOrdinal(kind.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
        std::printf("button %s\n", Utf8(TextOf(Window)).c_str());
    } else {
        std::printf("other %s\n", Utf8(kind).c_str());
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: box_probe CAPTION\n");
        return 2;
    }
    TSearch search{Wide(argv[1]), {}};
    EnumWindows(TopLevel, reinterpret_cast<LPARAM>(&search));
    std::printf("windows %zu\n", search.Found.size());
    if (!search.Found.empty())
        EnumChildWindows(search.Found.front(), Child, 0);
    return 0;
}
