#include "platform/Label.h"

#include <QFontMetrics>
#include <QLabel>

TLabel::TLabel(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new QLabel(AParent))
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
    static_cast<QLabel*>(Widget())->setText(QString::fromStdString(Value));
    SetBounds(Left(), Top(), Width(), Height());
    NameFocusControl();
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
