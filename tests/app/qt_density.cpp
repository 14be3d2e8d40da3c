// SPDX-License-Identifier: MIT
// qt_density: what Qt itself makes of the scale settings in the
// environment, with its own high-DPI scaling on, as any Qt program gets
// them: the primary screen's logical pixels per inch times its device pixel
// ratio, rounded, and the size the stored layout's picture takes there
// (font MulDiv(11, ppi, 96) pixels; if its height is not 13, 409 x 297
// scaled by height / 13).
//
//   qt_density      prints "PPI WIDTHxHEIGHT"
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdio>

namespace {

int MulDiv(int Value, int Numerator, int Denominator)
{
    return static_cast<int>((2LL * Value * Numerator + Denominator) / (2LL * Denominator));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int ppi = static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(MulDiv(11, ppi, 96));
    const int height = QFontMetrics(font).height();
    std::printf("%d %dx%d\n", ppi, MulDiv(409, height, 13), MulDiv(297, height, 13));
    return 0;
}
