// SPDX-License-Identifier: MIT
#pragma once
// A static text. It sizes itself to its caption in its form's font.
#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/LabelPeer.h"

#include <string>

class TLabel : public TControl {
public:
    // The stored properties a layout may give it.
    static const TPropertyTable& Properties();
    explicit TLabel(const TOwnerKey& Key);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    // The control this label names: assistive technology reads the
    // caption as that control's name.
    TControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TControl* Value);

protected:
    void AdjustSize(int& AWidth, int& AHeight) override;

private:
    TLabelPeer& Text() const { return static_cast<TLabelPeer&>(Peer()); }
    void NameFocusControl();
    std::string FCaption;
    TControl* FFocusControl = nullptr;
};
