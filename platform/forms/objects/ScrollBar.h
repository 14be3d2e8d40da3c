// SPDX-License-Identifier: MIT
#pragma once
// A horizontal scroll bar. OnChange runs whenever the position changes, and
// only then: from the keyboard, the mouse, or code. Positions are clamped
// to the range before they are stored.
//
// Keys: Left/Up step down and Right/Down step up by SmallChange, Page Up
// and Page Down by LargeChange, Home and End jump to Min and Max.
//
// A change made by the user is delivered by the platform, which reports an
// error escaping the handler; a change made from code runs the handler
// inside that call, and its errors reach the caller.
#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/ScrollBarPeer.h"

class TScrollBar : public TControl, private TScrollBarEvents {
public:
    explicit TScrollBar(const TOwnerKey& Key);
    // The stored properties a layout may give it.
    static const TPropertyTable& Properties();

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    // Sets the range as one change (no empty range in between) and the
    // position, clamped into it. Raises EInvalidOperation if AMax < AMin.
    void SetParams(int APosition, int AMin, int AMax);
    // Both bounds as one change; a position outside moves to the nearer one.
    void SetRange(int AMin, int AMax) { SetParams(Position(), AMin, AMax); }
    void SetMin(int Value);
    void SetMax(int Value);

    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);

    TNotifyEvent OnChange;

    // While loading, Min, Max and Position are kept; here they become the
    // bar's as one change, without an event. Raises EInvalidOperation for
    // an empty range or a position outside it.
    void Loaded(const TLoadKey& Key) override;

private:
    void Scrolled(TScrollAction Action, int TrackPosition) override;
    void Moved(int Value) override;
    // Range and position without an event.
    void LoadParams(int APosition, int AMin, int AMax);
    void Change();
    TScrollBarPeer& Bar() const { return static_cast<TScrollBarPeer&>(Peer()); }

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    unsigned FSettings = 0; // settings begun, to tell a nested one
    struct {
        int Min = 0, Max = 100, Position = 0;
    } FStored;
};
