// SPDX-License-Identifier: MIT
// The scroll bar's peer: Qt's bar, painted flat by our painter, with the
// keys as the platform's bars take them.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeer.h"
#include "platform/qt/QtPeerMakers.h"
#include "platform/qt/ScrollBarPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <stdexcept>

namespace {

class TBarWidget : public QScrollBar {
public:
    TBarWidget(TScrollBarEvents& AEvents, QWidget* AParent) : QScrollBar(Qt::Horizontal, AParent), FEvents(AEvents)
    {
        setFocusPolicy(Qt::StrongFocus); // Qt's bars skip the tab chain by default
        setAttribute(Qt::WA_OpaquePaintEvent); // our painting covers every pixel
        setSingleStep(1);
        setPageStep(1);
        connect(this, &QAbstractSlider::valueChanged, this, [this] {
            if (FSilenced == 0)
                Contain([this] { FEvents.Moved(value()); });
        });
    }

    // Runs Body without delivering the change events it causes. A body may
    // silence the bar again, and one that throws leaves it as it found it.
    template <class F> void Silently(F Body)
    {
        const TSilence silence(*this);
        Body();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Contain([this] { Paint(); });
    }

    // A flat bar: the same parts where the style places them, so the mouse
    // finds them where it always did, shown in one copy.
    void Paint()
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const auto part = [&](QStyle::SubControl Part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, this);
        };
        const auto pressed = [&](QStyle::SubControl Part) {
            return (option.activeSubControls & Part) && (option.state & QStyle::State_Sunken);
        };
        const QSize logical = size();
        const QRect sub = part(QStyle::SC_ScrollBarSubLine), add = part(QStyle::SC_ScrollBarAddLine),
                    thumb = part(QStyle::SC_ScrollBarSlider);
        const TScrollBarState state{logical,
                                    devicePixelRatioF(),
                                    palette(),
                                    isEnabled(),
                                    hasFocus(),
                                    sub,
                                    add,
                                    thumb,
                                    pressed(QStyle::SC_ScrollBarSubLine),
                                    pressed(QStyle::SC_ScrollBarAddLine),
                                    pressed(QStyle::SC_ScrollBarSlider)};
        QPainter painter(this);
        painter.drawImage(0, 0, FPainter.Paint(state));
    }

    bool event(QEvent* Event) override
    {
        const bool handled = QScrollBar::event(Event);
        // The style's polish clears the opaque mark we set; without it every
        // change repaints the form beneath the bar as well.
        if (Event->type() == QEvent::Polish || Event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }

    void focusInEvent(QFocusEvent* Event) override
    {
        QScrollBar::focusInEvent(Event);
        update();
    }

    void focusOutEvent(QFocusEvent* Event) override
    {
        QScrollBar::focusOutEvent(Event);
        update();
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        // Qt's horizontal bars turn Left/Right round; ours keep them as the
        // user reads them: left is smaller.
        TScrollAction action;
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: action = TScrollAction::LineDown; break;
        case Qt::Key_Right:
        case Qt::Key_Down: action = TScrollAction::LineUp; break;
        case Qt::Key_PageUp: action = TScrollAction::PageDown; break;
        case Qt::Key_PageDown: action = TScrollAction::PageUp; break;
        case Qt::Key_Home: action = TScrollAction::ToMin; break;
        case Qt::Key_End: action = TScrollAction::ToMax; break;
        default: Event->ignore(); return;
        }
        Event->accept();
        Contain([this, action] { FEvents.Scrolled(action, value()); });
    }

private:
    // While one lives, the bar's changes deliver no events.
    class TSilence {
    public:
        explicit TSilence(TBarWidget& Bar) : FBar(Bar) { ++FBar.FSilenced; }
        ~TSilence() { --FBar.FSilenced; }
        TSilence(const TSilence&) = delete;
        TSilence& operator=(const TSilence&) = delete;

    private:
        TBarWidget& FBar;
    };

    TScrollBarEvents& FEvents;
    int FSilenced = 0;
    TScrollBarPainter FPainter;
};

class TQtScrollBarPeer final : public TQtControlPeer<TScrollBarPeer> {
public:
    TQtScrollBarPeer(QWidget* Parent, TScrollBarEvents& Events) : TQtControlPeer(new TBarWidget(Events, Parent)) {}

    void SetParams(int Position, int Min, int Max, int SmallChange, int LargeChange) override
    {
        TBarWidget* bar = Bar();
        bar->Silently([&] {
            bar->setRange(Min, Max);
            bar->setValue(Position);
            bar->setSingleStep(SmallChange);
            bar->setPageStep(LargeChange);
        });
    }

private:
    TBarWidget* Bar() const { return static_cast<TBarWidget*>(Widget()); }
};

} // namespace

void RunSilenced(const TScrollBar& Bar, const std::function<void()>& Body)
{
    auto* widget = dynamic_cast<TBarWidget*>(QtWidget(Bar));
    if (widget == nullptr)
        throw std::logic_error("RunSilenced: the scroll bar has no Qt bar of ours");
    widget->Silently(Body);
}

std::unique_ptr<TScrollBarPeer> MakeQtScrollBar(QWidget* Parent, TScrollBarEvents& Events)
{
    return std::make_unique<TQtScrollBarPeer>(Parent, Events);
}
