// SPDX-License-Identifier: MIT
#pragma once
// The picture the cube is drawn on: its current size and its canvas. The
// window provides it from Form1->Image1, so the projection and the frame
// never reach up for the window and build and run without one.
#include "platform/base/numbers/Extended.h"

class TCanvas;

class TViewport {
public:
    virtual Integer Width() const = 0;
    virtual Integer Height() const = 0;
    // The first use may make the picture's bitmap.
    virtual TCanvas* Canvas() = 0;

protected:
    ~TViewport() = default;
};

// Set by the window before its first frame; read on every projection.
inline TViewport* Viewport = nullptr;
