// SPDX-License-Identifier: MIT
#include "platform/qt/PaintCopy.h"

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <cmath>
#include <cstring>

bool WholeRatio(double Ratio)
{
    return Ratio >= 1 && Ratio == std::floor(Ratio);
}

bool CopyIntoPaintTarget(QPaintDevice* Target, const QPoint& Offset, const QRegion& Region, const QImage& Source,
                         double Ratio, const QPoint& Origin)
{
    // While Qt paints a widget, its painters are sent to the window's image
    // (or to the image a render draws into), the widget's top left at minus
    // Offset, in logical pixels.
    auto* target = dynamic_cast<QImage*>(Target);
    if (target == nullptr || target->paintingActive() || Source.format() != QImage::Format_RGB32)
        return false;
    // Format_RGB32's pixels are opaque by contract, so they are the 32-bit
    // formats' pixels as they are, as Qt's own copy takes them.
    const QImage::Format format = target->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_ARGB32)
        return false;
    const qreal ratio = target->devicePixelRatio();
    if (ratio != Ratio || !WholeRatio(ratio))
        return false;
    const int r = static_cast<int>(ratio);
    const QPoint at = -Offset * r;                  // the widget's top left in the target
    const QRect source(at + Origin, Source.size()); // where Source lands there
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const uchar* from = Source.constBits();
    const qsizetype fromStride = Source.bytesPerLine();
    const QRect all = target->rect();
    for (const QRect& part : Region) {
        const QRect to = QRect(at + part.topLeft() * r, part.size() * r) & source & all;
        const auto bytes = static_cast<std::size_t>(to.width()) * 4;
        for (int y = to.top(); y <= to.bottom(); ++y)
            std::memcpy(bits + y * stride + to.left() * 4,
                        from + (y - source.top()) * fromStride + (to.left() - source.left()) * 4, bytes);
    }
    return true;
}
