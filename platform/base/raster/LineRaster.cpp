// SPDX-License-Identifier: MIT
#include "platform/base/raster/LineRaster.h"

#include "platform/base/raster/Bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using std::int64_t;
using std::uint64_t;

// Pixel i (0 <= i < M) lies at major p0 + sM*i and minor q0 + sm*r(i), with
// r(i) = floor((2*i*m + M - t) / (2*M)) and t = 1 when the minor coordinate
// grows, so a tie goes to the smaller screen coordinate either way.
// Halved, that is r(i) = floor((i*m + h) / M) with h = floor((M - t) / 2):
// when M - t is odd the full numerator is odd and never lands on a multiple
// of 2M, so dropping its last unit changes nothing. With M < 2^32,
// i*m + h < M*M < 2^64, so unsigned 64-bit arithmetic is exact for any ends.
struct TSlope {
    uint64_t M;
    uint64_t m;
    uint64_t h;

    // Smallest i with r(i) >= k; M when no pixel of the line gets there.
    uint64_t FirstReaching(int64_t k) const
    {
        if (k <= 0)
            return 0;
        if (static_cast<uint64_t>(k) > m) // r(M) = m, and r never decreases
            return M;
        // r(i) >= k  <=>  i*m + h >= k*M; k <= m <= M keeps k*M in range.
        const uint64_t need = static_cast<uint64_t>(k) * M - h;
        return std::min(M, need / m + (need % m != 0 ? 1 : 0));
    }
};

// The i with Origin + Step*i inside 0..Extent-1, as a half-open range.
void AxisRange(int64_t Origin, int64_t Step, int64_t Extent, int64_t& Lo, int64_t& Hi)
{
    if (Step > 0) {
        Lo = -Origin;
        Hi = Extent - Origin;
    } else {
        Lo = Origin - Extent + 1;
        Hi = Origin + 1;
    }
}

} // namespace

void RasterLine(TBitmap& Bitmap, int X1, int Y1, int X2, int Y2, std::uint32_t Pixel)
{
    const int64_t width = Bitmap.Width();
    const int64_t height = Bitmap.Height();
    if (width == 0 || height == 0)
        return;

    const int64_t dx = int64_t{X2} - X1;
    const int64_t dy = int64_t{Y2} - Y1;
    const int64_t sx = dx < 0 ? -1 : 1;
    const int64_t sy = dy < 0 ? -1 : 1;
    const uint64_t ax = static_cast<uint64_t>(dx * sx);
    const uint64_t ay = static_cast<uint64_t>(dy * sy);

    // An exact diagonal has no ties, so it may take either branch.
    const bool shallow = ax >= ay;
    const int64_t major0 = shallow ? X1 : Y1;
    const int64_t minor0 = shallow ? Y1 : X1;
    const int64_t majorSign = shallow ? sx : sy;
    const int64_t minorSign = shallow ? sy : sx;
    const int64_t majorExtent = shallow ? width : height;
    const int64_t minorExtent = shallow ? height : width;

    TSlope slope;
    slope.M = shallow ? ax : ay;
    slope.m = shallow ? ay : ax;
    if (slope.M == 0) // zero length paints nothing
        return;
    const uint64_t t = minorSign > 0 ? 1 : 0;
    slope.h = (slope.M - t) / 2;

    // Visible i along the major axis, directly.
    int64_t lo = 0;
    int64_t hi = 0;
    AxisRange(major0, majorSign, majorExtent, lo, hi);

    // Along the minor axis r(i) must stay within [kLo, kHi]; r never
    // decreases, so that is again one range of i.
    int64_t kLo = 0;
    int64_t kHiEnd = 0;
    AxisRange(minor0, minorSign, minorExtent, kLo, kHiEnd);

    const int64_t total = static_cast<int64_t>(slope.M);
    const int64_t first = std::max({int64_t{0}, lo, static_cast<int64_t>(slope.FirstReaching(kLo))});
    const int64_t last = std::min({total, hi, static_cast<int64_t>(slope.FirstReaching(kHiEnd))});
    if (first >= last)
        return;

    // Exact Bresenham state at the first visible pixel, as if walked from
    // i = 0. A line that starts on the picture needs no division: h < M.
    const uint64_t numerator = static_cast<uint64_t>(first) * slope.m + slope.h;
    const int64_t r = first == 0 ? 0 : static_cast<int64_t>(numerator / slope.M);
    uint64_t error = first == 0 ? numerator : numerator % slope.M;

    const int64_t major = major0 + majorSign * first;
    const int64_t minor = minor0 + minorSign * r;
    const int64_t x = shallow ? major : minor;
    const int64_t y = shallow ? minor : major;

    // Offsets, not pointers: the step after the last pixel may leave the buffer.
    const std::ptrdiff_t majorStep = static_cast<std::ptrdiff_t>(shallow ? majorSign : majorSign * width);
    const std::ptrdiff_t minorStep = static_cast<std::ptrdiff_t>(shallow ? minorSign * width : minorSign);
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y * width + x);
    std::uint32_t* const bits = Bitmap.ScanLine(0);
    const uint64_t M = slope.M;
    const uint64_t m = slope.m;

    for (int64_t n = last - first; n > 0; --n) {
        bits[at] = Pixel;
        at += majorStep;
        error += m;
        if (error >= M) {
            error -= M;
            at += minorStep;
        }
    }
}
