// SPDX-License-Identifier: MIT
#include "platform/qt/QtPeer.h"

#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/Form.h"

// Casts a control's or form's peer across to the Qt interface it also implements; a peer without
// that interface throws std::bad_cast.
QWidget* QtWidget(const TControl& Control)
{
    return dynamic_cast<TQtWidgetPeer&>(Control.Peer()).Widget();
}

QWidget* QtWindow(const TForm& Form)
{
    return dynamic_cast<TQtFormWindows&>(Form.Peer()).Window();
}

QWidget* QtClientArea(const TForm& Form)
{
    return dynamic_cast<TQtFormWindows&>(Form.Peer()).ClientArea();
}
