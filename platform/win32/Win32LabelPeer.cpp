// SPDX-License-Identifier: MIT
// A static text in the form's font; & is no mnemonic.
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

#include <string>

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
        // The layout asks again on every move and resize of the label,
        // six times each at start-up, and each answer costs a screen DC
        // and two calls into the font engine (a third of a millisecond
        // under wine): the answer changes only with the text or the font.
        if (FMeasured && Caption == FMeasuredCaption && FForm.FontGeneration() == FMeasuredFont) {
            Width = FMeasuredWidth;
            Height = FMeasuredHeight;
            return;
        }
        const std::wstring text = Utf16(Caption);
        HDC screen = GetDC(nullptr);
        HGDIOBJ before = SelectObject(screen, FForm.Font());
        SIZE size{};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(screen, before);
        ReleaseDC(nullptr, screen);
        Width = static_cast<int>(size.cx);
        Height = LineHeight(FForm.Font());
        FMeasured = true;
        FMeasuredCaption = Caption;
        FMeasuredFont = FForm.FontGeneration();
        FMeasuredWidth = Width;
        FMeasuredHeight = Height;
    }

    // MSAA names a control from the static text right before it in
    // z-order; the name is the caption, which the static shows already.
    void SetFocusControl(TControlPeer* Control, const std::string&) override
    {
        auto* child = dynamic_cast<TWin32Child*>(Control);
        FForm.Name(Handle(), child ? child->Handle() : nullptr);
    }

private:
    bool FMeasured = false;
    std::string FMeasuredCaption;
    unsigned FMeasuredFont = 0;
    int FMeasuredWidth = 0, FMeasuredHeight = 0;
};

} // namespace

std::unique_ptr<TLabelPeer> MakeWin32Label(TWin32FormPeer& Parent)
{
    return std::make_unique<TWin32LabelPeer>(Parent);
}
