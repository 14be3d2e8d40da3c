// SPDX-License-Identifier: MIT
// The program under QT_SCALE_FACTOR=1.5 on a 96-ppi screen, as desktops set
// it for Qt programs: Kubik takes the factor over before Qt starts, so Qt
// does not magnify the window; the layout is made for 144 ppi in device
// pixels, and Qt's own parts (the style's measures, the application's
// font) are as large as Qt's scaling would have made them.
#include "platform/forms/application/Application.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <memory>

class TestScaleFactor : public QObject {
    Q_OBJECT

private slots:
    void init() { ShowKubik(); }
    void cleanup() { StopKubik(); }
    void qtDoesNotScaleTheWindow();
    void layoutIsMadeForTheFactor();
    void qtsOwnPartsFollowTheFactor();
};

// Check that Qt was left nothing to scale by: no factor in its
// environment, one logical pixel to one device pixel.
void TestScaleFactor::qtDoesNotScaleTheWindow()
{
    QVERIFY(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"));
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    QCOMPARE(QtWindow(*Form1)->devicePixelRatioF(), 1.0);
}

// Check that the layout is the stored one at 144 ppi (font 17 pixels, 20
// high, every value MulDiv(v, 20, 13)), and the widgets stand exactly there.
void TestScaleFactor::layoutIsMadeForTheFactor()
{
    QCOMPARE(Form1->PixelsPerInch(), 144);
    QCOMPARE(Form1->Font().Height, -17);
    QCOMPARE(QtWidget(*Form1->Image1)->geometry(), QRect(135, 209, 629, 457));
    QCOMPARE(QtWidget(*Form1->ScrollBar1)->geometry(), QRect(234, 25, 518, 26));
    QCOMPARE(QtWindow(*Form1)->size(), QSize(802, 677));
    QCOMPARE(Picture().Width(), 629);
    QCOMPARE(Picture().Height(), 457);
}

// Check that the style's measures and the application's font are 1.5 times
// what Qt gives at 96 ppi unscaled.
void TestScaleFactor::qtsOwnPartsFollowTheFactor()
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto metric : {QStyle::PM_ScrollBarExtent, QStyle::PM_ScrollBarSliderMin, QStyle::PM_MessageBoxIconSize,
                              QStyle::PM_ButtonMargin}) {
        const int base = plain->pixelMetric(metric);
        QCOMPARE(QApplication::style()->pixelMetric(metric), qRound(base * 1.5));
    }
    QCOMPARE(QApplication::font().pointSizeF(), 9 * 1.5); // Qt's 9-point default on X11 and offscreen
}

int main(int argc, char** argv)
{
    StartKubik(); // the application object, before any Qt application exists
    TestScaleFactor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scalefactor.moc"
