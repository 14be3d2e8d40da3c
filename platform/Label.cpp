#include "platform/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {

// A caption is one line of plain text at the top left, drawn at its
// baseline. QLabel's own paint breaks it into lines through a full text
// layout first, which doubles the cost of a value label's repaint on
// every bar change.
class TLabelWidget : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this); // the background is already filled
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QPointF(0, fontMetrics().ascent()), text());
    }
};

} // namespace

TLabel::TLabel(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new TLabelWidget(AParent))
{
    auto* label = static_cast<QLabel*>(Widget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    // Opaque, so a new caption repaints the label and not the form beneath.
    label->setAutoFillBackground(true);
}

void TLabel::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    SetBounds(Left(), Top(), Width(), Height()); // the size follows FCaption
    static_cast<QLabel*>(Widget())->setText(QString::fromStdString(Value));
    NameFocusControl();
}

void TLabel::Place(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A label's size is its caption's. Fixed, a new caption does not make
    // Qt post a relayout request to the form, which wakes the event loop
    // on every change of a value label.
    Widget()->setFixedSize(AWidth, AHeight);
    TControl::Place(ALeft, ATop, AWidth, AHeight);
}

void TLabel::SetFocusControl(TControl* Value)
{
    FFocusControl = Value;
    static_cast<QLabel*>(Widget())->setBuddy(Value ? Value->Widget() : nullptr);
    NameFocusControl();
}

void TLabel::NameFocusControl()
{
    if (FFocusControl)
        FFocusControl->Widget()->setAccessibleName(QString::fromStdString(FCaption).trimmed());
}

void TLabel::AdjustSize(int& AWidth, int& AHeight)
{
    const QFontMetrics metrics(Widget()->font());
    AWidth = metrics.horizontalAdvance(QString::fromStdString(FCaption));
    AHeight = metrics.height();
}
