// SPDX-License-Identifier: MIT
// The push button's peer.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeerMakers.h"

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

class TQtButtonPeer final : public TQtControlPeer<TButtonPeer> {
public:
    TQtButtonPeer(QWidget* Parent, TButtonEvents& Events) : TQtControlPeer(new TPushButton(Parent))
    {
        auto* button = static_cast<QPushButton*>(Widget());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, [&Events] { Contain([&Events] { Events.Clicked(); }); });
    }

    void SetCaption(const std::string& Value) override
    {
        static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Value));
    }
};

} // namespace

std::unique_ptr<TButtonPeer> MakeQtButton(QWidget* Parent, TButtonEvents& Events)
{
    return std::make_unique<TQtButtonPeer>(Parent, Events);
}
