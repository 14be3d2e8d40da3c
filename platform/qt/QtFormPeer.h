// SPDX-License-Identifier: MIT
#pragma once
// For the Qt backend's own files: the windows behind a form's peer.
class QWidget;

class TQtFormWindows {
public:
    virtual QWidget* Window() const = 0;
    virtual QWidget* ClientArea() const = 0;

protected:
    ~TQtFormWindows() = default;
};
