// SPDX-License-Identifier: MIT
// The main window at start: its stored layout, the start state, the first
// frame, focus and tab chain, resizing, and the end of the message loop.
// Built twice, for a 96-ppi screen and for a 144-ppi one (KUBIK_SCREEN_PPI),
// where the platform scales the layout.
#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "platform/base/raster/Color.h"
#include "platform/forms/application/Application.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef KUBIK_SCREEN_PPI
#define KUBIK_SCREEN_PPI 96
#endif

namespace {

constexpr int ScreenPpi = KUBIK_SCREEN_PPI;
static_assert(ScreenPpi == 96 || ScreenPpi == 144, "expectations exist for 96 and 144 ppi only");

// The stored font is -11 with 13-pixel text at 96 ppi. At 144 ppi it becomes
// MulDiv(-11, 144, 96) = -16.5, rounded away from zero to -17, and DejaVu
// Sans (standing in for MS Sans Serif) gives 20-pixel text at that size.
constexpr int ExpectedFontHeight = ScreenPpi == 96 ? -11 : -17;
constexpr int ExpectedTextHeight = ScreenPpi == 96 ? 13 : 20;

// A stored length on this screen: v * text height / 13, halves away from zero.
int Scaled(int v)
{
    const long long n = static_cast<long long>(v) * ExpectedTextHeight;
    const long long m = (2 * std::llabs(n) + 13) / 26;
    return static_cast<int>(n < 0 ? -m : m);
}

struct TSquare {
    int Left, Top, Right, Bottom;
};

// Size 10, all angles 0, Distance 200: the face X = +10 is seen at factor
// 1/0.95 and the face X = -10 at 1/1.05 about the picture's centre (W/2,
// H/2 as reals), truncated toward zero. 409 x 297 gives centre (204.5,
// 148.5); 629 x 457 gives (314.5, 228.5).
constexpr TSquare FrontFace = ScreenPpi == 96 ? TSquare{193, 137, 215, 159} : TSquare{303, 217, 325, 239};
constexpr TSquare BackFace = ScreenPpi == 96 ? TSquare{194, 138, 214, 158} : TSquare{304, 218, 324, 238};

// The first frame, drawn independently: a white area with a black frame
// and the outlines of the two faces. Edges 1, 3, 5 and 7 join diagonal
// neighbours one pixel apart, so they paint only corners already there.
TBitmap NestedSquares()
{
    TBitmap b(Scaled(409), Scaled(297));
    const std::uint32_t black = PixelOf(clBlack);
    auto outline = [&](const TSquare& s) {
        for (int x = s.Left; x <= s.Right; ++x) {
            b.SetPixel(x, s.Top, black);
            b.SetPixel(x, s.Bottom, black);
        }
        for (int y = s.Top; y <= s.Bottom; ++y) {
            b.SetPixel(s.Left, y, black);
            b.SetPixel(s.Right, y, black);
        }
    };
    outline({0, 0, b.Width() - 1, b.Height() - 1});
    outline(FrontFace);
    outline(BackFace);
    return b;
}

TControl* Control(const QString& Name)
{
    return dynamic_cast<TControl*>(Form1->FindComponent(Name.toStdString()));
}

QRect Bounds(const TControl* C)
{
    return {C->Left(), C->Top(), C->Width(), C->Height()};
}

QWindow* MainWindow()
{
    return QtWindow(*Form1)->windowHandle();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startStateAgreesInVariablesBarsAndLabels();
    void windowTakesStoredCaptionPlaceAndSize();
    void controlsStandAtTheirStoredPlaces_data();
    void controlsStandAtTheirStoredPlaces();
    void barsStartWithStoredRangesAndSteps_data();
    void barsStartWithStoredRangesAndSteps();
    void firstFrameIsInTheBitmapBeforeTheWindowShows();
    void shownWindowShowsTheFirstFrame();
    void firstBarHasTheFocusWhenTheWindowOpens();
    void tabWalksTheBarsThenTheButton();
    void resizingMovesNoControlNorPicture_data();
    void resizingMovesNoControlNorPicture();
    void closingTheMainWindowEndsTheMessageLoop();

private:
    // Nothing here should open a box; one that does fails the test instead
    // of blocking it.
    std::unique_ptr<TBoxWatcher> FBoxes;
};

void TestStartup::initTestCase()
{
    // Both registrations must really run on the screen they expect.
    QVERIFY(QGuiApplication::primaryScreen());
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), ScreenPpi);
}

