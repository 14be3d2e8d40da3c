// SPDX-License-Identifier: MIT
#pragma once
// Where a top-level window stands: on which of several screens. Rectangles
// in screen pixels.
#include <vector>

class QRect;

// The index of the area holding the larger share of Frame (the first of
// equal shares), or -1 when none holds any of it. An area that wholly holds
// another is chosen only where no other holds any of the frame.
int HoldingMost(const QRect& Frame, const std::vector<QRect>& Areas);
