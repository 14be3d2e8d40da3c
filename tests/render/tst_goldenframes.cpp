// SPDX-License-Identifier: MIT
// Every golden frame, drawn again by this build's plain drawing core and
// hashed: the file was made on x86 with the x87 arithmetic, so a build whose
// arithmetic, tables, rotation, projection or lines differ anywhere fails
// here, even when it agrees with itself.
#include "geometry/TrigTables.h"
#include "render/Cube.h"
#include "tests/render/golden/Golden.h"
#include "tests/support/BitmapViewport.h"

#include <QTest>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The states of the file; a malformed or cut file fails the test.
std::vector<TGoldenState> ReadGolden(const char* Path, QByteArray& Error)
{
    std::ifstream in(Path);
    if (!in) {
        Error = QByteArray("cannot open ") + Path;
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
            Error = "line " + QByteArray::number(number) + ": after the end line";
            return {};
        }
        if (s.Group == "end") {
            std::size_t count = 0;
            if (!(fields >> count) || count != states.size()) {
                Error = "line " + QByteArray::number(number) + ": the end line gives " + QByteArray::number(count) +
                        " states, the file holds " + QByteArray::number(states.size());
                return {};
            }
            ended = true;
            continue;
        }
        fields >> s.Size >> s.Distance >> s.X >> s.Y >> s.Z >> std::hex >> s.Hash[0] >> s.Hash[1];
        std::string rest;
        if (!fields || (fields >> rest)) {
            Error = "line " + QByteArray::number(number) + ": not a state: " + QByteArray::fromStdString(line);
            return {};
        }
        states.push_back(s);
    }
    if (!ended)
        Error = "no end line: the file is cut short";
    return states;
}

} // namespace

class TestGoldenFrames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStateDrawsItsGoldenPictures();
    void thePictureChangesWithEveryPartOfTheState();
};

void TestGoldenFrames::initTestCase()
{
    BuildTrigTables();
}

void TestGoldenFrames::everyStateDrawsItsGoldenPictures()
{
    // Check that each state of the golden file gives pictures with the recorded hashes at both sizes.
    QByteArray error;
    const std::vector<TGoldenState> states = ReadGolden(KUBIK_GOLDEN_FRAMES, error);
    QVERIFY2(error.isEmpty(), error.constData());
    std::map<std::string, int> checked;
    for (const TGoldenState& s : states)
        ++checked[s.Group];
    // Each kind of state is there: a file that lost one would pass without it.
    for (const char* group : {"axis", "tables", "grouping", "random"})
        QVERIFY2(checked[group] > 0, group);

    std::map<std::string, int> wrong;
    QByteArray firstWrong;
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
            if (shown++ < 10)
                firstWrong += QString::asprintf("\n  %s size %d distance %d angles %d %d %d at %dx%d: %016llx, want %016llx",
                                                s.Group.c_str(), s.Size, s.Distance, s.X, s.Y, s.Z,
                                                GoldenSizes[k].Width, GoldenSizes[k].Height,
                                                static_cast<unsigned long long>(got),
                                                static_cast<unsigned long long>(s.Hash[k]))
                                  .toUtf8();
        }
    }
    QByteArray summary;
    for (const auto& [group, count] : wrong)
        summary += QByteArray::number(count) + " of " + QByteArray::number(2 * checked[group]) + " " +
                   QByteArray::fromStdString(group) + " pictures differ; ";
    QVERIFY2(wrong.empty(), (summary + firstWrong).constData());
}

void TestGoldenFrames::thePictureChangesWithEveryPartOfTheState()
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
            QVERIFY2(hashes[a] != hashes[b], qPrintable(QString("pictures %1 and %2 hash alike").arg(a).arg(b)));
    // FNV-1a as documented: one word, width 1 and height 1, no other pixel.
    QCOMPARE(TFrameHash::Of(TBitmap(1, 1)), 0xAF63BDFF8601B62Cull);
}

QTEST_APPLESS_MAIN(TestGoldenFrames)
#include "tst_goldenframes.moc"
