// SPDX-License-Identifier: MIT
#include "platform/qt/ScrollBar.h"

#include "platform/base/Exception.h"
#include "platform/qt/ErrorNet.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
#include <array>
#include <string>

namespace {

// Plain rectangles written into an RGB32 image, given in logical pixels.
class TPixels {
public:
    TPixels(QImage& Image, qreal Ratio)
        : FBits(reinterpret_cast<QRgb*>(Image.bits())), FStride(Image.bytesPerLine() / 4), FRatio(Ratio),
          FAll(QPoint(0, 0), Image.size())
    {
    }

    void Fill(const QRect& R, QRgb Colour)
    {
        const QRect r = Device(R);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = FBits + std::ptrdiff_t{y} * FStride;
            std::fill(row + r.left(), row + r.right() + 1, Colour);
        }
    }

    // R's pixels as they are in From, an image of the same size.
    void Copy(const QRect& R, const QImage& From)
    {
        const QRect r = Device(R);
        const auto* source = reinterpret_cast<const QRgb*>(From.constBits());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const std::ptrdiff_t row = std::ptrdiff_t{y} * FStride;
            std::copy(source + row + r.left(), source + row + r.right() + 1, FBits + row + r.left());
        }
    }

    // The ring of R, Width pixels thick, inside R: four rectangles.
    static std::array<QRect, 4> RingOf(const QRect& R, int Width)
    {
        return {QRect(R.left(), R.top(), R.width(), Width), QRect(R.left(), R.bottom() - Width + 1, R.width(), Width),
                QRect(R.left(), R.top(), Width, R.height()), QRect(R.right() - Width + 1, R.top(), Width, R.height())};
    }

    void Ring(const QRect& R, int Width, QRgb Colour)
    {
        for (const QRect& side : RingOf(R, Width))
            Fill(side, Colour);
    }

    void Button(const QRect& R, QRgb Face, QRgb Edge)
    {
        Fill(R, Face);
        Ring(R, 1, Edge);
    }

private:
    QRect Device(const QRect& R) const
    {
        return QRectF(QPointF(R.topLeft()) * FRatio, QSizeF(R.size()) * FRatio).toAlignedRect() & FAll;
    }

    QRgb* FBits;
    std::ptrdiff_t FStride;
    qreal FRatio;
    QRect FAll;
};

} // namespace

