// SPDX-License-Identifier: MIT
// The form's peer: a top-level scroll area, so that a window made smaller
// than its controls offers scroll bars of its own, laid out in device
// pixels on Qt's logical grid.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/AccessibleWindow.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/FontWarmUp.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtPeer.h"
#include "platform/qt/QtPeerMakers.h"
#include "platform/qt/WindowIcon.h"
#include "platform/qt/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace {

QColor ToQColor(TColor Color)
{
    if (Color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

// Where the platform tells nothing of a window's place (Wayland), Qt's
// screen is the one the compositor shows it on; elsewhere it is the one
// under the window's centre, which a resize alone can change.
bool PlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The screen holding the larger share of Frame, or none.
QScreen* ScreenHoldingMost(const QRect& Frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> areas;
    for (const QScreen* s : screens)
        areas.push_back(s->geometry());
    const int most = HoldingMost(Frame, areas);
    return most < 0 ? nullptr : screens[most];
}

class TFormWindow : public QScrollArea, public TLayoutScreenChooser {
public:
    explicit TFormWindow(TFormEvents& AEvents) : FEvents(AEvents)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        // A drag moves the window many times; the screen is chosen once it
        // has come to rest.
        FSettle.setSingleShot(true);
        FSettle.setInterval(150);
        QObject::connect(&FSettle, &QTimer::timeout, this, [this] { Contain([this] { ChooseScreen(true); }); });
        // The window manager frames the window only once it is mapped: the
        // place is looked at again a few times then.
        FFrameCheck.setInterval(20);
        QObject::connect(&FFrameCheck, &QTimer::timeout, this, [this] { Contain([this] { CheckFrame(); }); });
    }

    // The layout follows one screen: the one holding the larger share of the
    // window's frame where the window came to rest. A change of density
    // resizes the window about its top left, which may give the larger share
    // to the other screen; only a move of the window chooses again, so the
    // layout never takes turns between two densities.
    QScreen* LayoutScreen() const override
    {
        if (!PlacesWindows())
            return screen();
        if (FLayoutScreen)
            return FLayoutScreen;
        QScreen* most = ScreenHoldingMost(frameGeometry());
        return most ? most : screen();
    }

    void Shown()
    {
        if (PlacesWindows()) {
            FitOnScreen(windowHandle() ? windowHandle()->frameMargins() : QMargins());
            FFrameChecks = 0;
            FFrameCheck.start();
        }
        ChooseScreen(false); // the form follows the screen it opened on itself
    }

    // The native window, made before it is shown.
    void MakeNative() { create(); }

    // The stored place of the frame's top left, in logical pixels.
    void Place(const QPoint& At)
    {
        FWanted = At;
        move(At);
    }

protected:
    bool event(QEvent* Event) override
    {
        const bool handled = QScrollArea::event(Event);
        // On another screen by Qt's reckoning: on X11 the one under the
        // window's centre, which a resize alone can change, so while the frame
        // stands on the layout screen that stays. Where Qt's screen holds none
        // of the frame (the program's own QWindow::setScreen), or the platform
        // tells no places (Wayland), Qt's screen is where the window is.
        if (Event->type() == QEvent::ScreenChangeInternal)
            Contain([this] {
                QScreen* now = screen();
                const QRect frame = frameGeometry();
                if (now && (!PlacesWindows() || !frame.intersects(now->geometry())))
                    Adopt(now);
                else if (!FLayoutScreen || !frame.intersects(FLayoutScreen->geometry()))
                    Adopt(ScreenHoldingMost(frame));
                FEvents.ScreenChanged();
            });
        return handled;
    }

    void moveEvent(QMoveEvent* Event) override
    {
        QScrollArea::moveEvent(Event);
        if (PlacesWindows() && isVisible() && pos() != FChosenAt)
            FSettle.start();
    }

    void closeEvent(QCloseEvent* Event) override
    {
        QScrollArea::closeEvent(Event);
        Contain([this] { FEvents.Closed(); });
    }

private:
    // Tell: whether the form hears of a change of screen.
    void ChooseScreen(bool Tell)
    {
        if (!PlacesWindows()) {
            Adopt(screen());
            return;
        }
        QScreen* before = FLayoutScreen;
        Adopt(ScreenHoldingMost(frameGeometry()));
        if (Tell && FLayoutScreen != before)
            FEvents.ScreenChanged();
    }

    void Adopt(QScreen* Screen)
    {
        FChosenAt = pos();
        if (!Screen)
            return; // off every screen: the one it was on stays
        FLayoutScreen = Screen;
        WatchScreen(Screen);
    }

    // Follows a change of the layout screen's density.
    void WatchScreen(QScreen* Screen)
    {
        if (Screen == FWatchedScreen)
            return;
        if (FWatchedScreen)
            QObject::disconnect(FWatchedScreen, nullptr, this, nullptr);
        FWatchedScreen = Screen;
        if (Screen) {
            QObject::connect(Screen, &QScreen::logicalDotsPerInchChanged, this,
                             [this] { Contain([this] { FEvents.ScreenChanged(); }); });
            // Gone: Qt has put the window on another screen, and the window
            // chooses again where it stands.
            QObject::connect(Screen, &QObject::destroyed, this, [this] {
                FWatchedScreen = nullptr;
                FLayoutScreen = nullptr;
                FSettle.start();
            });
        }
    }

    // The stored place where the framed window lies wholly on the screen's
    // free area; else as much of it there as there is room for.
    void FitOnScreen(const QMargins& Frame)
    {
        FPlacedFor = Frame;
        const QSize outer = size().grownBy(Frame);
        QScreen* target = ScreenHoldingMost(QRect(FWanted, outer));
        if (!target)
            target = screen();
        if (!target)
            return;
        const QPoint at = FitOnArea(QRect(FWanted, outer), target->availableGeometry());
        if (at != pos())
            move(at);
    }

    void CheckFrame()
    {
        if (++FFrameChecks > 50)
            FFrameCheck.stop();
        if (windowHandle() && windowHandle()->frameMargins() != FPlacedFor)
            FitOnScreen(windowHandle()->frameMargins());
    }

    TFormEvents& FEvents;
    QPointer<QScreen> FLayoutScreen; // none until the window is shown
    QPointer<QScreen> FWatchedScreen;
    QPoint FChosenAt; // where the window stood when the screen was chosen
    QTimer FSettle;
    QPoint FWanted;
    QMargins FPlacedFor;
    QTimer FFrameCheck;
    int FFrameChecks = 0;
};

class TQtFormPeer final : public TFormPeer, public TQtFormWindows {
public:
    explicit TQtFormPeer(TFormEvents& Events) : FWindow(new TFormWindow(Events))
    {
        PresentAsWindow(FWindow);
        FClient = new QWidget;
        FClient->setAutoFillBackground(true);
        FWindow->setWidget(FClient);
    }
    ~TQtFormPeer() override { delete FWindow; }

    QWidget* Window() const override { return FWindow; }
    QWidget* ClientArea() const override { return FClient; }

    void SetCaption(const std::string& Value) override { FWindow->setWindowTitle(QString::fromStdString(Value)); }

    void SetColor(TColor Value) override
    {
        QPalette palette = FClient->palette();
        palette.setColor(QPalette::Window, ToQColor(Value));
        FClient->setPalette(palette);
    }

    void SetFont(const TFont& Value) override
    {
        // The first text the form measures: from here on the start-up's
        // threads are waited for, so that none outlives a program that ends
        // without showing its window.
        FinishReadingFonts();
        FinishDecodingWindowIcon();
        // The layout is made for the device ratio the window has now.
        FRatio = DeviceRatioOf(FWindow);
        FWindow->setFont(ToQFont(Value, FRatio));
    }

    void SetClientSize(int Width, int Height, int ExtentWidth, int ExtentHeight) override
    {
        FClient->setMinimumSize(ToLogical(ExtentWidth, FRatio), ToLogical(ExtentHeight, FRatio));
        FWindow->resize(ToLogical(Width, FRatio), ToLogical(Height, FRatio));
    }

    // The stored place is in device pixels, whatever the density.
    void MoveTo(int Left, int Top) override { FWindow->Place(QPoint(ToLogical(Left, FRatio), ToLogical(Top, FRatio))); }

    void SetTabChain(const std::vector<TControlPeer*>& Chain) override
    {
        for (std::size_t i = 1; i < Chain.size(); ++i)
            QWidget::setTabOrder(dynamic_cast<TQtWidgetPeer&>(*Chain[i - 1]).Widget(),
                                 dynamic_cast<TQtWidgetPeer&>(*Chain[i]).Widget());
    }

    void Show() override
    {
        // The icon goes to the native window once it is made and before it
        // is mapped: a window made with the application's icon already set
        // has Qt convert every bitmap into its property twice over.
        FWindow->MakeNative();
        InstallWindowIcon();
        FWindow->show();
        FWindow->Shown();
    }
    void Close() override { FWindow->close(); }
    bool Visible() const override { return FWindow->isVisible(); }

    int PixelsPerInch() const override { return PixelsPerInchOf(FWindow->LayoutScreen(), DeviceRatioOf(FWindow)); }
    bool LayoutStale() const override { return DeviceRatioOf(FWindow) != FRatio; }
    int TextHeight(const TFont& Font) const override { return QFontMetrics(ToQFont(Font)).height(); }

private:
    TFormWindow* FWindow;
    QWidget* FClient;
    double FRatio = 1; // device pixels per logical pixel the layout was made for
};

} // namespace

std::unique_ptr<TFormPeer> MakeQtForm(TFormEvents& Events)
{
    return std::make_unique<TQtFormPeer>(Events);
}
