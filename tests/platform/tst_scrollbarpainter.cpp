// SPDX-License-Identifier: MIT
// The scroll bar's painter on its own, with parts placed by hand: a held
// arrow or thumb shows the pressed face, a held side of the trough the
// pressed groove, what it keeps drawn between paints never shows
// through a later state, and at a device ratio above one it draws the
// pixels of the bar of the same device size at one.
#include "platform/qt/ScrollBarPainter.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QTest>

#include <cmath>
#include <tuple>
#include <vector>

class TestScrollBarPainter : public QObject {
    Q_OBJECT

private slots:
    void heldPartShowsThePressedFace_data();
    void heldPartShowsThePressedFace();
    void keptPartsMatchAFreshPainter();
    void aRatioShowsTheBarOfTheSameDeviceSize_data();
    void aRatioShowsTheBarOfTheSameDeviceSize();
};

namespace {

enum TPart { None, Sub, Add, Thumb, SubPage, AddPage };

const QSize Size(200, 16);
const QRect SubLine(0, 0, 16, 16), AddLine(184, 0, 16, 16);

QPalette Colours()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(240, 236, 232));
    p.setColor(QPalette::Button, QColor(200, 196, 192));
    p.setColor(QPalette::Mid, QColor(128, 128, 128));
    p.setColor(QPalette::Highlight, QColor(0, 0, 255));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    return p;
}

struct TShown {
    double Ratio = 1;
    TPart Held = None;
    bool Focused = false;
    bool Enabled = true;
    int ThumbLeft = 60;
    double Scale = 1; // the parts' rectangles times this (exact for the ones used)
};

QRect Scaled(const QRect& R, double Scale)
{
    return {QPoint(static_cast<int>(R.left() * Scale), static_cast<int>(R.top() * Scale)),
            QSize(static_cast<int>(R.width() * Scale), static_cast<int>(R.height() * Scale))};
}

QImage Painted(TScrollBarPainter& Painter, const TShown& Shown)
{
    const QPalette colours = Colours();
    const double k = Shown.Scale;
    const QSize size = Scaled(QRect(QPoint(0, 0), Size), k).size();
    const QRect sub = Scaled(SubLine, k), add = Scaled(AddLine, k), thumb = Scaled(QRect(Shown.ThumbLeft, 0, 30, 16), k);
    const int bottom = size.height() - 1;
    const QRect page = Shown.Held == SubPage   ? QRect(QPoint(sub.right() + 1, 0), QPoint(thumb.left() - 1, bottom))
                       : Shown.Held == AddPage ? QRect(QPoint(thumb.right() + 1, 0), QPoint(add.left() - 1, bottom))
                                               : QRect();
    return Painter
        .Paint({size, Shown.Ratio, colours, Shown.Enabled, Shown.Focused, sub, add, thumb, page, Shown.Held == Sub,
                Shown.Held == Add, Shown.Held == Thumb})
        .copy();
}

// The device pixel two logical pixels inside R's top left corner: face,
// clear of its edge and its arrow.
QRgb FaceOf(const QImage& Image, const QRect& R, double Ratio)
{
    return Image.pixel(static_cast<int>(std::floor((R.left() + 2) * Ratio)),
                       static_cast<int>(std::floor((R.top() + 2) * Ratio)));
}

} // namespace

void TestScrollBarPainter::heldPartShowsThePressedFace_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("held");
    for (double ratio : {1.0, 1.5, 2.0})
        for (auto [name, part] : {std::pair{"none", None},
                                  {"left arrow", Sub},
                                  {"right arrow", Add},
                                  {"thumb", Thumb},
                                  {"trough left of the thumb", SubPage},
                                  {"trough right of the thumb", AddPage}})
            QTest::addRow("%s at %g", name, ratio) << ratio << static_cast<int>(part);
}

