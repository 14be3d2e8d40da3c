// SPDX-License-Identifier: MIT
#pragma once
// For the Qt backend's own files: our font as Qt's.
#include "platform/forms/objects/Font.h"

#include <QFont>

#include <algorithm>
#include <cmath>

// Font's height is in device pixels; the QFont's, in the logical pixels of
// a window with Ratio device pixels to one.
inline QFont ToQFont(const TFont& Font, double Ratio = 1)
{
    QFont font(QString::fromStdString(Font.Name));
    font.setStyleHint(QFont::SansSerif);
    const int height = Font.Height < 0 ? -Font.Height : (Font.Height > 0 ? Font.Height : 11);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / Ratio))));
    return font;
}
