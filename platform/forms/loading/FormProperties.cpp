// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Form.h"
#include "platform/forms/loading/PropertyTable.h"

// Lists what a layout may store for the form itself; it inherits no table, so other names are
// refused. Width and Height go to the outer size. A font height may be negative but not 0, while a
// density or text height of 0 is accepted and means no scaling.
const TPropertyTable& TForm::Properties()
{
    static const TPropertyTable table =
        TPropertyTable()
            .Bounds(&TForm::SetLeft, &TForm::SetTop, &TForm::SetOuterWidth, &TForm::SetOuterHeight)
            .String("Caption", &TForm::SetCaption)
            .Color("Color", &TForm::SetColor)
            .String("Font.Name", &TForm::SetFontName)
            .Integer(
                "Font.Height", &TForm::SetFontHeight,
                [](int Value) { return Value != 0 && Value >= -1000 && Value <= 1000; }, "font height out of range")
            .Integer(
                "PixelsPerInch", &TForm::SetPixelsPerInch, [](int Value) { return Value >= 0; }, "negative density")
            .Integer(
                "TextHeight", &TForm::SetTextHeight, [](int Value) { return Value >= 0; }, "negative text height")
            .Event("OnCreate", &TForm::OnCreate);
    return table;
}
