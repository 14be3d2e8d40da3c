// SPDX-License-Identifier: MIT
#include "platform/qt/ScrollBarPainter.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Plain rectangles written into an RGB32 image, in its own (device) pixels.
// Even Qt's rectangle fills cost a good part of a frame of the picture.
class TPixels {
public:
    explicit TPixels(QImage& Image)
        : FBits(reinterpret_cast<QRgb*>(Image.bits())), FStride(Image.bytesPerLine() / 4),
          FAll(QPoint(0, 0), Image.size())
    {
    }

    void Fill(const QRect& R, QRgb Colour)
    {
        const QRect r = R & FAll;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = FBits + std::ptrdiff_t{y} * FStride;
            std::fill(row + r.left(), row + r.right() + 1, Colour);
        }
    }

    // R's pixels as they are in From, an image of the same size.
    void Copy(const QRect& R, const QImage& From)
    {
        const QRect r = R & FAll;
        const auto* source = reinterpret_cast<const QRgb*>(From.constBits());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::ptrdiff_t row = std::ptrdiff_t{y} * FStride;
            std::copy(source + row + r.left(), source + row + r.right() + 1, FBits + row + r.left());
        }
    }

    // The ring of R, Width pixels thick, inside R: four rectangles.
    static std::array<QRect, 4> RingOf(const QRect& R, int Width)
    {
        return {QRect(R.left(), R.top(), R.width(), Width), QRect(R.left(), R.bottom() - Width + 1, R.width(), Width),
                QRect(R.left(), R.top(), Width, R.height()), QRect(R.right() - Width + 1, R.top(), Width, R.height())};
    }

    // The ring's pixels that lie inside Within (all of them by default).
    void Ring(const QRect& R, int Width, QRgb Colour, const QRect& Within = QRect())
    {
        for (const QRect& side : RingOf(R, Width))
            Fill(Within.isNull() ? side : side & Within, Colour);
    }

    void Button(const QRect& R, QRgb Face, QRgb Edge)
    {
        Fill(R, Face);
        Ring(R, 1, Edge);
    }

private:
    QRgb* FBits;
    std::ptrdiff_t FStride;
    QRect FAll;
};

// A part the style placed in logical pixels, as the device pixels it covers.
// Everything inside a part (edges, ring, arrow) is then measured in device
// pixels, so that a bar shows the same pixels at a device ratio of 2 as the
// bar of the same device size does at 1: a one-pixel edge stays one device
// pixel wide, and the arrow is as fine as the screen is.
QRect DeviceRect(const QRect& R, qreal Ratio)
{
    return QRectF(QPointF(R.topLeft()) * Ratio, QSizeF(R.size()) * Ratio).toAlignedRect();
}

// The look: every colour the bar shows, from the palette's roles.
struct TColours {
    QRgb Groove, GrooveDown, Face, FaceDown, Edge, Focus, Ink;
    bool operator==(const TColours&) const = default;
};

TColours ColoursOf(const QPalette& Palette, bool Enabled)
{
    const QColor button = Palette.color(QPalette::Button);
    const QColor window = Palette.color(QPalette::Window);
    return {window.darker(108).rgb(),
            window.darker(135).rgb(),
            button.rgb(),
            button.darker(115).rgb(),
            Palette.color(QPalette::Mid).rgb(),
            Palette.color(QPalette::Highlight).rgb(), // the keyboard user must see which bar the keys move
            Palette.color(Enabled ? QPalette::ButtonText : QPalette::Mid).rgb()};
}

// A solid triangle pointing left or right in R, one column at a time.
void Arrow(TPixels& Pixels, const QRect& R, bool Left, QRgb Ink)
{
    const QPoint c = R.center();
    const int h = std::max(2, std::min(R.width(), R.height()) / 4);
    const int tip = Left ? c.x() - h / 2 : c.x() + h / 2;
    const int span = 2 * (h / 2);
    for (int d = 0; d <= span; ++d) {
        const int half = span == 0 ? h : d * h / span;
        Pixels.Fill(QRect(Left ? tip + d : tip - d, c.y() - half, 1, 2 * half + 1), Ink);
    }
}

// Everything the groove and the arrow buttons depend on.
struct TBaseKey {
    QSize Size;
    qreal Ratio;
    TColours Colours;
    QRect SubLine, AddLine;
    bool SubDown, AddDown;
    bool operator==(const TBaseKey&) const = default;
};

} // namespace

struct TScrollBarPainter::TKept {
    std::optional<TBaseKey> Key;
    QImage Base;    // the bar without its thumb and focus ring
    QImage Pixels;  // the bar as last painted
    QRect Thumb;    // where Pixels has its thumb
    QRect PageDown; // where Pixels shows the trough held
    bool FocusRing = false;
};

TScrollBarPainter::TScrollBarPainter() : F(std::make_unique<TKept>()) {}
TScrollBarPainter::~TScrollBarPainter() = default;

const QImage& TScrollBarPainter::Paint(const TScrollBarState& State)
{
    const TColours colours = ColoursOf(State.Colours, State.Enabled);
    const TBaseKey key{State.Size, State.Ratio, colours, State.SubLine, State.AddLine, State.SubDown, State.AddDown};
    const auto device = [&](const QRect& R) { return DeviceRect(R, State.Ratio); };
    const bool rebuild = F->Key != key;
    if (rebuild) {
        F->Key = key;
        F->Base = QImage(State.Size * State.Ratio, QImage::Format_RGB32);
        TPixels base(F->Base);
        const QRect sub = device(State.SubLine), add = device(State.AddLine);
        base.Fill(F->Base.rect(), colours.Groove);
        base.Button(sub, State.SubDown ? colours.FaceDown : colours.Face, colours.Edge);
        Arrow(base, sub, true, colours.Ink);
        base.Button(add, State.AddDown ? colours.FaceDown : colours.Face, colours.Edge);
        Arrow(base, add, false, colours.Ink);
        F->Pixels = F->Base.copy();
        F->Pixels.setDevicePixelRatio(State.Ratio);
    }
    const QRect all = F->Base.rect();
    TPixels pixels(F->Pixels);
    const QRect oldPage = F->PageDown, oldThumb = F->Thumb;
    // A ring that stays on is kept too: it is drawn again only where a
    // thumb or a held trough was put back or is drawn over it.
    const bool keptRing = !rebuild && F->FocusRing && State.Focused;
    if (!rebuild) {
        // Only the thumb, the held trough and the focus ring of the last
        // paint lie over the kept parts; put those pixels back.
        pixels.Copy(oldPage, F->Base);
        pixels.Copy(oldThumb, F->Base);
        if (F->FocusRing && !State.Focused)
            for (const QRect& side : TPixels::RingOf(all, 2))
                pixels.Copy(side, F->Base);
    }
    F->PageDown = State.PageDown.isEmpty() ? QRect() : device(State.PageDown);
    pixels.Fill(F->PageDown, colours.GrooveDown);
    F->Thumb = device(State.Thumb);
    pixels.Button(F->Thumb, State.ThumbDown ? colours.FaceDown : colours.Face, colours.Edge);
    F->FocusRing = State.Focused;
    if (keptRing) {
        for (const QRect& touched : {oldPage, oldThumb, F->PageDown, F->Thumb})
            if (!touched.isEmpty())
                pixels.Ring(all, 2, colours.Focus, touched);
    } else if (State.Focused) {
        pixels.Ring(all, 2, colours.Focus);
    }
    return F->Pixels;
}
