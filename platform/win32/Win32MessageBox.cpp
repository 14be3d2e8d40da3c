// SPDX-License-Identifier: MIT
// The modal box with one OK button. MessageBoxW breaks a long line at a
// width of its own choosing and inside words (web addresses at their
// slashes); the window classes promise one line where the screen is wide
// enough, else breaks at blanks only. So the box is a dialog of ours: the
// system's message font, its icons, the line broken by BreakAtBlanks,
// centred on the work area of the owner's screen. The dialog manager
// makes it modal, and Enter, Space and Escape close it as they close
// MessageBoxW's.
#include "platform/base/text/BreakAtBlanks.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <string>

namespace {

struct TBox {
    std::wstring Caption;
    std::string Text;
    TMessageBoxIcon Icon;
    HFONT Font = nullptr;
};

constexpr int TextId = 0xFFFF; // the static's id in MessageBoxW's own boxes

int Scaled(int Value, UINT Dpi)
{
    return MulDiv(Value, static_cast<int>(Dpi), 96);
}

UINT DpiOf(HWND Window)
{
    if (const auto get = DpiFunctions().GetDpiForWindow)
        if (const UINT dpi = get(Window))
            return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

HFONT MessageFont(UINT Dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    using TForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = reinterpret_cast<TForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (!(forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, Dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

LPCWSTR IconName(TMessageBoxIcon Icon)
{
    switch (Icon) {
    case mbStop: return IDI_HAND;
    case mbInformation: return IDI_INFORMATION;
    case mbWarning: return IDI_WARNING;
    case mbNoIcon: break;
    }
    return nullptr;
}

// The box's parts, placed in pixels at the dialog's density.
void Build(HWND Dialog, TBox& Box)
{
    SetWindowTextW(Dialog, Box.Caption.c_str());
    const UINT dpi = DpiOf(Dialog);
    Box.Font = MessageFont(dpi);
    const int margin = Scaled(11, dpi), buttonWidth = Scaled(75, dpi), buttonHeight = Scaled(23, dpi);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = IconName(Box.Icon) ? LoadIconW(nullptr, IconName(Box.Icon)) : nullptr;
    const int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;
    const int iconRoom = icon ? iconSize + margin : 0;

    // Room for the text: the work area less the frame, margins and icon.
    HMONITOR monitor = MonitorFromWindow(GetWindow(Dialog, GW_OWNER) ? GetWindow(Dialog, GW_OWNER) : Dialog,
                                         MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO area{};
    area.cbSize = sizeof(area);
    GetMonitorInfoW(monitor, &area);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(Dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(Dialog, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int room = (area.rcWork.right - area.rcWork.left) - (frame.right - frame.left) - 2 * margin - iconRoom;

    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, Box.Font);
    const std::string lines = BreakAtBlanks(Box.Text, room, [screen](const std::string& Line) {
        const std::wstring line = Utf16(Line);
        SIZE size{};
        GetTextExtentPoint32W(screen, line.c_str(), static_cast<int>(line.size()), &size);
        return static_cast<int>(size.cx);
    });
    const std::wstring text = Utf16(lines);
    RECT textRect{0, 0, 0, 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &textRect, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    const int textWidth = textRect.right, textHeight = textRect.bottom;

    const int contentHeight = std::max(textHeight, iconSize);
    const int clientWidth = std::max(2 * margin + iconRoom + textWidth, 2 * margin + buttonWidth);
    const int clientHeight = margin + contentHeight + margin + buttonHeight + margin;

    if (icon) {
        HWND picture = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin,
                                       margin + (contentHeight - iconSize) / 2, iconSize, iconSize, Dialog, nullptr,
                                       instance, nullptr);
        SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    HWND label = CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                 margin + iconRoom, margin + (contentHeight - textHeight) / 2, textWidth, textHeight,
                                 Dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TextId)), instance, nullptr);
    HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight, buttonWidth,
                              buttonHeight, Dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance,
                              nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(Box.Font), FALSE);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(Box.Font), FALSE);

    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const RECT& work = area.rcWork;
    SetWindowPos(Dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(ok);
    if (Box.Icon == mbStop)
        MessageBeep(MB_ICONHAND);
}

INT_PTR CALLBACK BoxProc(HWND Dialog, UINT Message, WPARAM W, LPARAM L)
{
    return Guarded(
        [&]() -> LRESULT {
            switch (Message) {
            case WM_INITDIALOG: {
                auto* box = reinterpret_cast<TBox*>(L);
                SetWindowLongPtrW(Dialog, DWLP_USER, L);
                bool built = false;
                Contain([&] {
                    Build(Dialog, *box);
                    built = true;
                });
                if (!built) // shown at the net already; a box half made still closes
                    EndDialog(Dialog, IDCANCEL);
                return FALSE; // the focus is set
            }
            case WM_COMMAND:
                if (LOWORD(W) == IDOK || LOWORD(W) == IDCANCEL)
                    EndDialog(Dialog, IDOK);
                return TRUE;
            case WM_DESTROY:
                if (auto* box = reinterpret_cast<TBox*>(GetWindowLongPtrW(Dialog, DWLP_USER)); box && box->Font) {
                    DeleteObject(box->Font);
                    box->Font = nullptr;
                }
                return FALSE;
            }
            return FALSE;
        },
        FALSE);
}

} // namespace

void ShowWin32MessageBox(HWND Owner, const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon)
{
    // An empty template: the parts are made in pixels on WM_INITDIALOG.
    // DLGTEMPLATE, then no menu, the default class and no title.
    alignas(DWORD) WORD memory[sizeof(DLGTEMPLATE) / sizeof(WORD) + 3] = {};
    auto* form = reinterpret_cast<DLGTEMPLATE*>(memory);
    form->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | (Owner ? 0 : DS_SETFOREGROUND);
    TBox box{Utf16(Caption), Text, Icon};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form, Owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    if (box.Font)
        DeleteObject(box.Font);
}
