// SPDX-License-Identifier: MIT
#pragma once
// The small form class the layout-loading tests build from their fixtures,
// on any backend: fields and handlers named in the constructor, as the
// program names its own, and what each handler saw.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"

#include <string>
#include <string_view>

// A form class as the program writes one: fields and handlers named in the
// constructor, the layout bound to them by name.
class TTestForm : public TForm {
public:
    TImage* Picture = nullptr;
    TLabel* Title = nullptr;
    TScrollBar* Bar = nullptr;
    TButton* Button = nullptr;
    TScrollBar* Knob = nullptr;

    void FormCreate(TObject* Sender)
    {
        ++CreateRuns;
        ++CreateRunsInAll;
        CreateSender = Sender;
        ControlsAtCreate = Picture && Title && Bar && Button && Knob;
        PositionAtCreate = Bar ? Bar->Position() : -1;
        if (ThrowInCreate)
            throw Exception("create failed");
    }
    void BarChange(TObject* Sender)
    {
        ++BarChanges;
        BarSender = Sender;
    }
    void ButtonClick(TObject* Sender)
    {
        ++ButtonClicks;
        ButtonSender = Sender;
    }

    TTestForm(const TOwnerKey& Key, std::string_view Layout, bool AThrowInCreate = false)
        : TForm(Key, "TTestForm", std::string(Layout)), ThrowInCreate(AThrowInCreate)
    {
        Field("Picture", Picture);
        Field("Title", Title);
        Field("Bar", Bar);
        Field("Button", Button);
        Field("Knob", Knob);
        Handler("FormCreate", &TTestForm::FormCreate);
        Handler("BarChange", &TTestForm::BarChange);
        Handler("ButtonClick", &TTestForm::ButtonClick);
    }

    bool ThrowInCreate = false;
    int CreateRuns = 0;
    static inline int CreateRunsInAll = 0; // in forms freed since, too
    TObject* CreateSender = nullptr;
    bool ControlsAtCreate = false;
    int PositionAtCreate = -1;
    int BarChanges = 0;
    TObject* BarSender = nullptr;
    int ButtonClicks = 0;
    TObject* ButtonSender = nullptr;
};
