// SPDX-License-Identifier: MIT
#pragma once
// A plain 32-bit pixel buffer, rows top to bottom, each pixel 0xFFRRGGBB
// (the layout QImage::Format_RGB32 reads without copying).
#include <cstdint>
#include <vector>

class TBitmap {
public:
    TBitmap(int Width, int Height); // every pixel white
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    std::uint32_t Pixel(int X, int Y) const { return FPixels[Index(X, Y)]; }
    void SetPixel(int X, int Y, std::uint32_t Value) { FPixels[Index(X, Y)] = Value; }
    std::uint32_t* ScanLine(int Y) { return FPixels.data() + Index(0, Y); }
    const std::uint32_t* ScanLine(int Y) const { return FPixels.data() + Index(0, Y); }
    const std::uint32_t* Bits() const { return FPixels.data(); }

    void Fill(std::uint32_t Value);
    bool operator==(const TBitmap& Other) const = default;

private:
    std::size_t Index(int X, int Y) const
    {
        return static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(X);
    }
    int FWidth;
    int FHeight;
    std::vector<std::uint32_t> FPixels;
};
