// SPDX-License-Identifier: MIT
// box_cover: how much of a window a box covers on the screen, and whether it
// still does after something happened, from three screenshots.
//
//   box_cover BEFORE WITH AFTER X Y W H PX PY PW PH
//
// Within the rectangle X Y W H (the window): "covered N" counts the pixels
// where WITH (the box open) differs from BEFORE (no box), so the box hides
// them; "reverted M" counts those of them that AFTER shows as BEFORE did
// again, the box no longer over them. "free X Y" is a point of the
// rectangle PX PY PW PH that the box leaves open (a 9 x 9 square the same
// in BEFORE and WITH), or "free - -": that rectangle should be the white
// picture, where the box's grey face cannot pass for the window's own.
// Exits 2 when a file cannot be read.
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

QImage Load(const char* Path)
{
    QImage image(QString::fromLocal8Bit(Path));
    if (image.isNull()) {
        std::fprintf(stderr, "box_cover: cannot read %s\n", Path);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool Same(const QImage& A, const QImage& B, int X, int Y)
{
    return (A.pixel(X, Y) & 0xffffff) == (B.pixel(X, Y) & 0xffffff);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 12) {
        std::fprintf(stderr, "usage: box_cover BEFORE WITH AFTER X Y W H PX PY PW PH\n");
        return 2;
    }
    const QImage before = Load(argv[1]);
    const QImage with = Load(argv[2]);
    const QImage after = Load(argv[3]);
    const QRect screen = before.rect().intersected(with.rect()).intersected(after.rect());
    const auto rectAt = [&](int First) {
        return QRect(std::atoi(argv[First]), std::atoi(argv[First + 1]), std::atoi(argv[First + 2]),
                     std::atoi(argv[First + 3]))
            .intersected(screen);
    };
    const QRect rect = rectAt(4);
    const QRect picture = rectAt(8);
    long covered = 0;
    long reverted = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!Same(before, with, x, y)) {
                ++covered;
                if (Same(before, after, x, y))
                    ++reverted;
            }
    int freeX = -1;
    int freeY = -1;
    for (int y = picture.top() + 10; y <= picture.bottom() - 10 && freeX < 0; y += 10)
        for (int x = picture.left() + 10; x <= picture.right() - 10 && freeX < 0; x += 10) {
            bool open = true;
            for (int dy = -4; dy <= 4 && open; ++dy)
                for (int dx = -4; dx <= 4 && open; ++dx)
                    open = Same(before, with, x + dx, y + dy);
            if (open) {
                freeX = x;
                freeY = y;
            }
        }
    if (freeX < 0)
        std::printf("covered %ld reverted %ld free - -\n", covered, reverted);
    else
        std::printf("covered %ld reverted %ld free %d %d\n", covered, reverted, freeX, freeY);
    return 0;
}
