#pragma once
// For the platform's implementation files only: our font as Qt's.
#include "platform/qt/Screen.h"

#include <QFont>

inline QFont ToQFont(const TFont& Font)
{
    QFont font(QString::fromStdString(Font.Name));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Font.Height < 0 ? -Font.Height : (Font.Height > 0 ? Font.Height : 11));
    return font;
}
