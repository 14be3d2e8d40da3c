// SPDX-License-Identifier: MIT
// A static text in the form's font; & is no mnemonic.
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

namespace {

class TWin32LabelPeer final : public TLabelPeer, public TWin32Child {
public:
    explicit TWin32LabelPeer(TWin32FormPeer& Parent) : TWin32Child(Parent, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

    void Place(int Left, int Top, int Width, int Height) override { PlaceWindow(Left, Top, Width, Height); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }

    void SetCaption(const std::string& Value) override { SetWindowTextW(Handle(), Utf16(Value).c_str()); }

    void Measure(const std::string& Caption, int& Width, int& Height) override
    {
        const std::wstring text = Utf16(Caption);
        HDC screen = GetDC(nullptr);
        HGDIOBJ before = SelectObject(screen, FForm.Font());
        SIZE size{};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(screen, before);
        ReleaseDC(nullptr, screen);
        Width = static_cast<int>(size.cx);
        Height = LineHeight(FForm.Font());
    }

    // MSAA names a control from the static text right before it in
    // z-order; the name is the caption, which the static shows already.
    void SetFocusControl(TControlPeer* Control, const std::string&) override
    {
        auto* child = dynamic_cast<TWin32Child*>(Control);
        FForm.Name(Handle(), child ? child->Handle() : nullptr);
    }
};

} // namespace

std::unique_ptr<TLabelPeer> MakeWin32Label(TWin32FormPeer& Parent)
{
    return std::make_unique<TWin32LabelPeer>(Parent);
}
