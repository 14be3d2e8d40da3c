// SPDX-License-Identifier: MIT
#pragma once
// The one-pixel line written straight from its rule, independent of the
// platform's drawing: the reference its tests, and the tests of pictures
// made of lines, compare against.
#include <cstdint>
#include <utility>
#include <vector>

// The pixels of the unclipped line from (X1, Y1) to (X2, Y2) that fall on a
// Width x Height bitmap, straight from the rule: pixel i, 0 <= i < M, sits at
// major start + sM*i and minor start + sm*floor((2*i*m + M - t) / (2*M)),
// t = 1 when the minor coordinate grows. Each pixel has its own major
// coordinate, so visiting just the bitmap's major coordinates finds them all,
// each once.
//
// For int ends M < 2^32 and i, m < M, so i*m fits in 64 unsigned bits but
// 2*i*m does not. With i*m = q*M + r the floor is q, plus 1 when
// 2*r + M - t >= 2*M; no step needs more than 64 bits, on any target.
inline std::vector<std::pair<int, int>> ReferencePixels(int X1, int Y1, int X2, int Y2, int Width, int Height)
{
    const std::int64_t dx = std::int64_t{X2} - X1;
    const std::int64_t dy = std::int64_t{Y2} - Y1;
    const std::uint64_t adx = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const std::uint64_t ady = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    const bool xMajor = adx >= ady;
    const std::uint64_t M = xMajor ? adx : ady;
    const std::uint64_t m = xMajor ? ady : adx;
    const std::int64_t sM = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sm = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::uint64_t t = sm > 0 ? 1 : 0;
    const std::int64_t majorStart = xMajor ? X1 : Y1;
    const std::int64_t minorStart = xMajor ? Y1 : X1;
    const int majorExtent = xMajor ? Width : Height;
    const int minorExtent = xMajor ? Height : Width;

    std::vector<std::pair<int, int>> pixels;
    for (int p = 0; p < majorExtent; ++p) {
        const std::int64_t i = (p - majorStart) * sM;
        if (i < 0 || static_cast<std::uint64_t>(i) >= M) // also empties a zero-length line
            continue;
        const std::uint64_t product = static_cast<std::uint64_t>(i) * m;
        const std::uint64_t steps = product / M + (2 * (product % M) + M - t >= 2 * M ? 1 : 0);
        const std::int64_t q = minorStart + sm * static_cast<std::int64_t>(steps);
        if (q < 0 || q >= minorExtent)
            continue;
        const int minor = static_cast<int>(q);
        pixels.push_back(xMajor ? std::pair{p, minor} : std::pair{minor, p});
    }
    return pixels;
}
