// SPDX-License-Identifier: MIT
// kubik_frame: the pictures the window's image should hold, drawn by the
// cube's own drawing on a bitmap of the image's size, as PPM files for the
// real-window tests under wine to compare the screen with.
//
//   kubik_frame WIDTH HEIGHT STATE OUT.ppm [STATE OUT.ppm]...
//
// STATE is tokens joined by "_": sN size, dN distance, xN yN zN angles;
// "start" alone, or what a state leaves out, is the start (s10 d200, 0°).
#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "geometry/Viewport.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/base/numbers/FpuPrecision.h"
#include "render/Cube.h"
#include "tests/support/BitmapViewport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void Usage(const std::string& Why)
{
    std::fprintf(stderr, "kubik_frame: %s\nusage: kubik_frame WIDTH HEIGHT STATE OUT.ppm [STATE OUT.ppm]...\n",
                 Why.c_str());
    std::exit(2);
}

int Number(const std::string& Text)
{
    char* end = nullptr;
    const long value = std::strtol(Text.c_str(), &end, 10);
    if (Text.empty() || *end != '\0' || value < 0 || value > 100000)
        Usage("'" + Text + "' is not a whole number from 0 to 100000");
    return static_cast<int>(value);
}

void SetState(const std::string& State)
{
    CubeSize = 10;
    Distance = 200;
    AngleX = AngleY = AngleZ = 0;
    if (State == "start")
        return;
    std::istringstream tokens(State);
    std::string token;
    while (std::getline(tokens, token, '_')) {
        if (token.size() < 2)
            Usage("bad state token '" + token + "' in " + State);
        const int value = Number(token.substr(1));
        switch (token[0]) {
        case 's': CubeSize = value; break;
        case 'd': Distance = value; break;
        case 'x': AngleX = value; break;
        case 'y': AngleY = value; break;
        case 'z': AngleZ = value; break;
        default: Usage("bad state token '" + token + "' in " + State);
        }
    }
}

bool WritePpm(const TBitmap& Bitmap, const std::string& Path)
{
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", Bitmap.Width(), Bitmap.Height());
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const std::uint32_t p = Bitmap.Pixel(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, file);
        }
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || (argc - 3) % 2 != 0)
        Usage("wrong number of arguments");
    UseExtendedPrecisionOnThisThread();
    BuildTrigTables();
    const int width = Number(argv[1]), height = Number(argv[2]);
    for (int i = 3; i < argc; i += 2) {
        // A fresh bitmap each time, as the window's first frame has; later
        // frames clear the whole picture first, so the same pixels follow.
        auto viewport = std::make_unique<TBitmapViewport>(width, height);
        Viewport = viewport.get();
        SetState(argv[i]);
        DrawCube(CubeSize);
        if (!WritePpm(viewport->Bitmap(), argv[i + 1])) {
            std::fprintf(stderr, "kubik_frame: cannot write %s\n", argv[i + 1]);
            return 1;
        }
        Viewport = nullptr;
    }
    return 0;
}