// Check that exactly the held part is drawn in the button colour darkened
// by 15 % (a side of the trough: the window colour by 35 %), the others as
// released, at every ratio.
void TestScrollBarPainter::heldPartShowsThePressedFace()
{
    QFETCH(double, ratio);
    QFETCH(int, held);
    TScrollBarPainter painter;
    const QImage image = Painted(painter, {ratio, static_cast<TPart>(held)});
    QCOMPARE(image.size(), Size * ratio);
    QCOMPARE(image.devicePixelRatio(), ratio);
    const QRgb face = qRgb(200, 196, 192), down = qRgb(174, 170, 167);
    QCOMPARE(FaceOf(image, SubLine, ratio), held == Sub ? down : face);
    QCOMPARE(FaceOf(image, AddLine, ratio), held == Add ? down : face);
    QCOMPARE(FaceOf(image, QRect(60, 0, 30, 16), ratio), held == Thumb ? down : face);
    const QRgb groove = qRgb(222, 219, 215), grooveDown = qRgb(178, 175, 172);
    const auto at = [&](int X) { return image.pixel(static_cast<int>(X * ratio), static_cast<int>(8 * ratio)); };
    QCOMPARE(at(17), held == SubPage ? grooveDown : groove);
    QCOMPARE(at(59), held == SubPage ? grooveDown : groove);
    QCOMPARE(at(91), held == AddPage ? grooveDown : groove);
    QCOMPARE(at(183), held == AddPage ? grooveDown : groove);
}

// Check that one painter taken through a run of states paints each as a
// fresh painter does: the kept groove and arrows follow every change of
// what they show, and the thumb and ring of the last paint are cleared.
void TestScrollBarPainter::keptPartsMatchAFreshPainter()
{
    const std::vector<TShown> run = {
        {1, None},
        {1, Sub},                    // left arrow down and up again
        {1, None},
        {1, Add},
        {1, Add, false, true, 120},  // the thumb moves while an arrow is held
        {1, None, true},             // focus ring on
        {1, Thumb, true},
        {1, None, true, true, 120},  // the thumb moves under a ring that stays
        {1, None, true, true, 0},    // over the left arrow and the ring's corner
        {1, SubPage, true, true, 100},
        {1, None, true, true, 100},  // the trough let go under the ring
        {1, None, false, false},     // disabled: grey arrows, ring off
        {1, None, false, true, 16},  // thumb against the left arrow
        {1, SubPage, false, true, 100},
        {1, SubPage, false, true, 80}, // the trough held while the thumb steps towards the pointer
        {1, AddPage, true, true, 80},
        {1, None, true, true, 80},
        {2, None},                   // another ratio
        {2, Sub, true},
        {1.5, Add},
        {1.5, None, true, true, 150},
        {1.5, AddPage, true, true, 101},
        {1.5, None},
    };
    TScrollBarPainter kept;
    for (std::size_t i = 0; i < run.size(); ++i) {
        TScrollBarPainter fresh;
        QVERIFY2(Painted(kept, run[i]) == Painted(fresh, run[i]), qPrintable(QString("state %1 of the run").arg(i)));
    }
}

void TestScrollBarPainter::aRatioShowsTheBarOfTheSameDeviceSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    for (double ratio : {1.5, 2.0})
        for (auto [name, part, focused, enabled] : {std::tuple{"plain", None, false, true},
                                                    {"focused", None, true, true},
                                                    {"left arrow down", Sub, false, true},
                                                    {"right arrow down, focused", Add, true, true},
                                                    {"thumb down", Thumb, false, true},
                                                    {"trough left of the thumb down", SubPage, false, true},
                                                    {"trough right of the thumb down", AddPage, true, true},
                                                    {"disabled", None, false, false}})
            QTest::addRow("%s at %g", name, ratio) << ratio << static_cast<int>(part) << focused << enabled;
}

// Check that a bar at a device ratio above one has the device pixels of the
// same bar laid out in device pixels at a ratio of one: one-pixel edges, a
// two-pixel focus ring and an arrow as fine as a dense screen shows it, not
// the bar of its logical size magnified.
void TestScrollBarPainter::aRatioShowsTheBarOfTheSameDeviceSize()
{
    QFETCH(double, ratio);
    QFETCH(int, held);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    const auto part = static_cast<TPart>(held);
    TScrollBarPainter scaled, dense;
    QImage atRatio = Painted(scaled, {ratio, part, focused, enabled});
    const QImage atOne = Painted(dense, {1, part, focused, enabled, 60, ratio});
    QCOMPARE(atRatio.size(), atOne.size());
    atRatio.setDevicePixelRatio(1);
    QVERIFY(atRatio == atOne);
}

QTEST_MAIN(TestScrollBarPainter)
#include "tst_scrollbarpainter.moc"
