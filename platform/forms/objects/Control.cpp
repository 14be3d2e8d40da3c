// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Control.h"

#include "platform/base/numbers/Exception.h"
#include "platform/forms/objects/ControlParent.h"

namespace {

// Cross-casts from the component base to TControlParent, which only run-time type information can
// do; an owner of another kind yields null and raises.
TFormPeer& ParentOf(TComponent& Owner)
{
    auto* parent = dynamic_cast<TControlParent*>(&Owner);
    if (!parent)
        throw EInvalidOperation("A control must be made by a form");
    return parent->ParentPeer();
}

} // namespace

// The peer is made before any derived class's fields exist, so MakePeer may hand on the derived
// object but not read those fields.
TControl::TControl(const TOwnerKey& Key, const TPeerMaker& MakePeer)
    : TComponent(Key), FPeer(MakePeer(ParentOf(Key.Owner())))
{
}

TControl::~TControl() = default;

void TControl::AdjustSize(int&, int&) {}

void TControl::Loaded(const TLoadKey& Key)
{
    TComponent::Loaded(Key);
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Changes the size by reference before it is stored, so the fields and the peer get the same
    // adjusted size.
    AdjustSize(AWidth, AHeight);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Place(ALeft, ATop, AWidth, AHeight);
}

void TControl::Place(int ALeft, int ATop, int AWidth, int AHeight)
{
    FPeer->Place(ALeft, ATop, AWidth, AHeight);
}

bool TControl::Focused() const
{
    return FPeer->Focused();
}

void TControl::SetFocus()
{
    FPeer->SetFocus();
}
