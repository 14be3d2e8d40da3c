// SPDX-License-Identifier: MIT
#pragma once
// Where a top-level window stands: on which of several screens, and where
// its frame goes on a screen's free area. Rectangles in screen pixels.
#include <vector>

class QPoint;
class QRect;

// The index of the area holding the larger share of Frame (the first of
// equal shares), or -1 when none holds any of it. An area that wholly holds
// another is chosen only where no other holds any of the frame.
int HoldingMost(const QRect& Frame, const std::vector<QRect>& Areas);

// Where Frame's top left goes on Area: where it is if the frame lies wholly
// on Area; else moved, never resized, as little as it takes to put as much
// of it on Area as there is room for, its top left first where the frame is
// larger than the area.
QPoint FitOnArea(const QRect& Frame, const QRect& Area);
