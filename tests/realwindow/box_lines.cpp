// SPDX-License-Identifier: MIT
// box_lines: what a grab of a message box shows, for the real-window tests.
//
//   box_lines PICTURE
//
// Prints "bands N green M": N is the number of bands of rows holding dark
// (text) pixels, top to bottom, so a box with a one-line text and an OK
// button has 2; M is the number of pixels whose green stands clearly above
// their red and blue, which only the theme's olive-green check mark on an OK
// button brings (the Fusion look is grey, its highlights blue). Exits 2 when the
// picture cannot be read.
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: box_lines PICTURE\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "box_lines: cannot read %s\n", argv[1]);
        return 2;
    }
    int bands = 0;
    int green = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            dark = dark || qMax(c.red(), qMax(c.green(), c.blue())) < 100;
            if (c.green() > c.red() + 8 && c.green() > c.blue() + 15)
                ++green;
        }
        if (dark && !inBand)
            ++bands;
        inBand = dark;
    }
    std::printf("bands %d green %d\n", bands, green);
    return 0;
}
