#include "platform/ScrollBar.h"

#include "platform/Application.h"
#include "platform/Exception.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <string>

class TScrollBar::TWidget : public QScrollBar {
public:
    TWidget(TScrollBar* AOwner, QWidget* AParent) : QScrollBar(Qt::Horizontal, AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::StrongFocus); // Qt's bars skip the tab chain by default
        setAttribute(Qt::WA_OpaquePaintEvent); // our painting covers every pixel
        setSingleStep(1);
        setPageStep(1);
        connect(this, &QAbstractSlider::valueChanged, this, [this] {
            if (!FSilent)
                Application->Deliver([this] { FOwner->Change(); });
        });
    }

    // Runs Body without delivering the change events it causes.
    template <class F> void Silently(F Body)
    {
        FSilent = true;
        Body();
        FSilent = false;
    }

protected:
    // A flat bar: the same parts where the style places them (so the mouse
    // finds them where it always did), drawn with plain fills. Qt's own
    // bar painting costs several frames of the picture per change.
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        auto part = [&](QStyle::SubControl Part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, this);
        };
        const QPalette& colours = palette();
        const QColor face = colours.color(QPalette::Button);
        const QColor edge = colours.color(QPalette::Mid);
        const QColor ink = colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid);
        auto pressed = [&](QStyle::SubControl Part) {
            return (option.activeSubControls & Part) && (option.state & QStyle::State_Sunken);
        };

        QPainter painter(this);
        painter.fillRect(rect(), colours.color(QPalette::Window).darker(108));
        auto button = [&](const QRect& R, bool Down) {
            painter.fillRect(R, Down ? face.darker(115) : face);
            painter.setPen(edge);
            painter.drawRect(R.adjusted(0, 0, -1, -1));
        };
        auto arrow = [&](const QRect& R, bool Left) {
            const QPoint c = R.center();
            const int h = std::max(2, std::min(R.width(), R.height()) / 4);
            const QPoint tip = Left ? QPoint(c.x() - h / 2, c.y()) : QPoint(c.x() + h / 2, c.y());
            const int back = Left ? c.x() + h / 2 : c.x() - h / 2;
            const QPoint triangle[] = {tip, QPoint(back, c.y() - h), QPoint(back, c.y() + h)};
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawPolygon(triangle, 3);
            painter.setBrush(Qt::NoBrush);
        };
        const QRect sub = part(QStyle::SC_ScrollBarSubLine), add = part(QStyle::SC_ScrollBarAddLine);
        button(sub, pressed(QStyle::SC_ScrollBarSubLine));
        arrow(sub, true);
        button(add, pressed(QStyle::SC_ScrollBarAddLine));
        arrow(add, false);
        button(part(QStyle::SC_ScrollBarSlider), pressed(QStyle::SC_ScrollBarSlider));
        if (hasFocus()) {
            // The keyboard user needs to see which bar the keys move.
            painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
            painter.drawRect(rect().adjusted(1, 1, -1, -1));
        }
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
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: Step(-singleStep()); break;
        case Qt::Key_Right:
        case Qt::Key_Down: Step(singleStep()); break;
        case Qt::Key_PageUp: Step(-pageStep()); break;
        case Qt::Key_PageDown: Step(pageStep()); break;
        case Qt::Key_Home: setValue(minimum()); break;
        case Qt::Key_End: setValue(maximum()); break;
        default: Event->ignore(); return;
        }
        Event->accept();
    }

private:
    void Step(int Delta)
    {
        const long long target = static_cast<long long>(value()) + Delta;
        setValue(static_cast<int>(std::clamp<long long>(target, minimum(), maximum())));
    }

    TScrollBar* FOwner;
    bool FSilent = false;
};

TScrollBar::TScrollBar(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new TWidget(this, AParent)) {}

TScrollBar::TWidget* TScrollBar::Bar() const
{
    return static_cast<TWidget*>(Widget());
}

int TScrollBar::Min() const { return Bar()->minimum(); }
int TScrollBar::Max() const { return Bar()->maximum(); }
int TScrollBar::Position() const { return Bar()->value(); }
int TScrollBar::SmallChange() const { return Bar()->singleStep(); }
void TScrollBar::SetSmallChange(int Value) { Bar()->setSingleStep(Value); }
int TScrollBar::LargeChange() const { return Bar()->pageStep(); }
void TScrollBar::SetLargeChange(int Value) { Bar()->setPageStep(Value); }

void TScrollBar::SetPosition(int Value)
{
    SetParams(Value, Min(), Max());
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    const int before = Position();
    LoadParams(APosition, AMin, AMax);
    if (Position() != before)
        Change();
}

void TScrollBar::LoadParams(int APosition, int AMin, int AMax)
{
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar range " + std::to_string(AMin) + ".." + std::to_string(AMax) +
                                " is empty");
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
