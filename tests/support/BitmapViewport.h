// SPDX-License-Identifier: MIT
#pragma once
// A picture without a window: a plain bitmap of a given size and its
// canvas, for the drawing core's tests and tools.
#include "geometry/Viewport.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"

class TBitmapViewport final : public TViewport {
public:
    TBitmapViewport(int AWidth, int AHeight) : FBitmap(AWidth, AHeight), FCanvas(FBitmap) {}
    TBitmapViewport(const TBitmapViewport&) = delete;
    TBitmapViewport& operator=(const TBitmapViewport&) = delete;

    Integer Width() const override { return FBitmap.Width(); }
    Integer Height() const override { return FBitmap.Height(); }
    TCanvas* Canvas() override { return &FCanvas; }
    const TBitmap& Bitmap() const { return FBitmap; }

private:
    TBitmap FBitmap;
    TCanvas FCanvas;
};

// Makes a viewport the one the drawing uses while it lives.
class TUseViewport {
public:
    explicit TUseViewport(TViewport& Used) : FBefore(Viewport) { Viewport = &Used; }
    ~TUseViewport() { Viewport = FBefore; }
    TUseViewport(const TUseViewport&) = delete;
    TUseViewport& operator=(const TUseViewport&) = delete;

private:
    TViewport* FBefore;
};
