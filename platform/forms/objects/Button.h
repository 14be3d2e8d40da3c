// SPDX-License-Identifier: MIT
#pragma once
// A push button: Space (or a click) presses it and raises OnClick.
#include "platform/forms/objects/ButtonPeer.h"
#include "platform/forms/objects/Control.h"

#include <string>

class TButton : public TControl, private TButtonEvents {
public:
    // The stored properties a layout may give it.
    static const TPropertyTable& Properties();
    explicit TButton(const TOwnerKey& Key);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // Presses the button from code, as a click would.
    void Click();

    TNotifyEvent OnClick;

private:
    void Clicked() override { Click(); }
    std::string FCaption;
};
