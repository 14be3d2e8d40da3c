/*
 * Wraps a QPushButton and routes its clicks through Application->Deliver to OnClick, so a
 * handler's exception is shown instead of reaching Qt.
 */
#include "platform/Button.h"

#include "platform/Application.h"

#include <QPushButton>

TButton::TButton(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new QPushButton(AParent))
{
    auto* button = static_cast<QPushButton*>(Widget());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    // With the button as context, the connection ends when the widget is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        Application->Deliver([this] { Click(); });
    });
}

void TButton::SetCaption(const std::string& Value)
{
    FCaption = Value;
    static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Value));
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}
