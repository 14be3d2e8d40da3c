#include "platform/ScrollBar.h"

#include "platform/Application.h"
#include "platform/Exception.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <string>

class TScrollBar::TWidget : public QScrollBar {
public:
    TWidget(TScrollBar* AOwner, QWidget* AParent) : QScrollBar(Qt::Horizontal, AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::StrongFocus); // Qt's bars skip the tab chain by default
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
    void paintEvent(QPaintEvent* Event) override
    {
        QScrollBar::paintEvent(Event);
        if (!hasFocus())
            return;
        // Qt's own look gives a focused bar no mark; the keyboard user needs one.
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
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
