// SPDX-License-Identifier: MIT
// The scroll bar's pixels in each state it can be seen in: plain, focused,
// each of its three parts held down, disabled; at device pixel ratios 1,
// 1.5 and 2 (Qt's scaling on, screens of 96, 144 and 192 ppi). Each grab
// is pinned by its digest, so a changed colour or a part one pixel off
// shows; and a bar that went through every other state first must look as
// a fresh one does, so what the bar keeps drawn between paints is checked.
// (A held part shows as a released one: Qt 6.4 marks the pressed part in
// its own paintEvent, not in the style option the bar reads.)
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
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
};

namespace {

enum class TState { Plain, Focused, SubDown, AddDown, ThumbDown, Disabled };

const char* NameOf(TState State)
{
    switch (State) {
    case TState::Plain: return "plain";
    case TState::Focused: return "focused";
    case TState::SubDown: return "left arrow down";
    case TState::AddDown: return "right arrow down";
    case TState::ThumbDown: return "thumb down";
    case TState::Disabled: return "disabled";
    }
    return "?";
}

constexpr TState AllStates[] = {TState::Plain,   TState::Focused,   TState::SubDown,
                                TState::AddDown, TState::ThumbDown, TState::Disabled};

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
    QTRY_COMPARE(Shown()->devicePixelRatioF(), ScreenNamed(Screen)->devicePixelRatio());
    Bar(1)->SetFocus();
    QTRY_VERIFY(!Shown()->hasFocus());
}

// Taken from the bars as they were drawn before their painting moved into
// a file of its own; the same on every processor (no arithmetic of ours).
struct TPinned {
    const char* Screen;
    TState State;
    const char* Digest;
};
const TPinned Pinned[] = {
    {"plain", TState::Plain, "1a3a0f877456f13b"},
    {"plain", TState::Focused, "faa1bbc11bbdd108"},
    {"plain", TState::SubDown, "faa1bbc11bbdd108"},
    {"plain", TState::AddDown, "0a25b16343249ec2"},
    {"plain", TState::ThumbDown, "faa1bbc11bbdd108"},
    {"plain", TState::Disabled, "40440b676e50d8eb"},
    {"dense", TState::Plain, "74883b5c2f9b8085"},
    {"dense", TState::Focused, "2b8144467fa849cd"},
    {"dense", TState::SubDown, "1e87b7396d409c55"},
    {"dense", TState::AddDown, "2b8144467fa849cd"},
    {"dense", TState::ThumbDown, "2b8144467fa849cd"},
    {"dense", TState::Disabled, "25a76308cbb54b57"},
    {"doubled", TState::Plain, "8679c7c921995c4e"},
    {"doubled", TState::Focused, "c8c3cf6b2dd50dcd"},
    {"doubled", TState::SubDown, "b365bea91ed8c276"},
    {"doubled", TState::AddDown, "20abb47ed0d8c1d4"},
    {"doubled", TState::ThumbDown, "c8c3cf6b2dd50dcd"},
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

QTEST_MAIN(TestScrollBarLook)
#include "tst_scrollbarlook.moc"