class TScrollBar::TWidget : public QScrollBar {
public:
    TWidget(TScrollBar* AOwner, QWidget* AParent) : QScrollBar(Qt::Horizontal, AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::StrongFocus); // Qt's bars skip the tab chain by default
        setAttribute(Qt::WA_OpaquePaintEvent); // our painting covers every pixel
        setSingleStep(1);
        setPageStep(1);
        connect(this, &QAbstractSlider::valueChanged, this, [this] {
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
    // A flat bar: the same parts where the style places them (so the mouse
    // finds them where it always did), in plain rectangles. Its pixels are
    // written straight into an image and shown in one copy, since even
    // Qt's rectangle fills cost a good part of a frame of the picture. A
    // change moves only the thumb, so the rest (groove, arrow buttons) is
    // kept drawn and redrawn only when its size, colours or state change.
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const auto pressed = [&](QStyle::SubControl Part) {
            return (option.activeSubControls & Part) && (option.state & QStyle::State_Sunken);
        };
        const qreal ratio = devicePixelRatioF();
        const QPalette& colours = palette(); // in the group of the window's state
        const TLook look{size(),
                         ratio,
                         colours.cacheKey(),
                         colours.currentColorGroup(),
                         isEnabled(),
                         pressed(QStyle::SC_ScrollBarSubLine),
                         pressed(QStyle::SC_ScrollBarAddLine)};
        const bool rebuild = !(look == FLook) || FBase.isNull();
        if (rebuild) {
            FLook = look;
            DrawBase(option);
            FPixels = FBase.copy();
            FPixels.setDevicePixelRatio(ratio);
        }
        TPixels pixels(FPixels, ratio);
        if (!rebuild) {
            // Only the thumb and the focus mark of the last paint lie over
            // the kept parts; put those pixels back.
            pixels.Copy(FThumb, FBase);
            if (FFocusMark)
                for (const QRect& side : TPixels::RingOf(rect(), 2))
                    pixels.Copy(side, FBase);
        }
        FThumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        pixels.Button(FThumb, pressed(QStyle::SC_ScrollBarSlider) ? FColours.FaceDown : FColours.Face, FColours.Edge);
        FFocusMark = hasFocus(); // the keyboard user needs to see which bar the keys move
        if (FFocusMark)
            pixels.Ring(rect(), 2, FColours.Focus);

        QPainter painter(this);
        painter.drawImage(0, 0, FPixels);
    }

    bool event(QEvent* Event) override
    {
        const bool handled = QScrollBar::event(Event);
        // The style's polish clears the opaque mark we set; without it every
        // change repaints the form beneath the bar as well.
        if (Event->type() == QEvent::Polish || Event->type() == QEvent::StyleChange) {
            setAttribute(Qt::WA_OpaquePaintEvent);
            FBase = QImage(); // the parts may sit elsewhere now
        }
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

    // What the kept parts depend on.
    struct TLook {
        QSize Size;
        qreal Ratio = 0;
        qint64 Palette = 0;
        QPalette::ColorGroup Group = QPalette::Active;
        bool Enabled = false, SubDown = false, AddDown = false;
        bool operator==(const TLook&) const = default;
    };

    // The groove and both arrow buttons, into FBase.
    void DrawBase(const QStyleOptionSlider& Option)
    {
        const QPalette& colours = palette();
        FColours.Face = colours.color(QPalette::Button).rgb();
        FColours.FaceDown = colours.color(QPalette::Button).darker(115).rgb();
        FColours.Edge = colours.color(QPalette::Mid).rgb();
        FColours.Focus = colours.color(QPalette::Highlight).rgb();
        const QRgb ink = colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid).rgb();

        const QSize pixelSize = size() * FLook.Ratio;
        FBase = QImage(pixelSize, QImage::Format_RGB32);
        TPixels pixels(FBase, FLook.Ratio);
        pixels.Fill(rect(), colours.color(QPalette::Window).darker(108).rgb());
        // A solid triangle pointing left or right, one column at a time.
        const auto arrow = [&](const QRect& R, bool Left) {
            const QPoint c = R.center();
            const int h = std::max(2, std::min(R.width(), R.height()) / 4);
            const int tip = Left ? c.x() - h / 2 : c.x() + h / 2;
            const int span = 2 * (h / 2);
            for (int d = 0; d <= span; ++d) {
                const int half = span == 0 ? h : d * h / span;
                pixels.Fill(QRect(Left ? tip + d : tip - d, c.y() - half, 1, 2 * half + 1), ink);
            }
        };
        const auto part = [&](QStyle::SubControl Part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &Option, Part, this);
        };
        const QRect sub = part(QStyle::SC_ScrollBarSubLine), add = part(QStyle::SC_ScrollBarAddLine);
        pixels.Button(sub, FLook.SubDown ? FColours.FaceDown : FColours.Face, FColours.Edge);
        arrow(sub, true);
        pixels.Button(add, FLook.AddDown ? FColours.FaceDown : FColours.Face, FColours.Edge);
        arrow(add, false);
    }

    // While one lives, the bar's changes deliver no events.
    class TSilence {
    public:
        explicit TSilence(TWidget& Bar) : FBar(Bar) { ++FBar.FSilenced; }
        ~TSilence() { --FBar.FSilenced; }
        TSilence(const TSilence&) = delete;
        TSilence& operator=(const TSilence&) = delete;

    private:
        TWidget& FBar;
    };

    TScrollBar* FOwner;
    int FSilenced = 0;
    TLook FLook;
    struct {
        QRgb Face = 0, FaceDown = 0, Edge = 0, Focus = 0;
    } FColours;
    QImage FBase;   // the bar without its thumb and focus mark
    QImage FPixels; // the bar as last drawn
    QRect FThumb;   // where FPixels has its thumb
    bool FFocusMark = false;
};

TScrollBar::TScrollBar(const TOwnerKey& Key)
    : TControl(Key, [this](QWidget* Parent) { return new TWidget(this, Parent); })
{
}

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
    if (Loading())
        FStored.Position = Value;
    else
        SetParams(Value, Min(), Max());
}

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
    const int before = Position();
    LoadParams(APosition, AMin, AMax);
    if (Position() != before)
        Change();
}

void TScrollBar::Loaded()
{
    if (FStored.Max < FStored.Min)
        throw EInvalidOperation("scroll bar range is empty");
    if (FStored.Position < FStored.Min || FStored.Position > FStored.Max)
        throw EInvalidOperation("scroll bar position outside its range");
    LoadParams(FStored.Position, FStored.Min, FStored.Max);
    TControl::Loaded();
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
