// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Form.h"

#include "platform/forms/density/DensityRule.h"
#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/WidgetSet.h"

#include <algorithm>

namespace {

// The window system's frame around the client area of the stored outer
// size, as the layout's designer drew it.
constexpr int FrameWidth = 4;
constexpr int CaptionHeight = 19;

} // namespace

TForm::TForm(const TOwnerKey& Key, std::string AClassName, std::string ALayout)
    : TComponent(Key), FClassName(std::move(AClassName)), FLayout(std::move(ALayout)),
      FPeer(WidgetSet().MakeForm(*this))
{
}

TForm::~TForm()
{
    if (FForgetReference)
        FForgetReference();
    FDesign.Controls.clear(); // no layout to follow a screen with from here on
    DestroyComponents(); // the controls' peers stand inside the window
    FPeer.reset();
}

void TForm::Show()
{
    // The first control in the tab chain has the focus when the window opens.
    TControl* first = nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Components(i)); control && control->TabOrder() >= 0)
            if (!first || control->TabOrder() < first->TabOrder())
                first = control;
    FPeer->Show();
    if (first)
        first->SetFocus();
    FollowScreen(); // the window may have opened on another screen than the layout was loaded for
}

void TForm::Close()
{
    FPeer->Close();
}

bool TForm::Visible() const
{
    return FPeer->Visible();
}

void TForm::Closed()
{
    if (FOnClosed)
        FOnClosed();
}

void TForm::SetCaption(const std::string& Value)
{
    FCaption = Value;
    FPeer->SetCaption(Value);
}

void TForm::SetColor(TColor Value)
{
    FColor = Value;
    FPeer->SetColor(Value);
}

void TForm::SetOuterWidth(const TLoadKey&, int Value)
{
    FClientWidth = std::max(0, Value - 2 * FrameWidth);
}

void TForm::SetOuterHeight(const TLoadKey&, int Value)
{
    FClientHeight = std::max(0, Value - 2 * FrameWidth - CaptionHeight);
}

bool TForm::BindField(const TLoadKey&, TComponent& Control)
{
    const auto field = FFields.find(Control.Name);
    return field != FFields.end() && field->second(&Control);
}

std::vector<std::string> TForm::FieldNames(const TLoadKey&) const
{
    std::vector<std::string> names;
    for (const auto& field : FFields)
        names.push_back(field.first);
    return names;
}

const TNotifyEvent* TForm::FindHandler(const TLoadKey&, const std::string& AName) const
{
    const auto handler = FHandlers.find(AName);
    return handler == FHandlers.end() ? nullptr : &handler->second;
}

void TForm::Loaded(const TLoadKey& Key)
{
    TComponent::Loaded(Key);
    FDesign.FontHeight = FFont.Height;
    FDesign.PixelsPerInch = FPixelsPerInch;
    FDesign.TextHeight = FTextHeight;
    FDesign.ClientWidth = FClientWidth;
    FDesign.ClientHeight = FClientHeight;
    FDesign.Controls.clear();
    std::vector<TControl*> chain;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i))) {
            FDesign.Controls.push_back({c, c->Left(), c->Top(), c->Width(), c->Height()});
            if (c->TabOrder() >= 0)
                chain.push_back(c);
        }
    ScaleTo(FPeer->PixelsPerInch());
    SetCaption(FCaption); // the defaults too, for a layout without them
    SetColor(FColor);

    std::stable_sort(chain.begin(), chain.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TControlPeer*> peers;
    for (TControl* c : chain)
        peers.push_back(&c->Peer());
    FPeer->SetTabChain(peers);
    FPeer->MoveTo(FLeft, FTop);
}

void TForm::ScaleTo(int APixelsPerInch)
{
    const TDesign& d = FDesign;
    const TDesignDensity design{d.FontHeight, d.PixelsPerInch, d.TextHeight};
    FFont.Height = design.FontHeightAt(APixelsPerInch);
    FPixelsPerInch = design.Scales() ? APixelsPerInch : d.PixelsPerInch;
    FPeer->SetFont(FFont);

    const int newHeight = design.Scales() ? FPeer->TextHeight(FFont) : d.TextHeight;
    auto scale = [&](int Value) { return design.Length(Value, newHeight); };
    // Labels refit their text in the new font whatever the rule says.
    for (const TDesign::TBounds& b : d.Controls)
        b.Control->SetBounds(scale(b.Left), scale(b.Top), scale(b.Width), scale(b.Height));
    FClientWidth = scale(d.ClientWidth);
    FClientHeight = scale(d.ClientHeight);
    FTextHeight = newHeight;

    // The area scrolls once the window is smaller than its controls.
    int right = 0, bottom = 0;
    for (const TDesign::TBounds& b : d.Controls) {
        right = std::max(right, b.Control->Left() + b.Control->Width());
        bottom = std::max(bottom, b.Control->Top() + b.Control->Height());
    }
    FPeer->SetClientSize(FClientWidth, FClientHeight, right, bottom);
}

void TForm::FollowScreen()
{
    const int ppi = FPeer->PixelsPerInch();
    if ((ppi == FPixelsPerInch || FDesign.PixelsPerInch == 0) && !FPeer->LayoutStale())
        return;
    const int old = FPixelsPerInch;
    ScaleTo(ppi);
    if (OnAfterMonitorDpiChanged)
        OnAfterMonitorDpiChanged(this, old, FPixelsPerInch);
}
