// SPDX-License-Identifier: MIT
#pragma once
// A visible control: a place and size in its form's client area, in device
// pixels, shown by one native peer. A control is made by its form
// (Form.Make<TScrollBar>()); its peer stands in the form's window.
#include "platform/forms/objects/Component.h"
#include "platform/forms/objects/ControlPeer.h"

#include <functional>
#include <memory>

class TFormPeer;
class TPropertyTable;

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

    // Position in the keyboard's tab chain; -1 for controls that take no focus.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    bool Focused() const;
    void SetFocus();

    // The native side, for backends and their tests.
    TControlPeer& Peer() const { return *FPeer; }

    // The stored properties every control has: its place and size.
    static const TPropertyTable& Properties();
    // Those of a control in the tab chain: place, size and TabOrder.
    static const TPropertyTable& FocusableProperties();
    // Places the control where its stored properties put it.
    void Loaded(const TLoadKey& Key) override;

protected:
    // Makes the native side in the owner's window.
    using TPeerMaker = std::function<std::unique_ptr<TControlPeer>(TFormPeer& Parent)>;
    // Raises EInvalidOperation unless the owner holds controls (a form).
    TControl(const TOwnerKey& Key, const TPeerMaker& MakePeer);
    // Lets a control adjust the requested size (a label fits its text).
    virtual void AdjustSize(int& AWidth, int& AHeight);
    // Puts the peer where SetBounds settled.
    virtual void Place(int ALeft, int ATop, int AWidth, int AHeight);

private:
    std::unique_ptr<TControlPeer> FPeer;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FTabOrder = -1;
};
