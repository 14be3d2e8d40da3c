// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface over a bitmap: a brush for fills, the default pen
// (black, one pixel, solid, copy) for outlines and lines, a pen position.
#include "platform/base/raster/Color.h"

#include <array>
#include <cstdint>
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

// Columns Left..Right-1 and rows Top..Bottom-1.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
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

    const TBitmap& Bitmap() const { return FBitmap; }
    // Writing to the bitmap behind the canvas's back is allowed, through
    // this: the canvas then stops assuming it knows what the bitmap holds,
    // and its next clear reports the whole bitmap changed.
    TBitmap& BitmapForWriting();

    // Called after every drawing operation, so a control showing the bitmap
    // can repaint.
    std::function<void()> OnChange;
    // The part of the bitmap whose pixels the last operation may have
    // changed. A repeated clear changes only what was drawn over the last
    // one, so a repaint can be that small.
    TRect ChangedRect() const { return FChanged; }

private:
    void Changed(TRect Rect);
    TBitmap& FBitmap;
    TPenPos FPenPos;
    TRect FChanged;
    // Set while the bitmap holds the last whole-bitmap Rectangle (FClear,
    // in FClearColours) everywhere but inside FInk.
    bool FKnown = false;
    TRect FClear;
    std::uint64_t FClearColours = 0;
    TRect FInk;
    // What was drawn since the last clear, so a repeated clear repaints
    // exactly those pixels: each line by its ends (the raster paints the
    // same pixels again), each smaller rectangle by its clipped area. Past
    // MaxDrawn the clear falls back to all of FInk.
    struct TDrawn {
        bool Line;
        TRect At; // a line's ends in Left/Top and Right/Bottom
    };
    static constexpr int MaxDrawn = 64;
    std::array<TDrawn, MaxDrawn> FDrawn{};
    int FDrawnCount = 0;
    void Record(bool Line, TRect At);
    void Unpaint(std::uint32_t Fill, std::uint32_t Outline);
};
