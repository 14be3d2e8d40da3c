// SPDX-License-Identifier: MIT
#include "platform/qt/WindowIcon.h"

#include "platform/qt/HelperThread.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <thread>
#include <utility>
#include <vector>

namespace {

// Touched by the decoder until it is joined, and by the GUI thread after.
std::vector<QImage> Bitmaps;

// A program may end by exit() before any window is shown: the decoder is
// waited for then too, never left running.
std::jthread Decoder;

} // namespace

void StartDecodingWindowIcon()
{
    if (Decoder.joinable())
        return;
    Decoder = StartHelperThread("kubik-icon", [] {
        // Picked by their suffix here: a name filter is a regular
        // expression, whose library (half a megabyte of it) would be paged
        // in for that one match.
        for (QDirIterator bitmaps(QStringLiteral(":/kubik/icon"), QDir::Files, QDirIterator::Subdirectories);
             bitmaps.hasNext();) {
            const QString path = bitmaps.next();
            if (!path.endsWith(QLatin1String(".png")))
                continue;
            // Read as the PNGs they are: a reader left to find the format
            // itself loads every image format plugin there is (and their
            // libraries, kept for the program's life) to ask each first.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            // A pixmap holds its image premultiplied: converted here, the GUI
            // thread only wraps it.
            if (QImage image = reader.read(); !image.isNull())
                Bitmaps.push_back(std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    });
}

void FinishDecodingWindowIcon()
{
    if (Decoder.joinable())
        Decoder.join();
}

void InstallWindowIcon()
{
    FinishDecodingWindowIcon();
    if (Bitmaps.empty())
        return;
    // Pixmaps only on the GUI thread.
    QIcon icon;
    for (QImage& image : Bitmaps)
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    Bitmaps.clear();
    QGuiApplication::setWindowIcon(icon);
}

void StopDecodingWindowIcon()
{
    FinishDecodingWindowIcon();
    Bitmaps.clear();
}
