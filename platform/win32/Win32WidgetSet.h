// SPDX-License-Identifier: MIT
#pragma once
// The Win32 backend's widget set: Windows' own controls, a GetMessageW
// loop through IsDialogMessageW (the keyboard's tab chain) and
// MessageBoxW.
#include "platform/forms/objects/WidgetSet.h"

class TWin32WidgetSet final : public TWidgetSet {
public:
    // Sets up the process (StartWin32): the x87, density awareness, the
    // window classes.
    TWin32WidgetSet();

    std::unique_ptr<TFormPeer> MakeForm(TFormEvents& Events) override;
    std::unique_ptr<TScrollBarPeer> MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events) override;
    std::unique_ptr<TLabelPeer> MakeLabel(TFormPeer& Parent) override;
    std::unique_ptr<TButtonPeer> MakeButton(TFormPeer& Parent, TButtonEvents& Events) override;
    std::unique_ptr<TImagePeer> MakeImage(TFormPeer& Parent, TImageEvents& Events) override;

    // The system's own look (Common Controls 6, by the manifest) and
    // language: nothing to choose.
    void Initialize() override;
    void Run() override;
    void Terminate() override;
    std::string ProgramPath() const override;
    void ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                        TFormPeer* Owner) override;
};

// The program's one Win32 widget set, made on first use.
TWin32WidgetSet& Win32WidgetSet();
