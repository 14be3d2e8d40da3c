// SPDX-License-Identifier: MIT
// kubik_snapshot: the picture the window should show for a given state,
// reached the way the user reaches it (each bar set runs its own handler),
// written as an image file for the real-window tests to compare against.
//
//   kubik_snapshot [--size N] [--distance N] [--x N] [--y N] [--z N] OUT
//
// OUT's suffix picks the format (.ppm, .png). Bars not named keep their
// start values. Run it on the offscreen platform.
#include "tests/support/KubikTest.h"

#include "platform/base/raster/Bitmap.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

[[noreturn]] void Usage(const char* Why)
{
    std::fprintf(stderr,
                 "kubik_snapshot: %s\n"
                 "usage: kubik_snapshot [--size N] [--distance N] [--x N] [--y N] [--z N] OUT.ppm|OUT.png\n",
                 Why);
    std::exit(2);
}

int ParseInt(const char* Text)
{
    char* end = nullptr;
    const long value = std::strtol(Text, &end, 10);
    if (end == Text || *end != '\0' || value < -1000000 || value > 1000000)
        Usage("not a whole number");
    return static_cast<int>(value);
}

// A value the bar would clamp would silently snapshot another state.
void Apply(TScrollBar* Bar, const char* Name, std::optional<int> Value)
{
    if (!Value)
        return;
    Bar->SetPosition(*Value);
    if (Bar->Position() != *Value) {
        std::fprintf(stderr, "kubik_snapshot: %s %d is outside %d..%d\n", Name, *Value, Bar->Min(), Bar->Max());
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<int> size, distance, x, y, z;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::optional<int>* slot = nullptr;
        if (!std::strcmp(arg, "--size"))
            slot = &size;
        else if (!std::strcmp(arg, "--distance"))
            slot = &distance;
        else if (!std::strcmp(arg, "--x"))
            slot = &x;
        else if (!std::strcmp(arg, "--y"))
            slot = &y;
        else if (!std::strcmp(arg, "--z"))
            slot = &z;
        if (slot) {
            if (++i == argc)
                Usage("an option lacks its value");
            *slot = ParseInt(argv[i]);
        } else if (arg[0] == '-' || out) {
            Usage("unknown argument");
        } else {
            out = arg;
        }
    }
    if (!out)
        Usage("no output file");

    StartKubik();
    // Size first: its handler moves the distance range, which may move the
    // distance; the distance asked for must land in the range of the new size.
    Apply(Form1->ScrollBar5, "size", size);
    Apply(Form1->ScrollBar4, "distance", distance);
    Apply(Form1->ScrollBar1, "x", x);
    Apply(Form1->ScrollBar2, "y", y);
    Apply(Form1->ScrollBar3, "z", z);

    const TBitmap& picture = Picture();
    const QImage view(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                      picture.Width() * 4, QImage::Format_RGB32);
    if (!view.save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "kubik_snapshot: cannot write %s\n", out);
        return 1;
    }
    StopKubik();
    return 0;
}
