// SPDX-License-Identifier: MIT
#pragma once
// What a backend provides: the native side of each control, the message
// loop and the modal box. One widget set serves the program; the
// application object installs it, and every control is made through it.
#include "platform/forms/objects/ButtonPeer.h"
#include "platform/forms/objects/FormPeer.h"
#include "platform/forms/objects/ImagePeer.h"
#include "platform/forms/objects/LabelPeer.h"
#include "platform/forms/objects/MessageBoxIcon.h"
#include "platform/forms/objects/ScrollBarPeer.h"

#include <memory>
#include <string>

class TWidgetSet {
public:
    TWidgetSet() = default;
    TWidgetSet(const TWidgetSet&) = delete;
    TWidgetSet& operator=(const TWidgetSet&) = delete;
    virtual ~TWidgetSet() = default;

    virtual std::unique_ptr<TFormPeer> MakeForm(TFormEvents& Events) = 0;
    virtual std::unique_ptr<TScrollBarPeer> MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events) = 0;
    virtual std::unique_ptr<TLabelPeer> MakeLabel(TFormPeer& Parent) = 0;
    virtual std::unique_ptr<TButtonPeer> MakeButton(TFormPeer& Parent, TButtonEvents& Events) = 0;
    virtual std::unique_ptr<TImagePeer> MakeImage(TFormPeer& Parent, TImageEvents& Events) = 0;

    // The look and the language of the system's own texts.
    virtual void Initialize() = 0;
    // Processes messages until Terminate.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // The program file's path, for the application's title.
    virtual std::string ProgramPath() const = 0;
    // A modal box with one OK button; Owner (null for none) is the window
    // it belongs to when the user works in none of the program's own.
    virtual void ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                                TFormPeer* Owner) = 0;
};

// The installed widget set; EInvalidOperation while there is none.
TWidgetSet& WidgetSet();
bool HasWidgetSet();
// Installs Value (null: none) and gives back the one installed before.
TWidgetSet* InstallWidgetSet(TWidgetSet* Value);
