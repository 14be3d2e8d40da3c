// SPDX-License-Identifier: MIT
// The scroll bar's pixels in each state it can be seen in: plain, focused,
// each of its arrows, its thumb and both sides of its trough held down,
// disabled; at device pixel ratios 1,
// 1.5 and 2 (Qt's scaling on, screens of 96, 144 and 192 ppi). Each grab
// is pinned by its digest, so a changed colour or a part one pixel off
// shows; and a bar that went through every other state first must look as
// a fresh one does, so what the bar keeps drawn between paints is checked.
// A held part must look held, and the hold change nothing outside it.
// At a ratio of 2 the bar must show the device pixels of the same bar at
// 192 ppi and a ratio of 1, grabbed in a process of its own.
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/BarStates.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QCryptographicHash>
#include <QImage>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <iterator>
#include <vector>

class TestScrollBarLook : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachStateLooksAsPinned_data();
    void eachStateLooksAsPinned();
    void keptPartsFollowEveryChangeOfState();
    void aHeldPartLooksHeldAndNothingElseChanges_data();
    void aHeldPartLooksHeldAndNothingElseChanges();
    void theDoubledBarShowsThePixelsOfA192PpiBar_data();
    void theDoubledBarShowsThePixelsOfA192PpiBar();
};

namespace {

// The bar the states are shown on: the size bar, which starts without focus.
QScrollBar* Shown()
{
    return static_cast<QScrollBar*>(QtWidget(*Bar(5)));
}

QByteArray DigestOf(const QImage& Image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(Image.width()) + 'x' + QByteArray::number(Image.height()) + '@' +
                 QByteArray::number(Image.devicePixelRatio()));
    // Each pixel as 0xAARRGGBB, its low byte first, row by row: the
    // same bytes on every machine (Format_RGB32's own are in the
    // machine's byte order), and on a little-endian one the same as
    // that format's memory, which the pinned digests were made from.
    QByteArray row(Image.width() * 4, Qt::Uninitialized);
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb pixel = Image.pixel(x, y);
            for (int b = 0; b < 4; ++b)
                row[x * 4 + b] = static_cast<char>((pixel >> (8 * b)) & 0xFF);
        }
        hash.addData(row);
    }
    return hash.result().toHex().left(16);
}

QByteArray Digest(TBarState State)
{
    return DigestOf(GrabbedBar(State));
}

void ShowOn(const QString& Screen)
{
    QScreen* screen = ScreenNamed(Screen);
    QVERIFY2(screen, qPrintable(QStringLiteral("no screen named ") + Screen));
    MoveOntoScreen(screen);
    KUBIK_TRY_COMPARE(Shown()->devicePixelRatioF(), screen->devicePixelRatio());
    Bar(1)->SetFocus();
    KUBIK_TRY_VERIFY(!Shown()->hasFocus());
}

// The released states on "plain" were taken from the bars as they were
// drawn before their painting moved into a file of its own; the held ones
// when the bar began to show its held part (each checked by the test of
// held parts below). Those on "dense" and "doubled" (ratios 1.5 and 2) since
// the bar measures its edges, arrows and ring in device pixels. The same on
// every processor (no arithmetic of ours).
struct TPinned {
    const char* Screen;
    TBarState State;
    const char* Digest;
};
const TPinned Pinned[] = {
    {"plain", TBarState::Plain, "1a3a0f877456f13b"},
    {"plain", TBarState::Focused, "faa1bbc11bbdd108"},
    {"plain", TBarState::SubDown, "183d8c42480b1d7b"},
    {"plain", TBarState::AddDown, "f65cd57cca4e8cd7"},
    {"plain", TBarState::ThumbDown, "70c4c25ecc9315d8"},
    {"plain", TBarState::SubPageDown, "7f95904dfd17347b"},
    {"plain", TBarState::AddPageDown, "f57c86cfdc678a4d"},
    {"plain", TBarState::Disabled, "40440b676e50d8eb"},
    {"dense", TBarState::Plain, "fc1baff4368bb164"},
    {"dense", TBarState::Focused, "428d56f1707d4ea5"},
    {"dense", TBarState::SubDown, "e5adfbd2c9e97ec7"},
    {"dense", TBarState::AddDown, "ca86da3308ffeafb"},
    {"dense", TBarState::ThumbDown, "8fbbe0ca46c62414"},
    {"dense", TBarState::SubPageDown, "859b3d5502ad92ef"},
    {"dense", TBarState::AddPageDown, "97e78afd7d1ca242"},
    {"dense", TBarState::Disabled, "52417ec66291137e"},
    {"doubled", TBarState::Plain, "89e6e5cc917373e1"},
    {"doubled", TBarState::Focused, "b1f569cc78d7642d"},
    {"doubled", TBarState::SubDown, "537f3aa168a52733"},
    {"doubled", TBarState::AddDown, "5bfb6f62a60a142d"},
    {"doubled", TBarState::ThumbDown, "e687807fd1fba32f"},
    {"doubled", TBarState::SubPageDown, "e5ca3421f3f3dc84"},
    {"doubled", TBarState::AddPageDown, "3efb1ec361024fc0"},
    {"doubled", TBarState::Disabled, "f300fbfa3b82a528"},
};

