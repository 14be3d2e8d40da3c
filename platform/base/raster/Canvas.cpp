// SPDX-License-Identifier: MIT
#include "platform/base/raster/Canvas.h"

#include "platform/base/raster/Bitmap.h"
#include "platform/base/numbers/Exception.h"
#include "platform/base/raster/LineRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// The face colour the window shows for buttons, so a canvas cleared with it
// matches the form around it.
constexpr std::uint32_t BtnFacePixel = 0xFFEFEFEFu;

std::uint32_t CanvasPixel(TColor Color)
{
    if ((Color >> 24) == 0)
        return PixelOf(Color);
    if (Color == clBtnFace)
        return BtnFacePixel;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(Color));
    throw EInvalidOperation(std::string("Unknown system colour ") + text + " on a canvas");
}

// Paints columns Left..Right-1 of rows Top..Bottom-1 (non-empty), the
// outer ring in Outline and the rest in Fill, where they fall inside
// Within (a part of the bitmap). One pass, row by row: the frame clear is
// the largest thing drawn per frame.
void PaintRectangle(TBitmap& Bitmap, std::int64_t Left, std::int64_t Top, std::int64_t Right,
                    std::int64_t Bottom, std::uint32_t Fill, std::uint32_t Outline, const TRect& Within)
{
    const std::int64_t x0 = std::max<std::int64_t>(Left, Within.Left);
    const std::int64_t x1 = std::min<std::int64_t>(Right, Within.Right);
    const std::int64_t y0 = std::max<std::int64_t>(Top, Within.Top);
    const std::int64_t y1 = std::min<std::int64_t>(Bottom, Within.Bottom);
    if (x0 >= x1 || y0 >= y1)
        return;
    if (x0 == 0 && y0 == 0 && x1 == Bitmap.Width() && y1 == Bitmap.Height() && Left == 0 && Top == 0 &&
        Right == x1 && Bottom == y1) {
        // The frame clear: one run over the whole buffer, then the ring.
        Bitmap.Fill(Fill);
        std::fill(Bitmap.ScanLine(0), Bitmap.ScanLine(0) + x1, Outline);
        std::fill(Bitmap.ScanLine(static_cast<int>(y1 - 1)), Bitmap.ScanLine(static_cast<int>(y1 - 1)) + x1, Outline);
        for (std::int64_t y = 1; y < y1 - 1; ++y) {
            std::uint32_t* row = Bitmap.ScanLine(static_cast<int>(y));
            row[0] = Outline;
            row[x1 - 1] = Outline;
        }
        return;
    }
    const bool leftEdge = Left == x0;
    const bool rightEdge = Right == x1;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::uint32_t* row = Bitmap.ScanLine(static_cast<int>(y));
        if (y == Top || y == Bottom - 1) {
            std::fill(row + x0, row + x1, Outline);
            continue;
        }
        std::fill(row + x0, row + x1, Fill);
        if (leftEdge)
            row[x0] = Outline;
        if (rightEdge)
            row[x1 - 1] = Outline;
    }
}

TRect Unite(const TRect& A, const TRect& B)
{
    if (A.Empty())
        return B;
    if (B.Empty())
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

TRect Clip(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom, const TBitmap& Bitmap)
{
    TRect r{static_cast<int>(std::clamp<std::int64_t>(Left, 0, Bitmap.Width())),
            static_cast<int>(std::clamp<std::int64_t>(Top, 0, Bitmap.Height())),
            static_cast<int>(std::clamp<std::int64_t>(Right, 0, Bitmap.Width())),
            static_cast<int>(std::clamp<std::int64_t>(Bottom, 0, Bitmap.Height()))};
    return r.Empty() ? TRect{} : r;
}

} // namespace

TCanvas::TCanvas(TBitmap& Bitmap) : FBitmap(Bitmap) {}

