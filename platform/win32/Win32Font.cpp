// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

namespace {

// Layouts name "MS Sans Serif", the designer's dialog font. On Windows that
// is a bitmap font: it comes in a few fixed sizes only, so it cannot follow
// the screen's density, and its Western version has no Cyrillic, so the
// window's Russian texts would come out as boxes. Windows' own dialogs
// replaced it with "MS Shell Dlg 2" (Tahoma on every Windows since 2000,
// with Cyrillic, any size): that is what the window gets. Any other face is
// taken as named, and Windows' font mapper picks its nearest.
std::wstring FaceFor(const std::string& Name)
{
    if (Name.empty() || Name == "MS Sans Serif" || Name == "MS Shell Dlg")
        return L"MS Shell Dlg 2";
    return Utf16(Name);
}

} // namespace

HFONT MakeFont(const TFont& Font)
{
    // Negative: the character height, as the layout stores it; CreateFontW
    // reads it the same way in device pixels.
    const std::wstring face = FaceFor(Font.Name);
    return CreateFontW(Font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

int LineHeight(HFONT Font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, Font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(metrics.tmHeight);
}
