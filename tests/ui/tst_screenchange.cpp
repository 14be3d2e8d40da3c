// SPDX-License-Identifier: MIT
// The window on its way between screens of different densities: it lays
// itself out again for each, from the stored layout, and draws the view it
// had at its new size. Run once as the program runs (Qt's scaling off, one
// layout pixel to one device pixel), and once with Qt's own scaling on,
// where the screens of 144 and 192 ppi have device pixel ratios 1.5 and 2
// (as a Wayland output's scale gives): the picture still lands one bitmap
// pixel to one device pixel.
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>

class TestScreenChange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheWindowToEachScreen_data();
    void followsTheWindowToEachScreen();
    void comesBackToTheStoredLayout();
    void doubledScreenShowsTheBitmapUnscaled();
};

namespace {

void MoveTo(const QString& Name)
{
    QScreen* screen = ScreenNamed(Name);
    if (!screen)
        qFatal("no screen named %s", qPrintable(Name));
    MoveOntoScreen(screen);
}

int Scaled(int Value, int TextHeight)
{
    return static_cast<int>((2LL * Value * TextHeight + 13) / 26);
}

} // namespace

void TestScreenChange::init()
{
    ShowKubik();
    QCOMPARE(Form1->PixelsPerInch(), 96);
}

void TestScreenChange::cleanup()
{
    StopKubik();
}

void TestScreenChange::followsTheWindowToEachScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("textHeight"); // DejaVu Sans at MulDiv(11, density, 96) pixels
    QTest::newRow("144 ppi") << "dense" << 144 << 20;
    QTest::newRow("192 ppi") << "doubled" << 192 << 25;
}

// Check that a move to another screen scales font, places and sizes by the
// stored rule at the new density, and that the picture is the view's frame
// at the new size, not a blank or stretched old one.
void TestScreenChange::followsTheWindowToEachScreen()
{
    QFETCH(QString, screen);
    QFETCH(int, density);
    QFETCH(int, textHeight);
    Form1->ScrollBar1->SetPosition(30);
    Form1->ScrollBar5->SetPosition(40);
    MoveTo(screen);
    KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), density);

    QCOMPARE(Form1->Font().Height, -static_cast<int>((11LL * density * 2 + 96) / 192));
    QCOMPARE(Form1->Label1->Height(), textHeight);
    QCOMPARE(Form1->Image1->Left(), Scaled(88, textHeight));
    QCOMPARE(Form1->Image1->Top(), Scaled(136, textHeight));
    QCOMPARE(Form1->Image1->Width(), Scaled(409, textHeight));
    QCOMPARE(Form1->Image1->Height(), Scaled(297, textHeight));
    QCOMPARE(Form1->ScrollBar5->Left(), Scaled(152, textHeight));
    QCOMPARE(Form1->ClientWidth(), Scaled(521, textHeight));
    QCOMPARE(Form1->ClientHeight(), Scaled(440, textHeight));
    // The window in device pixels is the client area, to the nearest logical pixel.
    const QWidget* window = QtWindow(*Form1);
    const qreal ratio = window->devicePixelRatioF();
    QVERIFY2(std::abs(window->width() * ratio - Form1->ClientWidth()) < ratio &&
                 std::abs(window->height() * ratio - Form1->ClientHeight()) < ratio,
             qPrintable(QStringLiteral("window %1x%2 at ratio %3").arg(window->width()).arg(window->height()).arg(ratio)));

    const TBitmap& picture = Picture();
    QCOMPARE(picture.Width(), Form1->Image1->Width());
    QCOMPARE(picture.Height(), Form1->Image1->Height());
    QCOMPARE(AngleX, 30);
    QCOMPARE(CubeSize, 40);
    QCOMPARE(PictureDifference(picture, FreshFrame()), QString());
}

// Check that there and back gives the stored layout again exactly: each
// scaling starts from the stored values, so rounding does not add up.
void TestScreenChange::comesBackToTheStoredLayout()
{
    const int labelWidth = Form1->Label4->Width(); // its caption's, in the font
    MoveTo("dense");
    KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), 144);
    MoveTo("doubled");
    KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), 192);
    MoveTo("plain");
    KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), 96);
    QCOMPARE(Form1->Font().Height, -11);
    QCOMPARE(Form1->Image1->Left(), 88);
    QCOMPARE(Form1->Image1->Top(), 136);
    QCOMPARE(Form1->Image1->Width(), 409);
    QCOMPARE(Form1->Image1->Height(), 297);
    QCOMPARE(Form1->Label4->Width(), labelWidth);
    QCOMPARE(QtWindow(*Form1)->size(), QSize(521, 440));
    QCOMPARE(PictureDifference(Picture(), FreshFrame()), QString());
}

// Check that the window, rendered in device pixels, shows the bitmap at its
// device place, pixel for pixel; at ratio 2 that place is odd and so falls
// inside a logical pixel.
void TestScreenChange::doubledScreenShowsTheBitmapUnscaled()
{
    Form1->ScrollBar2->SetPosition(17);
    MoveTo("doubled");
    KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), 192);
    QCOMPARE(Form1->Image1->Left() % 2, 1); // 169: the hard case
    QWidget* client = QtClientArea(*Form1);
    const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.devicePixelRatio(), client->devicePixelRatioF());
    const TBitmap& picture = Picture();
    const int left = Form1->Image1->Left(), top = Form1->Image1->Top();
    QVERIFY(shown.width() >= left + picture.Width() && shown.height() >= top + picture.Height());
    int differ = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (shown.pixel(left + x, top + y) != picture.Pixel(x, y))
                ++differ;
    QCOMPARE(differ, 0);
}

QTEST_MAIN(TestScreenChange)
#include "tst_screenchange.moc"
