#include "platform/ScrollBar.h"

#include "platform/Application.h"
#include "platform/Exception.h"

#include <QImage>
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
    bool event(QEvent* Event) override
    {
        const bool handled = QScrollBar::event(Event);
        // The style's polish clears the opaque mark we set; without it every
        // change repaints the form beneath the bar as well.
        if (Event->type() == QEvent::Polish || Event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }

    // A flat bar: the same parts where the style places them (so the mouse
    // finds them where it always did), in plain rectangles. Every change
    // moves the thumb, so the bar is drawn anew each time; its pixels are
    // written straight into an image and shown in one copy, since even
    // Qt's rectangle fills cost a good part of a frame of the picture.
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        auto part = [&](QStyle::SubControl Part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, this);
        };
        const QPalette& colours = palette();
        const QRgb face = colours.color(QPalette::Button).rgb();
        const QRgb faceDown = colours.color(QPalette::Button).darker(115).rgb();
        const QRgb edge = colours.color(QPalette::Mid).rgb();
        const QRgb ink = colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid).rgb();
        auto pressed = [&](QStyle::SubControl Part) {
            return (option.activeSubControls & Part) && (option.state & QStyle::State_Sunken);
        };

        const qreal ratio = devicePixelRatioF();
        const QSize pixels = size() * ratio;
        if (FPixels.size() != pixels) {
            FPixels = QImage(pixels, QImage::Format_RGB32);
            FPixels.setDevicePixelRatio(ratio);
        }
        // Logical rectangles, clipped, in device pixels.
        const QRect all(QPoint(0, 0), pixels);
        auto fill = [&](const QRect& R, QRgb Colour) {
            const QRect r = QRectF(QPointF(R.topLeft()) * ratio, QSizeF(R.size()) * ratio).toAlignedRect() & all;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(FPixels.scanLine(y));
                std::fill(row + r.left(), row + r.right() + 1, Colour);
            }
        };
        // The ring of R, Width pixels thick, inside R.
        auto ring = [&](const QRect& R, int Width, QRgb Colour) {
            fill(QRect(R.left(), R.top(), R.width(), Width), Colour);
            fill(QRect(R.left(), R.bottom() - Width + 1, R.width(), Width), Colour);
            fill(QRect(R.left(), R.top(), Width, R.height()), Colour);
            fill(QRect(R.right() - Width + 1, R.top(), Width, R.height()), Colour);
        };
        fill(rect(), colours.color(QPalette::Window).darker(108).rgb());
        auto button = [&](const QRect& R, bool Down) {
            fill(R, Down ? faceDown : face);
            ring(R, 1, edge);
        };
        // A solid triangle pointing left or right, one column at a time.
        auto arrow = [&](const QRect& R, bool Left) {
            const QPoint c = R.center();
            const int h = std::max(2, std::min(R.width(), R.height()) / 4);
            const int tip = Left ? c.x() - h / 2 : c.x() + h / 2;
            const int span = 2 * (h / 2);
            for (int d = 0; d <= span; ++d) {
                const int half = span == 0 ? h : d * h / span;
                fill(QRect(Left ? tip + d : tip - d, c.y() - half, 1, 2 * half + 1), ink);
            }
        };
        const QRect sub = part(QStyle::SC_ScrollBarSubLine), add = part(QStyle::SC_ScrollBarAddLine);
        button(sub, pressed(QStyle::SC_ScrollBarSubLine));
        arrow(sub, true);
        button(add, pressed(QStyle::SC_ScrollBarAddLine));
        arrow(add, false);
        button(part(QStyle::SC_ScrollBarSlider), pressed(QStyle::SC_ScrollBarSlider));
        if (hasFocus()) // the keyboard user needs to see which bar the keys move
            ring(rect(), 2, colours.color(QPalette::Highlight).rgb());

        QPainter painter(this);
        painter.drawImage(0, 0, FPixels);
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
    QImage FPixels; // the bar as last drawn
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
