// SPDX-License-Identifier: MIT
#include "platform/qt/AccessibleWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace {

// Gives marked widgets an accessibility interface with the window role. PresentAsWindow registers
// one factory for the whole program and sets a property on the widget; the factory answers only
// for widgets with that property and leaves the others to Qt.
const char* const WindowMark = "kubikAccessibleWindow";

class TAccessibleWindow : public QAccessibleWidget {
public:
    explicit TAccessibleWindow(QWidget* Widget) : QAccessibleWidget(Widget, QAccessible::Window) {}

    // Only the children on show: a scroll area keeps its own scroll bars as
    // hidden children until the window is made smaller than its controls.
    int childCount() const override { return int(Shown().size()); }

    QAccessibleInterface* child(int Index) const override
    {
        const QList<QWidget*> shown = Shown();
        return Index >= 0 && Index < shown.size() ? QAccessible::queryAccessibleInterface(shown[Index]) : nullptr;
    }

    // Searches the same filtered list that child indexes, so the two agree; -1 for null, for an
    // object that is gone or no widget, and for a child not on show.
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        return Child && Child->object() && Child->object()->isWidgetType()
                   ? int(Shown().indexOf(static_cast<QWidget*>(Child->object())))
                   : -1;
    }

private:
    QList<QWidget*> Shown() const
    {
        QList<QWidget*> shown;
        // isVisibleTo leaves aside whether the window itself is shown, so the list is right before
        // it opens too.
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && child->isVisibleTo(widget()))
                shown.append(child);
        return shown;
    }
};

} // namespace

void PresentAsWindow(QWidget* Window)
{
    // The initialiser of a static local runs once, so further windows add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* Object) -> QAccessibleInterface* {
            if (Object->isWidgetType() && Object->property(WindowMark).toBool())
                return new TAccessibleWindow(static_cast<QWidget*>(Object));
            return nullptr;
        });
        return true;
    }();
    (void)installed;
    // Set before Qt is first asked about the widget, since Qt caches the interface it gets.
    Window->setProperty(WindowMark, true);
}