TBitmap& TCanvas::BitmapForWriting()
{
    FKnown = false;
    return FBitmap;
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    // Resolve both colours first, so a bad one leaves the bitmap untouched.
    const std::uint32_t fill = CanvasPixel(Brush.Color);
    const std::uint32_t outline = CanvasPixel(Pen.Color);
    if (Right < Left)
        std::swap(Left, Right);
    if (Bottom < Top)
        std::swap(Top, Bottom);
    TRect changed;
    if (Right > Left && Bottom > Top) {
        const TRect area{Left, Top, Right, Bottom};
        const std::uint64_t colours = (static_cast<std::uint64_t>(fill) << 32) | outline;
        const bool whole = Left <= 0 && Top <= 0 && Right >= FBitmap.Width() && Bottom >= FBitmap.Height();
        // Repeating the last whole clear would rewrite every pixel with the
        // value it already has, except where something was drawn since: only
        // that part is painted (a bar change draws a few lines on a picture
        // many times their size).
        const bool repeated = FKnown && whole && area == FClear && colours == FClearColours;
        changed = repeated ? FInk : Clip(Left, Top, Right, Bottom, FBitmap);
        if (repeated && FDrawnCount <= MaxDrawn)
            Unpaint(fill, outline);
        else
            PaintRectangle(FBitmap, Left, Top, Right, Bottom, fill, outline,
                           repeated ? FInk : TRect{0, 0, FBitmap.Width(), FBitmap.Height()});
        // A smaller rectangle over a known clear is ink, like a line.
        if (whole)
            FDrawnCount = 0;
        else if (!changed.Empty())
            Record(false, changed);
        FKnown = whole || FKnown;
        if (whole) {
            FClear = area;
            FClearColours = colours;
            FInk = {};
        } else {
            FInk = Unite(FInk, changed);
        }
    }
    Changed(changed);
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    RasterLine(FBitmap, FPenPos.X, FPenPos.Y, X, Y, CanvasPixel(Pen.Color));
    // Every painted pixel lies in the box of the two ends (end included).
    const TRect changed =
        FPenPos.X == X && FPenPos.Y == Y
            ? TRect{}
            : Clip(std::min(FPenPos.X, X), std::min(FPenPos.Y, Y), std::int64_t{std::max(FPenPos.X, X)} + 1,
                   std::int64_t{std::max(FPenPos.Y, Y)} + 1, FBitmap);
    FInk = Unite(FInk, changed);
    if (!changed.Empty())
        Record(true, {FPenPos.X, FPenPos.Y, X, Y});
    FPenPos = {X, Y};
    Changed(changed);
}

void TCanvas::Record(bool Line, TRect At)
{
    if (FDrawnCount < MaxDrawn)
        FDrawn[static_cast<std::size_t>(FDrawnCount)] = {Line, At};
    FDrawnCount = std::min(FDrawnCount + 1, MaxDrawn + 1);
}

// Gives back to the last clear's values every pixel drawn since (all of
// them inside FInk): a line is drawn again in the fill, which leaves the
// pixels it crossed on the clear's outline ring wrong until the ring's part
// inside FInk is painted again.
void TCanvas::Unpaint(std::uint32_t Fill, std::uint32_t Outline)
{
    bool lines = false;
    for (int i = 0; i < FDrawnCount; ++i) {
        const TDrawn& d = FDrawn[static_cast<std::size_t>(i)];
        if (d.Line) {
            RasterLine(FBitmap, d.At.Left, d.At.Top, d.At.Right, d.At.Bottom, Fill);
            lines = true;
        } else {
            PaintRectangle(FBitmap, FClear.Left, FClear.Top, FClear.Right, FClear.Bottom, Fill, Outline, d.At);
        }
    }
    if (!lines)
        return;
    const TRect ring[4] = {{FInk.Left, FClear.Top, FInk.Right, FClear.Top + 1},
                           {FInk.Left, FClear.Bottom - 1, FInk.Right, FClear.Bottom},
                           {FClear.Left, FInk.Top, FClear.Left + 1, FInk.Bottom},
                           {FClear.Right - 1, FInk.Top, FClear.Right, FInk.Bottom}};
    for (const TRect& side : ring) {
        const TRect within{std::max(side.Left, FInk.Left), std::max(side.Top, FInk.Top),
                           std::min(side.Right, FInk.Right), std::min(side.Bottom, FInk.Bottom)};
        PaintRectangle(FBitmap, FClear.Left, FClear.Top, FClear.Right, FClear.Bottom, Fill, Outline, within);
    }
}

void TCanvas::Changed(TRect Rect)
{
    FChanged = Rect;
    if (OnChange)
        OnChange();
}
