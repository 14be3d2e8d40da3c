// SPDX-License-Identifier: MIT
// Every golden frame, drawn again by this build's plain drawing core and
// hashed: the file was made on x86 with the x87 arithmetic, so a build whose
// arithmetic, tables, rotation, projection or lines differ anywhere fails
// here, even when it agrees with itself.
#include "geometry/TrigTables.h"
#include "render/Cube.h"
#include "tests/render/golden/Golden.h"
#include "tests/support/BitmapViewport.h"

#include <doctest/doctest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parts of a message, written one after the other.
template <class... TPart> std::string Cat(const TPart&... Parts)
{
    std::ostringstream out;
    (out << ... << Parts);
    return out.str();
}

// The states of the file; a malformed or cut file fails the test.
std::vector<TGoldenState> ReadGolden(const char* Path, std::string& Error)
{
    std::ifstream in(Path);
    if (!in) {
        Error = std::string("cannot open ") + Path;
        return {};
    }
    std::vector<TGoldenState> states;
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TGoldenState s;
        fields >> s.Group;
        if (ended) {
            Error = Cat("line ", number, ": after the end line");
            return {};
        }
        if (s.Group == "end") {
            std::size_t count = 0;
            if (!(fields >> count) || count != states.size()) {
                Error = Cat("line ", number, ": the end line gives ", count, " states, the file holds ", states.size());
                return {};
            }
            ended = true;
            continue;
        }
        fields >> s.Size >> s.Distance >> s.X >> s.Y >> s.Z >> std::hex >> s.Hash[0] >> s.Hash[1];
        std::string rest;
        if (!fields || (fields >> rest)) {
            Error = Cat("line ", number, ": not a state: ", line);
            return {};
        }
        states.push_back(s);
    }
    if (!ended)
        Error = "no end line: the file is cut short";
    return states;
}

} // namespace

TEST_CASE("everyStateDrawsItsGoldenPictures")
{
    // Check that each state of the golden file gives pictures with the recorded hashes at both sizes.
    BuildTrigTables();
    std::string error;
    const std::vector<TGoldenState> states = ReadGolden(KUBIK_GOLDEN_FRAMES, error);
    REQUIRE_MESSAGE(error.empty(), error);
    std::map<std::string, int> checked;
    for (const TGoldenState& s : states)
        ++checked[s.Group];
    // Each kind of state is there: a file that lost one would pass without it.
    for (const char* group : {"axis", "tables", "grouping", "random"})
        CHECK_MESSAGE(checked[group] > 0, std::string(group));

    std::map<std::string, int> wrong;
    std::string firstWrong;
    int shown = 0;
    // One size after the other: one picture stays in the cache.
    for (int k = 0; k < 2; ++k) {
        TBitmapViewport picture(GoldenSizes[k].Width, GoldenSizes[k].Height);
        TUseViewport use(picture);
        for (const TGoldenState& s : states) {
            ApplyState(s);
            DrawCube(CubeSize);
            const std::uint64_t got = TFrameHash::Of(picture.Bitmap());
            if (got == s.Hash[k])
                continue;
            ++wrong[s.Group];
            if (shown++ < 10) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "\n  %s size %d distance %d angles %d %d %d at %dx%d: %016llx, want %016llx",
                              s.Group.c_str(), s.Size, s.Distance, s.X, s.Y, s.Z, GoldenSizes[k].Width,
                              GoldenSizes[k].Height, static_cast<unsigned long long>(got),
                              static_cast<unsigned long long>(s.Hash[k]));
                firstWrong += text;
            }
        }
    }
    std::string summary;
    for (const auto& [group, count] : wrong)
        summary += Cat(count, " of ", 2 * checked[group], " ", group, " pictures differ; ");
    CHECK_MESSAGE(wrong.empty(), summary << firstWrong);
}

TEST_CASE("thePictureChangesWithEveryPartOfTheState")
{
    // Check that the hash tells apart pictures that differ in one pixel's place or colour, so equal hashes mean equal pictures.
    TBitmap blank(409, 297);
    const std::uint64_t white = TFrameHash::Of(blank);
    TBitmap one = blank;
    one.SetPixel(408, 296, 0xFF000000u);
    TBitmap moved = blank;
    moved.SetPixel(407, 296, 0xFF000000u);
    TBitmap grey = blank;
    grey.SetPixel(408, 296, 0xFF000001u);
    const std::uint64_t hashes[] = {white, TFrameHash::Of(one), TFrameHash::Of(moved), TFrameHash::Of(grey),
                                    TFrameHash::Of(TBitmap(297, 409)), TFrameHash::Of(TBitmap(408, 297))};
    for (std::size_t a = 0; a < std::size(hashes); ++a)
        for (std::size_t b = a + 1; b < std::size(hashes); ++b)
            CHECK_MESSAGE(hashes[a] != hashes[b], "pictures " << a << " and " << b << " hash alike");
    // FNV-1a as documented: one word, width 1 and height 1, no other pixel.
    CHECK(TFrameHash::Of(TBitmap(1, 1)) == 0xAF63BDFF8601B62Cull);
}
