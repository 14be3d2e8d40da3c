// SPDX-License-Identifier: MIT
#include "platform/qt/QtMessageBox.h"

#include "platform/base/text/BreakAtBlanks.h"
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/WindowIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

// The window the box belongs to: the one the user works in, else the one
// given (the main form). None at start-up, before any window is up.
QWindow* OwnerWindow(QWidget* Fallback)
{
    if (QWidget* active = QApplication::activeWindow())
        return active->windowHandle();
    if (Fallback && Fallback->isVisible())
        return Fallback->windowHandle();
    return nullptr;
}

// A message box whose text keeps its lines and whose outer frame stands in
// the middle of the screen's free area. Qt would wrap the text at half the
// screen's width (breaking web addresses at their slashes) and place the
// box by a guessed frame, 30-40 px above the middle.
class TCentredBox : public QMessageBox {
public:
    explicit TCentredBox(QWindow* Owner) : FOwner(Owner)
    {
        // The window manager learns the frame only once the box is mapped:
        // it is looked at again a few times then, and the box moved if the
        // frame is not the one it was placed for.
        FFrameCheck.setInterval(20);
        connect(&FFrameCheck, &QTimer::timeout, this, [this] { Contain([this] { CheckFrame(); }); });
    }

    // The text as given; the label shows it with line breaks of ours.
    void SetText(const QString& Text)
    {
        FText = Text;
        setText(Text);
    }

protected:
    void showEvent(QShowEvent* Event) override
    {
        QMessageBox::showEvent(Event); // Qt's own sizing and placing first
        if (Event->spontaneous())
            return;
        // Until the box's own frame is known, the owner's is the best guess:
        // the same window manager decorates both.
        const QMargins frame = FOwner ? FOwner->frameMargins() : QMargins();
        FitText(frame);
        Centre(frame);
        FShown = true;
        FFrameChecks = 0;
        FFrameCheck.start();
    }

    // QMessageBox sizes itself again on every layout request, wrapping the
    // text anew, and its sizing and ours would take turns for ever: once
    // shown, the box is sized here only.
    bool event(QEvent* Event) override
    {
        if (Event->type() != QEvent::LayoutRequest || !FShown)
            return QMessageBox::event(Event);
        const bool done = QDialog::event(Event);
        FitText(FPlacedFor);
        Centre(FPlacedFor);
        return done;
    }

    // The X server may size the window after the box was placed for its
    // new size (under load, past the last layout request): the place
    // follows the size the window has taken.
    void resizeEvent(QResizeEvent* Event) override
    {
        QMessageBox::resizeEvent(Event);
        if (FShown)
            Centre(FPlacedFor);
    }

    void hideEvent(QHideEvent* Event) override
    {
        FFrameCheck.stop();
        FShown = false;
        QMessageBox::hideEvent(Event);
    }

private:
    void CheckFrame()
    {
        if (++FFrameChecks > 50)
            FFrameCheck.stop();
        if (windowHandle() && windowHandle()->frameMargins() != FPlacedFor) {
            FitText(windowHandle()->frameMargins());
            Centre(windowHandle()->frameMargins());
        }
    }

    QScreen* TargetScreen() const
    {
        if (FOwner && FOwner->screen())
            return FOwner->screen();
        if (QScreen* under = QGuiApplication::screenAt(QCursor::pos()))
            return under;
        return QGuiApplication::primaryScreen();
    }

    // One line when the screen has room for it; else lines broken at the
    // blanks only, as wide as the screen allows.
    void FitText(const QMargins& Frame)
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QScreen* screen = TargetScreen();
        if (!label || !screen || !layout())
            return;
        // Each setter here asks for a new layout even when nothing changes,
        // and a layout request comes back here: only changes are made.
        if (label->wordWrap())
            label->setWordWrap(false);
        layout()->activate();
        const int around = layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
        const int room = screen->availableGeometry().width() - Frame.left() - Frame.right() - around;
        const QFontMetrics metrics = label->fontMetrics();
        const QString lines = QString::fromStdString(BreakAtBlanks(
            FText.toStdString(), room,
            [&metrics](const std::string& Line) { return metrics.horizontalAdvance(QString::fromStdString(Line)); }));
        if (label->text() != lines)
            label->setText(lines);
        layout()->activate();
        if (size() != layout()->totalMinimumSize())
            setFixedSize(layout()->totalMinimumSize());
    }

    void Centre(const QMargins& Frame)
    {
        QScreen* screen = TargetScreen();
        if (!screen)
            return;
        FPlacedFor = Frame;
        const QRect area = screen->availableGeometry();
        const QSize outer = size().grownBy(Frame);
        // Half the room left over, rounded down even when the box is the
        // larger (where C++'s division would round towards the middle).
        const auto half = [](int Room) { return Room >= 0 ? Room / 2 : (Room - 1) / 2; };
        const QPoint frameTopLeft(area.x() + half(area.width() - outer.width()),
                                  area.y() + half(area.height() - outer.height()));
        setGeometry(QRect(frameTopLeft + QPoint(Frame.left(), Frame.top()), size()));
    }

    QPointer<QWindow> FOwner; // may go while the box is up
    QTimer FFrameCheck;
    int FFrameChecks = 0;
    bool FShown = false;
    QString FText;
    QMargins FPlacedFor;
};

} // namespace

void ShowQtMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon, QWidget* Fallback)
{
    InstallWindowIcon(); // a box shown before the main window has the icon too
    QWindow* owner = OwnerWindow(Fallback);
    TCentredBox box(owner);
    box.setWindowTitle(QString::fromStdString(Caption));
    box.SetText(QString::fromStdString(Text));
    box.setTextFormat(Qt::PlainText);
    switch (Icon) {
    case mbNoIcon: box.setIcon(QMessageBox::NoIcon); break;
    case mbStop: box.setIcon(QMessageBox::Critical); break;
    case mbInformation: box.setIcon(QMessageBox::Information); break;
    case mbWarning: box.setIcon(QMessageBox::Warning); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // the desktop theme's check mark: text only
    // A transient of its owner: the compositor keeps it above that window
    // (xdg_toplevel.set_parent on Wayland, WM_TRANSIENT_FOR on X11). It has
    // no parent widget, so it is still placed on the screen, not the owner.
    if (owner) {
        box.winId();
        box.windowHandle()->setTransientParent(owner);
    }
    box.exec();
}
