#include "platform/Canvas.h"

#include "platform/Bitmap.h"
#include "platform/Exception.h"
#include "platform/LineRaster.h"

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

// Fills columns Left..Right-1 and rows Top..Bottom-1, whatever part of that lies on the bitmap.
void FillClipped(TBitmap& Bitmap, std::int64_t Left, std::int64_t Top, std::int64_t Right,
                 std::int64_t Bottom, std::uint32_t Pixel)
{
    Left = std::max<std::int64_t>(Left, 0);
    Top = std::max<std::int64_t>(Top, 0);
    Right = std::min<std::int64_t>(Right, Bitmap.Width());
    Bottom = std::min<std::int64_t>(Bottom, Bitmap.Height());
    if (Left >= Right || Top >= Bottom)
        return;
    for (std::int64_t y = Top; y < Bottom; ++y) {
        std::uint32_t* row = Bitmap.ScanLine(static_cast<int>(y));
        std::fill(row + Left, row + Right, Pixel);
    }
}

} // namespace

TCanvas::TCanvas(TBitmap& Bitmap) : FBitmap(Bitmap) {}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    // Resolve both colours first, so a bad one leaves the bitmap untouched.
    const std::uint32_t fill = CanvasPixel(Brush.Color);
    const std::uint32_t outline = CanvasPixel(Pen.Color);
    if (Right < Left)
        std::swap(Left, Right);
    if (Bottom < Top)
        std::swap(Top, Bottom);
    if (Right > Left && Bottom > Top) {
        const std::int64_t l = Left, t = Top, r = Right, b = Bottom;
        FillClipped(FBitmap, l, t, r, b, fill);
        FillClipped(FBitmap, l, t, r, t + 1, outline);
        FillClipped(FBitmap, l, b - 1, r, b, outline);
        FillClipped(FBitmap, l, t, l + 1, b, outline);
        FillClipped(FBitmap, r - 1, t, r, b, outline);
    }
    Changed();
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    RasterLine(FBitmap, FPenPos.X, FPenPos.Y, X, Y, CanvasPixel(Pen.Color));
    FPenPos = {X, Y};
    Changed();
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}
