// SPDX-License-Identifier: MIT
// font_text_height: the text height (QFontMetrics::height) of the stored
// layout's font, "MS Sans Serif" as this system resolves it, at each pixel
// size given, one a line. The scaling tests scale the stored layout by it,
// since one font file measures differently under different font engines
// (DejaVu Sans at 21 pixels: 25 under FreeType 2.12 and 2.13, 24 under
// 2.14). Run it on the offscreen platform.
//
//   font_text_height PIXELS...
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: font_text_height PIXELS...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long pixels = std::strtol(argv[i], &end, 10);
        if (*end || pixels < 1 || pixels > 1000) {
            std::fprintf(stderr, "font_text_height: not a pixel size: %s\n", argv[i]);
            return 2;
        }
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(static_cast<int>(pixels));
        std::printf("%d\n", QFontMetrics(font).height());
    }
    return 0;
}
