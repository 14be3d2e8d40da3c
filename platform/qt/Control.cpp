// SPDX-License-Identifier: MIT
#include "platform/qt/Control.h"

#include "platform/base/Exception.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/Form.h"

#include <QWidget>

namespace {

// Ties a control to one native widget made inside its form's client area. Moving or resizing goes
// through SetBounds, which lets AdjustSize change the size, stores the result in device pixels and
// has Place convert it to Qt's logical ones.
QWidget* ClientAreaOf(TComponent& Owner)
{
    auto* form = dynamic_cast<TForm*>(&Owner);
    if (!form)
        throw EInvalidOperation("A control must be made by a form");
    return form->ClientArea();
}

} // namespace

TControl::TControl(const TOwnerKey& Key, const TWidgetMaker& MakeWidget)
    : TComponent(Key), FWidget(MakeWidget(ClientAreaOf(Key.Owner())))
{
}

TControl::~TControl()
{
    // Must run before the form's window goes, which would delete this child widget too.
    delete FWidget;
}

void TControl::AdjustSize(int&, int&) {}

void TControl::Loaded()
{
    TComponent::Loaded();
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Changes the local copies, so the fields and the widget get the same settled size.
    AdjustSize(AWidth, AHeight);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Place(ALeft, ATop, AWidth, AHeight);
}

void TControl::Place(int ALeft, int ATop, int AWidth, int AHeight)
{
    // At a ratio of 2, a left of 101 becomes 51 (50.5 rounded away from zero) and a width of 50
    // becomes 25.
    const double ratio = DeviceRatioOf(FWidget);
    FWidget->setGeometry(ToLogical(ALeft, ratio), ToLogical(ATop, ratio), ToLogical(AWidth, ratio),
                         ToLogical(AHeight, ratio));
}

bool TControl::Focused() const
{
    return FWidget->hasFocus();
}

void TControl::SetFocus()
{
    FWidget->setFocus(Qt::OtherFocusReason);
}
