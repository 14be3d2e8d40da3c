// SPDX-License-Identifier: MIT
// find_picture: where a picture appears, pixel for pixel, in a screenshot.
// The compositor places a new window where it likes, so the Wayland test
// looks for the cube's picture instead of cropping a known rectangle.
//
//   find_picture SCREEN PICTURE
//
// Prints "X Y" of the first exact match (alpha ignored) and exits 0; exits
// 1 when the picture is nowhere, 2 when a file cannot be read.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr QRgb ColourMask = 0x00ffffff;

QImage Load(const char* Path)
{
    QImage image(QString::fromLocal8Bit(Path));
    if (image.isNull()) {
        std::fprintf(stderr, "find_picture: cannot read %s\n", Path);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool MatchesAt(const QImage& Screen, const QImage& Picture, int X, int Y)
{
    for (int row = 0; row < Picture.height(); ++row) {
        const auto* screen = reinterpret_cast<const QRgb*>(Screen.constScanLine(Y + row)) + X;
        const auto* picture = reinterpret_cast<const QRgb*>(Picture.constScanLine(row));
        for (int column = 0; column < Picture.width(); ++column)
            if ((screen[column] ^ picture[column]) & ColourMask)
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_picture SCREEN PICTURE\n");
        return 2;
    }
    const QImage screen = Load(argv[1]);
    const QImage picture = Load(argv[2]);
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x)
            if (MatchesAt(screen, picture, x, y)) {
                std::printf("%d %d\n", x, y);
                return 0;
            }
    return 1;
}
