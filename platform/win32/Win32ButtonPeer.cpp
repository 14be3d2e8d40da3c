// SPDX-License-Identifier: MIT
// A push button. Space and a click press it natively (BN_CLICKED); Enter
// reaches it through the form's DM_GETDEFID while it has the focus, and
// it never becomes a default button.
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

namespace {

class TWin32ButtonPeer final : public TButtonPeer, public TWin32Child {
public:
    TWin32ButtonPeer(TWin32FormPeer& Parent, TButtonEvents& Events)
        : TWin32Child(Parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP), FEvents(Events)
    {
    }

    void Place(int Left, int Top, int Width, int Height) override { PlaceWindow(Left, Top, Width, Height); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }
    void SetCaption(const std::string& Value) override { SetWindowTextW(Handle(), Utf16(Value).c_str()); }

    bool IsPushButton() const override { return true; }
    void Command(int Notification) override
    {
        if (Notification == BN_CLICKED)
            FEvents.Clicked();
    }

private:
    TButtonEvents& FEvents;
};

} // namespace

std::unique_ptr<TButtonPeer> MakeWin32Button(TWin32FormPeer& Parent, TButtonEvents& Events)
{
    return std::make_unique<TWin32ButtonPeer>(Parent, Events);
}
