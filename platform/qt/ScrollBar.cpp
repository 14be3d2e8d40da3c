// SPDX-License-Identifier: MIT
#include "platform/qt/ScrollBar.h"

#include "platform/base/Exception.h"
#include "platform/qt/ErrorNet.h"
#include "platform/qt/ScrollBarPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <string>

// Keeps a Qt scroll bar behind TScrollBar and decides how a change of position reaches OnChange.
// The user's changes arrive through Qt's valueChanged, which the widget passes to the owner's
// Change inside Contain. Changes from code go through SetParams, which moves the bar silently and
// then calls Change itself, so errors reach the caller. During loading the position and bounds
// wait in FStored until Loaded checks and applies them together.
class TScrollBar::TWidget : public QScrollBar {
public:
    TWidget(TScrollBar* AOwner, QWidget* AParent) : QScrollBar(Qt::Horizontal, AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::StrongFocus); // Qt's bars skip the tab chain by default
        setAttribute(Qt::WA_OpaquePaintEvent); // our painting covers every pixel
        // Qt's page step starts at 10; here both steps are 1 until SetSmallChange or
        // SetLargeChange sets them.
        setSingleStep(1);
        setPageStep(1);
        connect(this, &QAbstractSlider::valueChanged, this, [this] {
            // Change made by code is announced by SetParams, so an unsilenced signal there would
            // run the handler twice.
            if (FSilenced == 0)
                Contain([this] { FOwner->Change(); });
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
        // An exception must not travel through Qt's event dispatch.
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
        // The state holds references, so the size and the part rectangles are locals that outlive
        // the painter's call.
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
        // The base class goes first, because the mark has to be set again after the polish has
        // cleared it.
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
        // The focus ring is part of the painted picture, so gaining or losing focus needs a
        // repaint.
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
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: Step(-singleStep()); break;
        case Qt::Key_Right:
        case Qt::Key_Down: Step(singleStep()); break;
        case Qt::Key_PageUp: Step(-pageStep()); break;
        case Qt::Key_PageDown: Step(pageStep()); break;
        case Qt::Key_Home: setValue(minimum()); break;
        case Qt::Key_End: setValue(maximum()); break;
        // An ignored key goes on to the parent widget; the return keeps it from being accepted
        // below.
        default: Event->ignore(); return;
        }
        Event->accept();
    }

private:
    void Step(int Delta)
    {
        // The sum is taken in 64 bits, since a value near the int limit plus a step could
        // overflow. At 98 with a step of 5 and a maximum of 100, 103 becomes 100. A step at the
        // end of the range leaves the value alone, so Qt sends no signal.
        const long long target = static_cast<long long>(value()) + Delta;
        setValue(static_cast<int>(std::clamp<long long>(target, minimum(), maximum())));
    }

    // While one lives, the bar's changes deliver no events.
    class TSilence {
    public:
        // A count, not a flag: with two nested silences it goes 0, 1, 2, 1, 0, and the inner one's
        // end does not wake events early.
        explicit TSilence(TWidget& Bar) : FBar(Bar) { ++FBar.FSilenced; }
        ~TSilence() { --FBar.FSilenced; }
        TSilence(const TSilence&) = delete;
        TSilence& operator=(const TSilence&) = delete;

    private:
        TWidget& FBar;
    };

    TScrollBar* FOwner;
    int FSilenced = 0;
    TScrollBarPainter FPainter;
};

TScrollBar::TScrollBar(const TOwnerKey& Key)
    : TControl(Key, [this](QWidget* Parent) { return new TWidget(this, Parent); })
{
}

TScrollBar::TWidget* TScrollBar::Bar() const
{
    // The cast is unchecked and relies on the maker passed to TControl in the constructor, which
    // creates a TWidget.
    return static_cast<TWidget*>(Widget());
}

int TScrollBar::Min() const { return Bar()->minimum(); }
int TScrollBar::Max() const { return Bar()->maximum(); }
int TScrollBar::Position() const { return Bar()->value(); }
int TScrollBar::SmallChange() const { return Bar()->singleStep(); }
void TScrollBar::SetSmallChange(int Value) { Bar()->setSingleStep(Value); }
int TScrollBar::LargeChange() const { return Bar()->pageStep(); }
void TScrollBar::SetLargeChange(int Value) { Bar()->setPageStep(Value); }

// While loading, the value is only stored, so properties may come in any order: position 150 read
// before a maximum of 200 would otherwise be cut to 100. Position() still reads the bar meanwhile.
void TScrollBar::SetPosition(int Value)
{
    if (Loading())
        FStored.Position = Value;
    else
        SetParams(Value, Min(), Max());
}

// Outside loading, a new minimum can move the position: at 10 in 0..100, SetMin(20) gives 20 and
// runs OnChange.
void TScrollBar::SetMin(int Value)
{
    if (Loading())
        FStored.Min = Value;
    else
        SetParams(Position(), Value, Max());
}

void TScrollBar::SetMax(int Value)
{
    if (Loading())
        FStored.Max = Value;
    else
        SetParams(Position(), Min(), Value);
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    // The handler runs after range and position are both in place, and once at most. From 50 in
    // 0..100, SetParams(120, 0, 80) ends at 80 and calls Change once.
    const int before = Position();
    LoadParams(APosition, AMin, AMax);
    if (Position() != before)
        Change();
}

void TScrollBar::Loaded()
{
    // Stored values are checked strictly here, as LoadParams would quietly clamp a position
    // outside the range.
    if (FStored.Max < FStored.Min)
        throw EInvalidOperation("scroll bar range is empty");
    if (FStored.Position < FStored.Min || FStored.Position > FStored.Max)
        throw EInvalidOperation("scroll bar position outside its range");
    LoadParams(FStored.Position, FStored.Min, FStored.Max);
    TControl::Loaded();
}

void TScrollBar::LoadParams(int APosition, int AMin, int AMax)
{
    // Checked before the bar is touched, so a refused range leaves it unchanged; std::clamp also
    // needs ordered bounds.
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar range " + std::to_string(AMin) + ".." + std::to_string(AMax) +
                                " is empty");
    // setRange may move the value itself: from 90, a range of 0..50 gives 50 before setValue can
    // make it 30. Silencing both hides that step.
    Bar()->Silently([&] {
        Bar()->setRange(AMin, AMax);
        Bar()->setValue(std::clamp(APosition, AMin, AMax));
    });
}

void TScrollBar::Change()
{
    if (OnChange)
        OnChange(this);
}