// The size bar in each state on a screen of 192 ppi at a device ratio of
// one, as X11 gives it (Qt's scaling off), grabbed by bar_states in a
// process of its own: Qt measures the style's parts by the primary screen's
// density, so here a 192-ppi screen beside the others gets 96-ppi arrows.
struct TFineBars {
    std::vector<QImage> Images; // in the order of AllBarStates
    QString Error;
};

const TFineBars& FineBars()
{
    static const TFineBars bars = [] {
        TFineBars result;
        QTemporaryDir dir;
        // Through std::system, not QProcess: under a user-mode emulator this
        // test is emulated too, and QEMU refuses the clone with a pidfd that
        // QProcess starts a child with (EINVAL), while the C library's own
        // spawn is one it can do.
        const QString log = dir.filePath("log");
        const QString command =
            QString("QT_ENABLE_HIGHDPI_SCALING=0 QT_QPA_PLATFORM='offscreen:configfile=%1' '%2' '%3' >'%4' 2>&1")
                .arg(QString::fromUtf8(KUBIK_FINE_SCREEN), QString::fromUtf8(KUBIK_BAR_STATES), dir.path(), log);
        const int status = std::system(command.toLocal8Bit().constData());
        if (status != 0) {
            QFile output(log);
            (void)output.open(QIODevice::ReadOnly);
            result.Error = QString("bar_states failed (status %1): ").arg(status) + QString::fromLocal8Bit(output.readAll());
            return result;
        }
        for (std::size_t i = 0; i < std::size(AllBarStates); ++i)
            result.Images.push_back(
                QImage(dir.filePath(QString("%1.png").arg(i))).convertToFormat(QImage::Format_RGB32));
        return result;
    }();
    return bars;
}

QByteArray PinnedDigest(const QString& Screen, TBarState State)
{
    for (const TPinned& p : Pinned)
        if (Screen == p.Screen && p.State == State)
            return p.Digest;
    qFatal("no pinned digest for %s on %s", NameOf(State), qPrintable(Screen));
}

} // namespace

void TestScrollBarLook::init()
{
    ShowKubik();
}

void TestScrollBarLook::cleanup()
{
    StopKubik();
}

void TestScrollBarLook::eachStateLooksAsPinned_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("state");
    for (const TPinned& p : Pinned)
        QTest::addRow("%s, %s", p.Screen, NameOf(p.State)) << QString(p.Screen) << static_cast<int>(p.State);
}

void TestScrollBarLook::eachStateLooksAsPinned()
{
    QFETCH(QString, screen);
    QFETCH(int, state);
    ShowOn(screen);
    const auto s = static_cast<TBarState>(state);
    QCOMPARE(Digest(s), PinnedDigest(screen, s));
}

// Every state after every other, on one bar: the parts it keeps drawn must
// be redrawn whenever what they show changes, and only the thumb and focus
// mark of the last paint be put back otherwise.
void TestScrollBarLook::keptPartsFollowEveryChangeOfState()
{
    for (const char* screen : {"plain", "doubled"}) {
        ShowOn(screen);
        for (TBarState before : AllBarStates)
            for (TBarState after : AllBarStates) {
                Digest(before);
                QVERIFY2(Digest(after) == PinnedDigest(screen, after),
                         qPrintable(QString("%1 after %2 on %3").arg(NameOf(after), NameOf(before), screen)));
            }
    }
}

void TestScrollBarLook::aHeldPartLooksHeldAndNothingElseChanges_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("part");
    const std::pair<const char*, QStyle::SubControl> parts[] = {
        {"left arrow", QStyle::SC_ScrollBarSubLine}, {"right arrow", QStyle::SC_ScrollBarAddLine},
        {"thumb", QStyle::SC_ScrollBarSlider},       {"trough left of the thumb", QStyle::SC_ScrollBarSubPage},
        {"trough right of the thumb", QStyle::SC_ScrollBarAddPage}};
    for (const char* screen : {"plain", "dense", "doubled"})
        for (const auto& [name, part] : parts)
            QTest::newRow(qPrintable(QString("%1, %2").arg(screen, name))) << QString(screen) << static_cast<int>(part);
}

