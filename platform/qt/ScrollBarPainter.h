// SPDX-License-Identifier: MIT
#pragma once
// How a scroll bar looks: a flat groove, two arrow buttons and a thumb,
// plain rectangles where the style places the parts, and a focus ring.
// Changing the bar's look means changing this file's implementation only.
#include <memory>

class QImage;
class QPalette;
class QRect;
class QSize;

// What the bar shows now; parts in logical pixels, as the style gives them.
// The painter measures what it draws inside them (edges, arrows, the focus
// ring) in device pixels.
struct TScrollBarState {
    const QSize& Size;
    double Ratio; // device pixels per logical pixel
    const QPalette& Colours; // in the group of the window's state
    bool Enabled;
    bool Focused;
    const QRect& SubLine;
    const QRect& AddLine;
    const QRect& Thumb;
    const QRect& PageDown; // the held part of the trough, or empty
    bool SubDown, AddDown, ThumbDown;
};

// Paints a bar's pixels, keeping the groove, the arrows and the focus ring
// drawn between paints: a change of position moves only the thumb, so only
// the thumb, a held part of the trough and the ring where they cross it are
// drawn again unless what the kept parts show changes.
class TScrollBarPainter {
public:
    TScrollBarPainter();
    ~TScrollBarPainter();
    TScrollBarPainter(const TScrollBarPainter&) = delete;
    TScrollBarPainter& operator=(const TScrollBarPainter&) = delete;

    // The bar in State, at State.Ratio; valid until the next Paint.
    const QImage& Paint(const TScrollBarState& State);

private:
    struct TKept;
    std::unique_ptr<TKept> F;
};
