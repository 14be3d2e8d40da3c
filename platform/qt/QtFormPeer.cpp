// SPDX-License-Identifier: MIT
// The form's peer: a top-level scroll area, so that a window made smaller
// than its controls offers scroll bars of its own, laid out in device
// pixels on Qt's logical grid.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/AccessibleWindow.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtPeer.h"
#include "platform/qt/QtPeerMakers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QColor ToQColor(TColor Color)
{
    if (Color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

class TFormWindow : public QScrollArea {
public:
    explicit TFormWindow(TFormEvents& AEvents) : FEvents(AEvents)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

    // Follows the screen the window stands on: a move to another screen, and
    // a change of that screen's density.
    void WatchScreen()
    {
        QScreen* current = screen();
        if (current == FWatchedScreen)
            return;
        if (FWatchedScreen)
            QObject::disconnect(FWatchedScreen, nullptr, this, nullptr);
        FWatchedScreen = current;
        if (current) {
            QObject::connect(current, &QScreen::logicalDotsPerInchChanged, this,
                             [this] { Contain([this] { FEvents.ScreenChanged(); }); });
            QObject::connect(current, &QObject::destroyed, this, [this] { FWatchedScreen = nullptr; });
        }
    }

protected:
    bool event(QEvent* Event) override
    {
        const bool handled = QScrollArea::event(Event);
        // Moved to another screen.
        if (Event->type() == QEvent::ScreenChangeInternal)
            Contain([this] {
                WatchScreen();
                FEvents.ScreenChanged();
            });
        return handled;
    }

    void closeEvent(QCloseEvent* Event) override
    {
        QScrollArea::closeEvent(Event);
        Contain([this] { FEvents.Closed(); });
    }

private:
    TFormEvents& FEvents;
    QScreen* FWatchedScreen = nullptr;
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
    void MoveTo(int Left, int Top) override { FWindow->move(ToLogical(Left, FRatio), ToLogical(Top, FRatio)); }

    void SetTabChain(const std::vector<TControlPeer*>& Chain) override
    {
        for (std::size_t i = 1; i < Chain.size(); ++i)
            QWidget::setTabOrder(dynamic_cast<TQtWidgetPeer&>(*Chain[i - 1]).Widget(),
                                 dynamic_cast<TQtWidgetPeer&>(*Chain[i]).Widget());
    }

    void Show() override
    {
        FWindow->show();
        FWindow->WatchScreen();
    }
    void Close() override { FWindow->close(); }
    bool Visible() const override { return FWindow->isVisible(); }

    int PixelsPerInch() const override { return PixelsPerInchOf(FWindow->screen(), DeviceRatioOf(FWindow)); }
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