void TestStartup::init()
{
    FBoxes = std::make_unique<TBoxWatcher>();
}

void TestStartup::cleanup()
{
    const std::vector<TSeenBox> seen = std::exchange(FBoxes->Seen, {});
    FBoxes.reset();
    StopKubik();
    for (const TSeenBox& box : seen)
        QFAIL(qPrintable(QStringLiteral("unexpected box: ") + box.Text));
}

void TestStartup::startStateAgreesInVariablesBarsAndLabels()
{
    // Check that after FormCreate the view state, the bars and the value labels agree on the start values.
    StartKubik();
    QCOMPARE(AngleX, 0);
    QCOMPARE(AngleY, 0);
    QCOMPARE(AngleZ, 0);
    QCOMPARE(CubeSize, 10);
    QCOMPARE(Distance, 200);
    const int starts[] = {0, 0, 0, 200, 10}; // X, Y, Z, distance, size
    for (int bar = 1; bar <= 5; ++bar) {
        QCOMPARE(Bar(bar)->Position(), starts[bar - 1]);
        QCOMPARE(QString::fromStdString(ValueLabel(bar)->Caption()), QString::number(starts[bar - 1]));
    }
    // The tables are filled at start; these entries are exact.
    QCOMPARE(SinTable[90], Extended{1});
    QCOMPARE(CosTable[0], Extended{1});
    QCOMPARE(CosTable[180], Extended{-1});
}

void TestStartup::windowTakesStoredCaptionPlaceAndSize()
{
    // Check that the window has its stored name, caption, place, client size, font and creation order.
    StartKubik();
    QVERIFY(!Form1->Visible());
    QCOMPARE(QString::fromStdString(Form1->Name), QStringLiteral("Form1"));
    QCOMPARE(QString::fromStdString(Form1->Caption()), QStringLiteral("Кубик"));
    QCOMPARE(QtWindow(*Form1)->windowTitle(), QStringLiteral("Кубик"));
    QCOMPARE(Form1->Left(), 93);
    QCOMPARE(Form1->Top(), 101);
    QCOMPARE(QtWindow(*Form1)->pos(), QPoint(93, 101));
    QCOMPARE(Form1->ClientWidth(), Scaled(521));
    QCOMPARE(Form1->ClientHeight(), Scaled(440));
    QCOMPARE(QtWindow(*Form1)->size(), QSize(Scaled(521), Scaled(440)));
    QCOMPARE(Form1->Font().Height, ExpectedFontHeight);
    QCOMPARE(QString::fromStdString(Form1->Font().Name), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Form1->PixelsPerInch(), ScreenPpi);
    QCOMPARE(Form1->Color(), clBtnFace);

    QStringList order;
    for (int i = 0; i < Form1->ComponentCount(); ++i)
        order << QString::fromStdString(Form1->Components(i)->Name);
    QCOMPARE(order, QStringList({"Image1", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                 "Label8", "Label9", "Label10", "ScrollBar1", "ScrollBar2", "ScrollBar3",
                                 "ScrollBar4", "ScrollBar5", "Button1"}));
}

void TestStartup::controlsStandAtTheirStoredPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");  // -1: a label, as wide as its text
    QTest::addColumn<int>("height"); // -1: a label, as high as its text
    QTest::addColumn<QString>("text");

    QTest::newRow("Image1") << "Image1" << 88 << 136 << 409 << 297 << QString();
    QTest::newRow("Label1") << "Label1" << 0 << 16 << -1 << -1 << "Ось X";
    QTest::newRow("Label2") << "Label2" << 0 << 40 << -1 << -1 << "Ось Y";
    QTest::newRow("Label3") << "Label3" << 0 << 64 << -1 << -1 << "Ось Z";
    QTest::newRow("Label4") << "Label4" << 0 << 88 << -1 << -1 << "Перспектива ";
    QTest::newRow("Label5") << "Label5" << 0 << 112 << -1 << -1 << "Размер";
    QTest::newRow("Label6") << "Label6" << 96 << 112 << -1 << -1 << "10";
    QTest::newRow("Label7") << "Label7" << 96 << 16 << -1 << -1 << "0";
    QTest::newRow("Label8") << "Label8" << 96 << 40 << -1 << -1 << "0";
    QTest::newRow("Label9") << "Label9" << 96 << 64 << -1 << -1 << "0";
    QTest::newRow("Label10") << "Label10" << 96 << 88 << -1 << -1 << "200";
    QTest::newRow("ScrollBar1") << "ScrollBar1" << 152 << 16 << 337 << 17 << QString();
    QTest::newRow("ScrollBar2") << "ScrollBar2" << 152 << 40 << 337 << 17 << QString();
    QTest::newRow("ScrollBar3") << "ScrollBar3" << 152 << 64 << 337 << 16 << QString();
    QTest::newRow("ScrollBar4") << "ScrollBar4" << 152 << 88 << 337 << 16 << QString();
    QTest::newRow("ScrollBar5") << "ScrollBar5" << 152 << 112 << 337 << 16 << QString();
    QTest::newRow("Button1") << "Button1" << 8 << 136 << 75 << 25 << "Автор";
}