// Held, the part shows differently from the same bar released at the
// value the press moved it to, and only inside the part's rectangle.
void TestScrollBarLook::aHeldPartLooksHeldAndNothingElseChanges()
{
    QFETCH(QString, screen);
    QFETCH(int, part);
    ShowOn(screen);
    const auto sub = static_cast<QStyle::SubControl>(part);
    QScrollBar* widget = Shown();
    Bar(5)->SetPosition(50);
    const auto grabbed = [&] { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QPoint at = ScrollBarPart(Bar(5), sub).center();
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    const QImage held = grabbed();
    const QRect partThen = ScrollBarPart(Bar(5), sub);
    const int value = widget->value();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    Bar(5)->SetPosition(value);
    const QImage released = grabbed();
    QCOMPARE(held.size(), released.size());

    const qreal ratio = widget->devicePixelRatioF();
    const QRect inDevice = QRectF(QPointF(partThen.topLeft()) * ratio, QSizeF(partThen.size()) * ratio).toAlignedRect();
    int changed = 0;
    QRect outside;
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            if (held.pixel(x, y) != released.pixel(x, y)) {
                ++changed;
                if (!inDevice.contains(x, y))
                    outside |= QRect(x, y, 1, 1);
            }
    QVERIFY2(changed > 0, "the held part looks as it does released");
    QVERIFY2(outside.isNull(), qPrintable(QString("pixels changed outside the part %1,%2 %3x%4: %5,%6 %7x%8")
                                              .arg(inDevice.x()).arg(inDevice.y()).arg(inDevice.width())
                                              .arg(inDevice.height()).arg(outside.x()).arg(outside.y())
                                              .arg(outside.width()).arg(outside.height())));
    Bar(1)->SetFocus();
}

void TestScrollBarLook::theDoubledBarShowsThePixelsOfA192PpiBar_data()
{
    QTest::addColumn<int>("state");
    for (TBarState state : AllBarStates)
        QTest::newRow(NameOf(state)) << static_cast<int>(state);
}

// Check that the bar at a device ratio of 2 (a Wayland output of scale 2)
// shows the device pixels of the same bar at 192 ppi and a ratio of 1: the
// one-pixel edges, the fine arrows, the thumb and the two-pixel ring. Both
// lay out at 192 ppi, but the doubled window stands on whole logical pixels,
// so the bar's odd 31 rows become 32 there; from the top, all but the last
// two rows of the shorter (where its bottom edge and ring lie) must agree.
// Qt places the thumb in logical pixels too, on even device pixels only: at
// the 50 both start from it stands alike, but a held arrow or side of the
// trough steps it to where it may stand a pixel off, so there the columns of
// the thumb and a pixel either side are left out.
void TestScrollBarLook::theDoubledBarShowsThePixelsOfA192PpiBar()
{
    QFETCH(int, state);
    const TFineBars& fine = FineBars();
    QVERIFY2(fine.Error.isEmpty(), qPrintable(fine.Error));
    const QImage& dense = fine.Images[static_cast<std::size_t>(state)];
    QVERIFY(!dense.isNull());
    ShowOn("doubled");
    Bar(5)->SetPosition(50);
    const QRect thumbAt50 = ScrollBarPart(Bar(5), QStyle::SC_ScrollBarSlider);
    const TBarGrab doubled = GrabbedBarAndThumb(static_cast<TBarState>(state));
    const QImage& image = doubled.Image;
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.width(), dense.width());
    QVERIFY2(image.height() == dense.height() || image.height() == dense.height() + 1,
             qPrintable(QString("%1 rows at ratio 2, %2 at 1").arg(image.height()).arg(dense.height())));
    const bool stepped = doubled.Thumb != thumbAt50;
    const int skipFrom = stepped ? doubled.Thumb.left() * 2 - 1 : image.width();
    const int skipTo = stepped ? (doubled.Thumb.right() + 1) * 2 : image.width();
    const int rows = dense.height() - 2;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < dense.width(); ++x)
            if ((x < skipFrom || x > skipTo) && image.pixel(x, y) != dense.pixel(x, y))
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3 at ratio 2, %4 at 1")
                                     .arg(x).arg(y).arg(image.pixel(x, y), 8, 16, QChar('0'))
                                     .arg(dense.pixel(x, y), 8, 16, QChar('0'))));
}

QTEST_MAIN(TestScrollBarLook)
#include "tst_scrollbarlook.moc"
