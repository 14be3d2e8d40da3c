// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Peers.h"

#include "platform/base/numbers/Exception.h"

#include <string>

// The window starts with no size until PlaceWindow. The user data is set before Adopt, so Of can
// find every child on the form's list, and a failed creation throws before the form knows of it.
TWin32Child::TWin32Child(TWin32FormPeer& Form, const wchar_t* ClassName, DWORD Style)
    : FForm(Form), FId(Form.NextControlId())
{
    FHandle = CreateWindowExW(0, ClassName, L"", Style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                              Form.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(FId)),
                              GetModuleHandleW(nullptr), nullptr);
    if (!FHandle)
        throw Exception("Cannot create a control's window (error " + std::to_string(GetLastError()) + ")");
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Form.Font()), FALSE);
    Form.Adopt(this);
}

// Needs the form peer alive, as Release works on it. The window may already be gone, destroyed
// along with the form's own: hence IsWindow.
TWin32Child::~TWin32Child()
{
    FForm.Release(this);
    if (IsWindow(FHandle)) {
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
}

// Only direct children count: an inner window, such as the edit inside a combo box, has another
// parent and gives null.
TWin32Child* TWin32Child::Of(HWND Form, HWND Window)
{
    if (!Window || GetParent(Window) != Form)
        return nullptr;
    return reinterpret_cast<TWin32Child*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

void TWin32Child::PlaceWindow(int Left, int Top, int Width, int Height)
{
    // Kept unscrolled: with Left 10 and the form scrolled by 50, the window stands at -40.
    FPlace = {Left, Top, Left + Width, Top + Height};
    FollowScroll();
}

void TWin32Child::FollowScroll()
{
    SetWindowPos(FHandle, nullptr, FPlace.left - FForm.ScrollX(), FPlace.top - FForm.ScrollY(),
                 FPlace.right - FPlace.left, FPlace.bottom - FPlace.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TWin32Child::HasFocus() const
{
    return GetFocus() == FHandle;
}

void TWin32Child::TakeFocus()
{
    SetFocus(FHandle);
}