void TestStartup::controlsStandAtTheirStoredPlaces()
{
    // Check that each control has its stored place and size (scaled to the screen) and its text.
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);

    StartKubik();
    TControl* control = Control(name);
    QVERIFY(control);
    QRect expected(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
    if (width < 0) {
        auto* label = qobject_cast<QLabel*>(QtWidget(*control));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), -ExpectedFontHeight);
        expected.setSize(QSize(QFontMetrics(label->font()).horizontalAdvance(text), ExpectedTextHeight));
    } else if (!text.isEmpty()) {
        auto* button = qobject_cast<QPushButton*>(QtWidget(*control));
        QVERIFY(button);
        QCOMPARE(button->text(), text);
    }
    QCOMPARE(Bounds(control), expected);
    QCOMPARE(QtWidget(*control)->geometry(), expected);
    QCOMPARE(QtWidget(*control)->parentWidget(), QtClientArea(*Form1));
}

void TestStartup::barsStartWithStoredRangesAndSteps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tabOrder");

    QTest::newRow("ScrollBar1") << "ScrollBar1" << 0 << 359 << 0 << 0;
    QTest::newRow("ScrollBar2") << "ScrollBar2" << 0 << 359 << 0 << 1;
    QTest::newRow("ScrollBar3") << "ScrollBar3" << 0 << 359 << 0 << 2;
    QTest::newRow("ScrollBar4") << "ScrollBar4" << 22 << 200 << 200 << 3; // ApplyDistanceRange(10)
    QTest::newRow("ScrollBar5") << "ScrollBar5" << 10 << 500 << 10 << 4;
}

void TestStartup::barsStartWithStoredRangesAndSteps()
{
    // Check that each bar starts with its range, position, steps of 1 and a Tab-reachable focus.
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, tabOrder);

    StartKubik();
    auto* bar = dynamic_cast<TScrollBar*>(Control(name));
    QVERIFY(bar);
    QCOMPARE(bar->Min(), minimum);
    QCOMPARE(bar->Max(), maximum);
    QCOMPARE(bar->Position(), position);
    QCOMPARE(bar->SmallChange(), 1);
    QCOMPARE(bar->LargeChange(), 1);
    QCOMPARE(bar->TabOrder(), tabOrder);

    auto* widget = qobject_cast<QScrollBar*>(QtWidget(*bar));
    QVERIFY(widget);
    QCOMPARE(widget->orientation(), Qt::Horizontal);
    QCOMPARE(widget->minimum(), minimum);
    QCOMPARE(widget->maximum(), maximum);
    QCOMPARE(widget->value(), position);
    QVERIFY((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus);
}

void TestStartup::firstFrameIsInTheBitmapBeforeTheWindowShows()
{
    // Check that FormCreate drew the first frame (so Form1 was set while it ran) before the window is shown.
    StartKubik();
    QVERIFY(!Form1->Visible());
    QVERIFY(Form1->Image1->Bitmap());
    QCOMPARE(Picture().Width(), Scaled(409));
    QCOMPARE(Picture().Height(), Scaled(297));
    const QString fromReference = PictureDifference(Picture(), NestedSquares());
    QVERIFY2(fromReference.isEmpty(), qPrintable(fromReference));
    const QString fromFreshFrame = PictureDifference(Picture(), FreshFrame());
    QVERIFY2(fromFreshFrame.isEmpty(), qPrintable(fromFreshFrame));
    QCOMPARE(Picture().Pixel(FrontFace.Left, FrontFace.Top), PixelOf(clBlack));
    QCOMPARE(Picture().Pixel(Picture().Width() / 2, Picture().Height() / 2), PixelOf(clWhite));
}

