// SPDX-License-Identifier: MIT
#pragma once
// The golden frames: states of the view, each with the hash of the picture
// DrawCube gives at the stored window's size and at its 144-dpi size, as
// made on x86 by golden_frames and checked by tst_goldenframes.
//
// The file, one state a line after '#' comments:
//   GROUP SIZE DISTANCE ANGLEX ANGLEY ANGLEZ HASH_409x297 HASH_629x457
// (hashes as 16 hex digits), and last "end COUNT" with the number of states,
// so a cut file cannot pass.
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"

#include <bit>
#include <cstdint>
#include <string>

struct TPictureSize {
    int Width;
    int Height;
};

// 409 x 297 as stored; MulDiv(409, 20, 13) x MulDiv(297, 20, 13) when the
// layout scales from 13- to 20-pixel text at 144 dpi.
constexpr TPictureSize GoldenSizes[2] = {{409, 297}, {629, 457}};

struct TGoldenState {
    std::string Group;
    Integer Size = 0, Distance = 0, X = 0, Y = 0, Z = 0;
    std::uint64_t Hash[2] = {};
};

inline void ApplyState(const TGoldenState& S)
{
    CubeSize = S.Size;
    Distance = S.Distance;
    AngleX = S.X;
    AngleY = S.Y;
    AngleZ = S.Z;
}

// FNV-1a (64-bit offset 14695981039346656037 and prime 1099511628211)
// taken over 64-bit words instead of bytes (h ^= word, h *= prime): first
// the width times 2^32 plus the height, then, for every pixel that is not
// white, in row order, its index (y·width + x) times 2^32 plus its
// 0xAARRGGBB value. A frame is mostly white, so this fixes every pixel
// while reading the picture once, quickly.
class TFrameHash {
public:
    static std::uint64_t Of(const TBitmap& Picture)
    {
        TFrameHash h;
        h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(Picture.Width())) << 32 |
              static_cast<std::uint32_t>(Picture.Height()));
        const std::uint32_t* p = Picture.Bits();
        const std::size_t n = static_cast<std::size_t>(Picture.Width()) * static_cast<std::size_t>(Picture.Height());
        std::size_t i = 0;
        for (; i + Block <= n; i += Block) {
            // White is all ones: a block of white pixels ANDs to white. No
            // branch inside, so the compiler can use vector registers.
            std::uint32_t all = White;
            for (std::size_t k = 0; k < Block; ++k)
                all &= p[i + k];
            if (all == White)
                continue;
            // Ink is sparse: mark it without branches, then visit the marks.
            std::uint32_t ink = 0;
            for (std::size_t k = 0; k < Block; ++k)
                ink |= static_cast<std::uint32_t>(p[i + k] != White) << k;
            for (; ink; ink &= ink - 1) {
                const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(ink));
                h.Pixel(k, p[k]);
            }
        }
        for (; i < n; ++i)
            h.Pixel(i, p[i]);
        return h.FValue;
    }

private:
    static constexpr std::uint32_t White = 0xFFFFFFFFu;
    static constexpr std::size_t Block = 16;
    void Pixel(std::size_t Index, std::uint32_t Value)
    {
        if (Value != White)
            Add(static_cast<std::uint64_t>(Index) << 32 | Value);
    }
    void Add(std::uint64_t Word)
    {
        FValue ^= Word;
        FValue *= 1099511628211ull;
    }
    std::uint64_t FValue = 14695981039346656037ull;
};
