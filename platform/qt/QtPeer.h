// SPDX-License-Identifier: MIT
#pragma once
// For the Qt backend's own files and its tests: the widget behind a
// control's peer, and the windows behind a form's.
#include <functional>

class QWidget;
class TControl;
class TForm;
class TScrollBar;

// Every Qt peer is one widget.
class TQtWidgetPeer {
public:
    virtual QWidget* Widget() const = 0;

protected:
    ~TQtWidgetPeer() = default;
};

// A form's peer is two: the top-level window and the area in it that
// holds the controls.
class TQtFormWindows {
public:
    virtual QWidget* Window() const = 0;
    virtual QWidget* ClientArea() const = 0;

protected:
    ~TQtFormWindows() = default;
};

QWidget* QtWidget(const TControl& Control);
// The form's top-level window and the area holding its controls.
QWidget* QtWindow(const TForm& Form);
QWidget* QtClientArea(const TForm& Form);

// Runs Body as the bar's peer runs its own changes to the native bar: the
// changes Body causes deliver no events, and a Body that throws leaves the
// bar reporting the user's changes again.
void RunSilenced(const TScrollBar& Bar, const std::function<void()>& Body);
