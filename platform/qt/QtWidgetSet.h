// SPDX-License-Identifier: MIT
#pragma once
// The Qt backend's widget set: Qt Widgets for every control, Qt's event
// loop, and Qt's message box placed as the platform places its own.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/forms/objects/WidgetSet.h"

#include <memory>

class QApplication;

class TQtWidgetSet final : public TWidgetSet {
public:
    // Starts Qt unless it runs already (as in tests), with Qt's own
    // high-DPI scaling off and the user's scale factors taken over: forms
    // scale their stored layouts themselves, in device pixels. Where Qt
    // cannot start it says why in one line and exits with status 1.
    TQtWidgetSet();
    ~TQtWidgetSet() override;

    std::unique_ptr<TFormPeer> MakeForm(TFormEvents& Events) override;
    std::unique_ptr<TScrollBarPeer> MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events) override;
    std::unique_ptr<TLabelPeer> MakeLabel(TFormPeer& Parent) override;
    std::unique_ptr<TButtonPeer> MakeButton(TFormPeer& Parent, TButtonEvents& Events) override;
    std::unique_ptr<TImagePeer> MakeImage(TFormPeer& Parent, TImageEvents& Events) override;

    // One look on every desktop (Fusion), and Qt's own texts in Russian.
    void Initialize() override;
    void Run() override;
    void Terminate() override;
    std::string ProgramPath() const override;
    void ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                        TFormPeer* Owner) override;

private:
    std::unique_ptr<QApplication> FQtApplication;
    TErrorReporter FPreviousReporter;
};
