#pragma once
// A drawing surface over a bitmap: a brush for fills, the default pen
// (black, one pixel, solid, copy) for outlines and lines, a pen position.
#include "platform/Color.h"

#include <functional>

class TBitmap;

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack; // width 1, solid, copy mode: the only pen there is
};

struct TPenPos {
    int X = 0;
    int Y = 0;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& Bitmap);

    TBrush Brush;
    TPen Pen;

    // Fills columns Left..Right-1 and rows Top..Bottom-1 with the brush and
    // outlines that area with the pen; clipped to the bitmap.
    void Rectangle(int Left, int Top, int Right, int Bottom);
    void MoveTo(int X, int Y);
    // Draws from the pen position to (X, Y), end point excluded, and moves
    // the pen there.
    void LineTo(int X, int Y);
    TPenPos PenPos() const { return FPenPos; }

    TBitmap& Bitmap() { return FBitmap; }

    // Called after every drawing operation, so a control showing the bitmap
    // can repaint.
    std::function<void()> OnChange;

private:
    void Changed();
    TBitmap& FBitmap;
    TPenPos FPenPos;
};
