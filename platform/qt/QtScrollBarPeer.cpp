// SPDX-License-Identifier: MIT
// The scroll bar's peer: Qt's bar, painted flat by our painter, with the
// keys as the platform's bars take them.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/PaintCopy.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeer.h"
#include "platform/qt/QtPeerMakers.h"
#include "platform/qt/ScrollBarPainter.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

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
    void paintEvent(QPaintEvent* Event) override
    {
        Contain([this, Event] { Paint(Event->region()); });
    }

    // A flat bar: the same parts where the style places them, so the mouse
    // finds them where it always did, shown in one copy.
    void Paint(const QRegion& Region)
    {
        const TParts& parts = Parts();
        // Qt 6.4 marks the held part only inside its own paintEvent, never
        // in the option we read, so the bar keeps the held part itself.
        const QStyle::SubControl down = FPointerOnHeld ? FHeld : QStyle::SC_None;
        const QSize logical = size();
        const QRect page = down == QStyle::SC_ScrollBarSubPage   ? parts.SubPage
                           : down == QStyle::SC_ScrollBarAddPage ? parts.AddPage
                                                                 : QRect();
        const TScrollBarState state{logical,
                                    devicePixelRatioF(),
                                    palette(),
                                    isEnabled(),
                                    hasFocus(),
                                    parts.SubLine,
                                    parts.AddLine,
                                    parts.Thumb,
                                    page,
                                    down == QStyle::SC_ScrollBarSubLine,
                                    down == QStyle::SC_ScrollBarAddLine,
                                    down == QStyle::SC_ScrollBarSlider};
        const QImage& pixels = FPainter.Paint(state);
        FPaintedThumb = parts.Thumb;
        QPoint offset;
        QPaintDevice* target = redirected(&offset);
        if (!CopyIntoPaintTarget(target, offset, Region, pixels, state.Ratio, QPoint(0, 0)))
            QPainter(this).drawImage(0, 0, pixels);
    }

    // A new position changes only the pixels between the old thumb and the
    // new one: a held trough ends at the thumb, so it grows or shrinks by
    // that span too. The rest of the bar would repaint what it shows.
    void sliderChange(SliderChange Change) override
    {
        if (Change != SliderValueChange || FPaintedThumb.isNull()) {
            QScrollBar::sliderChange(Change);
            return;
        }
        // One logical pixel more each side, for a fractional device ratio's rounding.
        update(FPaintedThumb.united(Parts().Thumb).adjusted(-1, -1, 1, 1));
    }

    // The part under Point, found as the style places the parts; the thumb
    // lies over the trough, the arrows at its ends.
    QStyle::SubControl PartAt(const QPoint& Point)
    {
        const TParts& parts = Parts();
        for (const QStyle::SubControl part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                              QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarSubPage,
                                              QStyle::SC_ScrollBarAddPage})
            if (parts.Of(part).contains(Point))
                return part;
        return QStyle::SC_None;
    }

    // Qt takes a press of the left button alone on a bar with a range; a
    // click on the trough that jumps there holds the thumb.
    void mousePressEvent(QMouseEvent* Event) override
    {
        const bool taken = minimum() != maximum() && Event->button() == Qt::LeftButton &&
                           (Event->buttons() & ~Event->button()) == Qt::NoButton;
        const QStyle::SubControl part = taken ? PartAt(Event->position().toPoint()) : QStyle::SC_None;
        QScrollBar::mousePressEvent(Event);
        if (!taken)
            return;
        Hold(isSliderDown() ? QStyle::SC_ScrollBarSlider : part, true);
    }

    // Off an arrow or the trough a held part looks released, as a button
    // does; it looks held again when the pointer comes back. The thumb stays
    // held wherever the pointer goes.
    void mouseMoveEvent(QMouseEvent* Event) override
    {
        QScrollBar::mouseMoveEvent(Event);
        if (FHeld == QStyle::SC_None || FHeld == QStyle::SC_ScrollBarSlider)
            return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        if (style()->styleHint(QStyle::SH_ScrollBar_ScrollWhenPointerLeavesControl, &option, this))
            return; // the part keeps working, so it keeps looking held
        const QPoint at = Event->position().toPoint();
        const bool arrow = FHeld == QStyle::SC_ScrollBarSubLine || FHeld == QStyle::SC_ScrollBarAddLine;
        if (arrow && style()->styleHint(QStyle::SH_ScrollBar_RollBetweenButtons, &option, this)) {
            // Qt hands the press over from one arrow to the other.
            const QStyle::SubControl now = PartAt(at);
            if (now == QStyle::SC_ScrollBarSubLine || now == QStyle::SC_ScrollBarAddLine) {
                Hold(now, true);
                return;
            }
        }
        Hold(FHeld, Parts().Of(FHeld).contains(at));
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        QScrollBar::mouseReleaseEvent(Event);
        if ((Event->buttons() & ~Event->button()) == Qt::NoButton)
            Hold(QStyle::SC_None, false);
    }

    void hideEvent(QHideEvent* Event) override
    {
        QScrollBar::hideEvent(Event);
        Hold(QStyle::SC_None, false);
    }

    void Hold(QStyle::SubControl Part, bool PointerOn)
    {
        if (Part == FHeld && PointerOn == FPointerOnHeld)
            return;
        FHeld = Part;
        FPointerOnHeld = PointerOn;
        update();
    }

    bool event(QEvent* Event) override
    {
        const bool handled = QScrollBar::event(Event);
        // The style's polish clears the opaque mark we set; without it every
        // change repaints the form beneath the bar as well.
        if (Event->type() == QEvent::Polish || Event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent);
        // A new style, or new metrics of the same one, places the parts anew.
        if (Event->type() == QEvent::StyleChange || Event->type() == QEvent::FontChange)
            FPartsKept = 0;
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
    // Where the style places the parts, in logical pixels.
    struct TParts {
        QRect SubLine, AddLine, Thumb, SubPage, AddPage;
        QRect Of(QStyle::SubControl Part) const
        {
            switch (Part) {
            case QStyle::SC_ScrollBarSubLine: return SubLine;
            case QStyle::SC_ScrollBarAddLine: return AddLine;
            case QStyle::SC_ScrollBarSlider: return Thumb;
            case QStyle::SC_ScrollBarSubPage: return SubPage;
            case QStyle::SC_ScrollBarAddPage: return AddPage;
            default: return {};
            }
        }
    };
    // What the style reads from the option to place the parts.
    struct TPartsKey {
        QRect Rect;
        int Minimum, Maximum, Position, PageStep;
        Qt::Orientation Orientation;
        bool UpsideDown;
        Qt::LayoutDirection Direction;
        qreal Dpi;
        bool operator==(const TPartsKey&) const = default;
    };

    // The parts as the style places them now. Asking the style costs a
    // good part of a bar's paint, and a key on a bar asks for the same few
    // positions again and again (an arrow key back and forth): the last
    // few are kept, each under everything the style reads, and all are
    // dropped when the style, the font or the screen changes.
    const TParts& Parts()
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const TPartsKey key{option.rect,        option.minimum,   option.maximum,
                            option.sliderPosition, option.pageStep, option.orientation,
                            option.upsideDown,  option.direction, option.fontMetrics.fontDpi()};
        for (std::size_t i = 0; i < FPartsKept; ++i)
            if (FPartsCache[i].first == key) {
                std::rotate(FPartsCache.begin(), FPartsCache.begin() + static_cast<std::ptrdiff_t>(i),
                            FPartsCache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return FPartsCache.front().second;
            }
        const auto place = [&](QStyle::SubControl Part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, this);
        };
        FPartsKept = std::min(FPartsKept + 1, FPartsCache.size());
        std::rotate(FPartsCache.begin(), FPartsCache.begin() + static_cast<std::ptrdiff_t>(FPartsKept) - 1,
                    FPartsCache.begin() + static_cast<std::ptrdiff_t>(FPartsKept));
        FPartsCache.front() = {key,
                               {place(QStyle::SC_ScrollBarSubLine), place(QStyle::SC_ScrollBarAddLine),
                                place(QStyle::SC_ScrollBarSlider), place(QStyle::SC_ScrollBarSubPage),
                                place(QStyle::SC_ScrollBarAddPage)}};
        return FPartsCache.front().second;
    }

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
    QStyle::SubControl FHeld = QStyle::SC_None;
    bool FPointerOnHeld = false;
    QRect FPaintedThumb; // where the last paint put the thumb
    std::array<std::pair<TPartsKey, TParts>, 4> FPartsCache{}; // most recent first
    std::size_t FPartsKept = 0;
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
