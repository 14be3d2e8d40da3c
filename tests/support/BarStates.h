// SPDX-License-Identifier: MIT
#pragma once
// The states a scroll bar can be seen in, and the size bar's pixels in
// each: for the tests of how a bar looks, and for the program that grabs
// them on another screen setup.
#include <QImage>
#include <QRect>

enum class TBarState { Plain, Focused, SubDown, AddDown, ThumbDown, SubPageDown, AddPageDown, Disabled };

inline constexpr TBarState AllBarStates[] = {TBarState::Plain,     TBarState::Focused,     TBarState::SubDown,
                                             TBarState::AddDown,   TBarState::ThumbDown,   TBarState::SubPageDown,
                                             TBarState::AddPageDown, TBarState::Disabled};

const char* NameOf(TBarState State);

// The size bar (it starts without focus) at position 50 in State, grabbed
// at its device pixels; the state is entered and left again, the focus
// given back to the first bar. Needs Form1 shown.
QImage GrabbedBar(TBarState State);

// GrabbedBar, and where the thumb stood in logical pixels as it was
// grabbed: a held arrow or side of the trough moves it a step.
struct TBarGrab {
    QImage Image;
    QRect Thumb;
};
TBarGrab GrabbedBarAndThumb(TBarState State);
