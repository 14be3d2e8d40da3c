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
#include "platform/qt/Control.h"

class TScrollBar : public TControl {
public:
    explicit TScrollBar(const TOwnerKey& Key);
    // The stored properties a layout may give it.
    static const TPropertyTable& Properties();

    int Min() const;
    int Max() const;
    int Position() const;
    void SetPosition(int Value);
    // Sets the range as one change (no empty range in between) and the
    // position, clamped into it. Raises EInvalidOperation if AMax < AMin.
    void SetParams(int APosition, int AMin, int AMax);
    // Both bounds as one change; a position outside moves to the nearer one.
    void SetRange(int AMin, int AMax) { SetParams(Position(), AMin, AMax); }
    void SetMin(int Value);
    void SetMax(int Value);

    int SmallChange() const;
    void SetSmallChange(int Value);
    int LargeChange() const;
    void SetLargeChange(int Value);

    TNotifyEvent OnChange;

    // While loading, Min, Max and Position are kept; here they become the
    // bar's as one change, without an event. Raises EInvalidOperation for
    // an empty range or a position outside it.
    void Loaded() override;

private:
    // Range and position without an event.
    void LoadParams(int APosition, int AMin, int AMax);
    void Change();
    class TWidget;
    TWidget* Bar() const;
    struct {
        int Min = 0, Max = 100, Position = 0;
    } FStored;
};
