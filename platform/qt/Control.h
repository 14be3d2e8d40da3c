// SPDX-License-Identifier: MIT
#pragma once
// A visible control: a place and size in its form's client area, in device
// pixels, backed by one native widget. A control is made by its form
// (Form.Make<TScrollBar>()), its widget inside the form's client area.
#include "platform/qt/Component.h"

#include <functional>

class QWidget;
class TPropertyTable;

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

    // Position in the keyboard's tab chain; -1 for controls that take no focus.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int Value) { FTabOrder = Value; }
    bool Focused() const;
    void SetFocus();

    // The native widget, for the platform's own implementation files.
    QWidget* Widget() const { return FWidget; }

    // The stored properties every control has: its place and size.
    static const TPropertyTable& Properties();
    // Those of a control in the tab chain: place, size and TabOrder.
    static const TPropertyTable& FocusableProperties();
    // Places the control where its stored properties put it.
    void Loaded() override;

protected:
    // The native widget, made with the owner's client area as its parent.
    using TWidgetMaker = std::function<QWidget*(QWidget* Parent)>;
    // Raises EInvalidOperation unless the owner is a form.
    TControl(const TOwnerKey& Key, const TWidgetMaker& MakeWidget);
    // Lets a control adjust the requested size (a label fits its text).
    virtual void AdjustSize(int& AWidth, int& AHeight);
    // Puts the widget where SetBounds settled.
    virtual void Place(int ALeft, int ATop, int AWidth, int AHeight);

private:
    QWidget* FWidget;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FTabOrder = -1;
};
