// SPDX-License-Identifier: MIT
// The scroll bar's pixels in each state it can be seen in: plain, focused,
// each of its arrows, its thumb and both sides of its trough held down,
// disabled; at device pixel ratios 1,
// 1.5 and 2 (Qt's scaling on, screens of 96, 144 and 192 ppi). Each grab
// is pinned by its digest, so a changed colour or a part one pixel off
// shows; and a bar that went through every other state first must look as
// a fresh one does, so what the bar keeps drawn between paints is checked.
// A held part must look held, and the hold change nothing outside it.
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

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
};

namespace {

enum class TState { Plain, Focused, SubDown, AddDown, ThumbDown, SubPageDown, AddPageDown, Disabled };

const char* NameOf(TState State)
{
    switch (State) {
    case TState::Plain: return "plain";
    case TState::Focused: return "focused";
    case TState::SubDown: return "left arrow down";
    case TState::AddDown: return "right arrow down";
    case TState::ThumbDown: return "thumb down";
    case TState::SubPageDown: return "trough left of the thumb down";
    case TState::AddPageDown: return "trough right of the thumb down";
    case TState::Disabled: return "disabled";
    }
    return "?";
}

constexpr TState AllStates[] = {TState::Plain,     TState::Focused,     TState::SubDown,
                                TState::AddDown,   TState::ThumbDown,   TState::SubPageDown,
                                TState::AddPageDown, TState::Disabled};

QScreen* ScreenNamed(const QString& Name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == Name)
            return screen;
    qFatal("no screen named %s", qPrintable(Name));
}

// The bar the states are shown on: the size bar, which starts without focus.
QScrollBar* Shown()
{
    return static_cast<QScrollBar*>(QtWidget(*Bar(5)));
}

// The bar's pixels in State: the state is entered, grabbed and left again.
QByteArray Digest(TState State)
{
    QScrollBar* widget = Shown();
    Bar(5)->SetPosition(50);
    const auto grabbed = [&] {
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + '@' +
                     QByteArray::number(image.devicePixelRatio()));
        // Each pixel as 0xAARRGGBB, its low byte first, row by row: the
        // same bytes on every machine (Format_RGB32's own are in the
        // machine's byte order), and on a little-endian one the same as
        // that format's memory, which the pinned digests were made from.
        QByteArray row(image.width() * 4, Qt::Uninitialized);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                for (int b = 0; b < 4; ++b)
                    row[x * 4 + b] = static_cast<char>((pixel >> (8 * b)) & 0xFF);
            }
            hash.addData(row);
        }
        return hash.result().toHex().left(16);
    };
    const auto held = [&](QStyle::SubControl Part) {
        const QPoint at = ScrollBarPart(Bar(5), Part).center();
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        const QByteArray digest = grabbed();
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        return digest;
    };
    QByteArray digest;
    switch (State) {
    case TState::Plain: digest = grabbed(); break;
    case TState::Focused:
        widget->setFocus();
        digest = grabbed();
        break;
    case TState::SubDown: digest = held(QStyle::SC_ScrollBarSubLine); break;
    case TState::AddDown: digest = held(QStyle::SC_ScrollBarAddLine); break;
    case TState::ThumbDown: digest = held(QStyle::SC_ScrollBarSlider); break;
    case TState::SubPageDown: digest = held(QStyle::SC_ScrollBarSubPage); break;
    case TState::AddPageDown: digest = held(QStyle::SC_ScrollBarAddPage); break;
    case TState::Disabled:
        widget->setEnabled(false);
        digest = grabbed();
        widget->setEnabled(true);
        break;
    }
    Bar(5)->SetPosition(50);
    Bar(1)->SetFocus(); // a click focuses the bar too
    return digest;
}

void ShowOn(const QString& Screen)
{
    QtWindow(*Form1)->windowHandle()->setScreen(ScreenNamed(Screen));
    KUBIK_TRY_COMPARE(Shown()->devicePixelRatioF(), ScreenNamed(Screen)->devicePixelRatio());
    Bar(1)->SetFocus();
    KUBIK_TRY_VERIFY(!Shown()->hasFocus());
}

// The released states were taken from the bars as they were drawn before
// their painting moved into a file of its own; the held ones when the bar
// began to show its held part (each checked by the test of held parts
// below). The same on every processor (no arithmetic of ours).
struct TPinned {
    const char* Screen;
    TState State;
    const char* Digest;
};
const TPinned Pinned[] = {
    {"plain", TState::Plain, "1a3a0f877456f13b"},
    {"plain", TState::Focused, "faa1bbc11bbdd108"},
    {"plain", TState::SubDown, "183d8c42480b1d7b"},
    {"plain", TState::AddDown, "f65cd57cca4e8cd7"},
    {"plain", TState::ThumbDown, "70c4c25ecc9315d8"},
    {"plain", TState::SubPageDown, "7f95904dfd17347b"},
    {"plain", TState::AddPageDown, "f57c86cfdc678a4d"},
    {"plain", TState::Disabled, "40440b676e50d8eb"},
    {"dense", TState::Plain, "74883b5c2f9b8085"},
    {"dense", TState::Focused, "2b8144467fa849cd"},
    {"dense", TState::SubDown, "8a4be3077d7f5471"},
    {"dense", TState::AddDown, "d06ef2cfe863705e"},
    {"dense", TState::ThumbDown, "2911e7a809f6cca0"},
    {"dense", TState::SubPageDown, "572afd9629d73a92"},
    {"dense", TState::AddPageDown, "db0c23a330b8e4da"},
    {"dense", TState::Disabled, "25a76308cbb54b57"},
    {"doubled", TState::Plain, "8679c7c921995c4e"},
    {"doubled", TState::Focused, "c8c3cf6b2dd50dcd"},
    {"doubled", TState::SubDown, "57f2c33d2ba714ff"},
    {"doubled", TState::AddDown, "c534bfc4810cc55f"},
    {"doubled", TState::ThumbDown, "e724c476856218b3"},
    {"doubled", TState::SubPageDown, "4103d1196061d7bf"},
    {"doubled", TState::AddPageDown, "a4ded9b686960f30"},
    {"doubled", TState::Disabled, "42d5f65c681af62f"},
};

QByteArray PinnedDigest(const QString& Screen, TState State)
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
    const auto s = static_cast<TState>(state);
    QCOMPARE(Digest(s), PinnedDigest(screen, s));
}

// Every state after every other, on one bar: the parts it keeps drawn must
// be redrawn whenever what they show changes, and only the thumb and focus
// mark of the last paint be put back otherwise.
void TestScrollBarLook::keptPartsFollowEveryChangeOfState()
{
    for (const char* screen : {"plain", "doubled"}) {
        ShowOn(screen);
        for (TState before : AllStates)
            for (TState after : AllStates) {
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

QTEST_MAIN(TestScrollBarLook)
#include "tst_scrollbarlook.moc"
