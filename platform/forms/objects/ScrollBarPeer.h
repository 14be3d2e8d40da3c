// SPDX-License-Identifier: MIT
#pragma once
// The native side of a horizontal scroll bar. It shows what the bar holds
// and reports what the user does; the rules (clamping, which change runs
// the handler) stay with TScrollBar.
#include "platform/forms/objects/ControlPeer.h"

// What the user asked a bar to do, as the keys and the bar's parts ask it.
enum class TScrollAction {
    LineDown,  // Left or Up, the left arrow: SmallChange towards Min
    LineUp,    // Right or Down, the right arrow: SmallChange towards Max
    PageDown,  // Page Up, the trough left of the thumb: LargeChange towards Min
    PageUp,    // Page Down, the trough right of the thumb
    ToMin,     // Home
    ToMax,     // End
    Track      // the thumb dragged to a position
};

// What the native bar tells its control. Called inside the error net.
class TScrollBarEvents {
public:
    virtual void Scrolled(TScrollAction Action, int TrackPosition) = 0;
    // The native bar moved itself (its own mouse handling) to Position.
    virtual void Moved(int Position) = 0;

protected:
    ~TScrollBarEvents() = default;
};

class TScrollBarPeer : public TControlPeer {
public:
    // Shows the range, position and steps; reports nothing back.
    virtual void SetParams(int Position, int Min, int Max, int SmallChange, int LargeChange) = 0;
};
