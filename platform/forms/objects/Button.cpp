// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Button.h"

#include "platform/forms/objects/WidgetSet.h"

// Gives the base class a maker for the native button, then keeps caption and native side in step.
TButton::TButton(const TOwnerKey& Key)
    : TControl(Key, [this](TFormPeer& Parent) { return WidgetSet().MakeButton(Parent, *this); })
{
}

void TButton::SetCaption(const std::string& Value)
{
    FCaption = Value;
    // The cast relies on the maker above having supplied a button peer.
    static_cast<TButtonPeer&>(Peer()).SetCaption(Value);
}

void TButton::Click()
{
    // An empty handler would throw when called.
    if (OnClick)
        OnClick(this);
}
