// SPDX-License-Identifier: MIT
#pragma once
// For the Qt backend's own files: a peer that is one widget, placed in
// device pixels on Qt's logical grid.
#include "platform/qt/DisplayScale.h"
#include "platform/qt/QtPeer.h"

#include <QWidget>

template <class TPeer> class TQtControlPeer : public TPeer, public TQtWidgetPeer {
public:
    explicit TQtControlPeer(QWidget* AWidget) : FWidget(AWidget) {}
    ~TQtControlPeer() override { delete FWidget; }

    QWidget* Widget() const override { return FWidget; }

    void Place(int Left, int Top, int Width, int Height) override
    {
        const double ratio = DeviceRatioOf(FWidget);
        FWidget->setGeometry(ToLogical(Left, ratio), ToLogical(Top, ratio), ToLogical(Width, ratio),
                             ToLogical(Height, ratio));
    }
    bool Focused() const override { return FWidget->hasFocus(); }
    void SetFocus() override { FWidget->setFocus(Qt::OtherFocusReason); }

private:
    QWidget* FWidget;
};
