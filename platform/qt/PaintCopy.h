// SPDX-License-Identifier: MIT
#pragma once
// For the Qt peers' own paints: a picture copied straight into what a
// widget paints into, without a painter.

class QImage;
class QPaintDevice;
class QPoint;
class QRegion;

// Whether a device ratio puts each logical pixel on whole device pixels,
// which a straight copy needs.
bool WholeRatio(double Ratio);

// Inside a widget's paintEvent, Target and Offset being what its
// redirected() gives there (what Qt sends its painters to, and where the
// widget stands in it): copies Source (Format_RGB32, opaque, made for a
// device ratio of Ratio) where Region (the event's, in the widget's pixels)
// needs it, Source's top left on the widget's device pixel Origin, and
// returns true. A widget's paint into its window's image is then a few row
// copies, where a painter's set-up alone costs as much as copying a few
// thousand pixels. Returns false, and copies nothing, where the copy would
// not be the pixels a painter's drawImage gives: a target other than an
// image of 32-bit pixels (a pixmap, a printer), a painter already at work
// on it (a render through a painter, whose transform is its own), or a
// ratio that is not whole or not the target's.
bool CopyIntoPaintTarget(QPaintDevice* Target, const QPoint& Offset, const QRegion& Region, const QImage& Source,
                         double Ratio, const QPoint& Origin);
