// SPDX-License-Identifier: MIT
#include "platform/qt/Button.h"

#include "platform/qt/ErrorNet.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Space presses a focused button, as in Qt; Enter does too, as users of
// the original platform expect, without making the button a default one.
class TPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && (Event->modifiers() & ~Qt::KeypadModifier) == 0) {
            click();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }
};

} // namespace

TButton::TButton(const TOwnerKey& Key) : TControl(Key, [](QWidget* Parent) { return new TPushButton(Parent); })
{
    auto* button = static_cast<QPushButton*>(Widget());
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { Contain([this] { Click(); }); });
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