void TestStartup::shownWindowShowsTheFirstFrame()
{
    // Check that showing the window draws nothing new and Image1 displays its bitmap pixel for pixel.
    ShowKubik();
    const QString unchanged = PictureDifference(Picture(), NestedSquares());
    QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged));

    const QImage shown = QtWidget(*Form1->Image1)->grab().toImage();
    QCOMPARE(shown.size(), QSize(Picture().Width(), Picture().Height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (Picture().Pixel(x, y) & 0xFFFFFFu))
                QFAIL(qPrintable(QStringLiteral("Image1 shows pixel (%1, %2) unlike its bitmap").arg(x).arg(y)));
}

void TestStartup::firstBarHasTheFocusWhenTheWindowOpens()
{
    // Check that ScrollBar1, first in the tab order, holds the keyboard focus once the window is active.
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
    QCOMPARE(QApplication::focusWidget(), QtWidget(*Form1->ScrollBar1));
    QVERIFY(Form1->ScrollBar1->Focused());
}

void TestStartup::tabWalksTheBarsThenTheButton()
{
    // Check that Tab keys move the focus ScrollBar1..5, Button1 and round again, and Shift+Tab goes back.
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
    const std::vector<TControl*> chain = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3,
                                          Form1->ScrollBar4, Form1->ScrollBar5, Form1->Button1,
                                          Form1->ScrollBar1};
    QCOMPARE(QApplication::focusWidget(), QtWidget(*chain.front()));
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QTest::keyClick(MainWindow(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == QtWidget(*chain[i]),
                 qPrintable(QStringLiteral("Tab %1 should reach %2").arg(i).arg(QString::fromStdString(chain[i]->Name))));
    }
    QTest::keyClick(MainWindow(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), QtWidget(*Form1->Button1));
    QTest::keyClick(MainWindow(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), QtWidget(*Form1->ScrollBar5));
}

void TestStartup::resizingMovesNoControlNorPicture_data()
{
    // Sizes at 96 ppi, scaled like the layout. The controls reach x 497
    // (Image1) and y 433 (Image1).
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<bool>("verticalBar");

    QTest::newRow("stored size") << 521 << 440 << false << false;
    QTest::newRow("larger") << 900 << 700 << false << false;
    QTest::newRow("narrower than the controls") << 480 << 600 << true << false;
    QTest::newRow("lower than the controls") << 700 << 420 << false << true;
    QTest::newRow("smaller both ways") << 300 << 200 << true << true;
}

void TestStartup::resizingMovesNoControlNorPicture()
{
    // Check that resizing moves no control, keeps the picture, and scrolls only a window smaller than its controls.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, horizontalBar);
    QFETCH(bool, verticalBar);

    ShowKubik();
    std::vector<QRect> before;
    std::vector<QPoint> inWindowBefore;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(Form1->Components(i));
        QVERIFY(c);
        before.push_back(Bounds(c));
        inWindowBefore.push_back(QtWidget(*c)->mapTo(QtWindow(*Form1), QPoint(0, 0)));
    }
    const TBitmap picture = Picture();

    const QSize size(Scaled(width), Scaled(height));
    QtWindow(*Form1)->resize(size);
    KUBIK_TRY_COMPARE(QtWindow(*Form1)->size(), size);
    QCoreApplication::processEvents();

    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(Form1->Components(i));
        QCOMPARE(Bounds(c), before[i]);
        QCOMPARE(QtWidget(*c)->geometry(), before[i]);
        QCOMPARE(QtWidget(*c)->mapTo(QtWindow(*Form1), QPoint(0, 0)), inWindowBefore[i]);
    }
    const QString changed = PictureDifference(Picture(), picture);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));

    auto* area = qobject_cast<QScrollArea*>(QtWindow(*Form1));
    QVERIFY(area);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontalBar);
    QCOMPARE(area->verticalScrollBar()->isVisible(), verticalBar);
}

void TestStartup::closingTheMainWindowEndsTheMessageLoop()
{
    // Check that Run shows the main window and returns once that window is closed.
    StopKubik();
    delete Application; // the shared one: there is one application at a time
    bool shownWhileRunning = false;
    bool hiddenAfterRun = false;
    {
        // An application object of its own, whose first form is its main form.
        TApplication own;
        own.Initialize();
        own.CreateForm(Form1);
        QTimer::singleShot(0, [&] {
            shownWhileRunning = Form1->Visible();
            Form1->Close();
        });
        own.Run();
        hiddenAfterRun = !Form1->Visible();
    } // frees Form1 with its owner
    QVERIFY(shownWhileRunning);
    QVERIFY(hiddenAfterRun);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
