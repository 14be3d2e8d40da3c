// SPDX-License-Identifier: MIT
#pragma once
// The native side of a static text in its form's font.
#include "platform/forms/objects/ControlPeer.h"

#include <string>

class TLabelPeer : public TControlPeer {
public:
    virtual void SetCaption(const std::string& Value) = 0;
    // The size Caption takes in the form's font: its advance and the text
    // height, as the layout's rule measures them.
    virtual void Measure(const std::string& Caption, int& Width, int& Height) = 0;
    // Control (null for none) is named Name for assistive technology.
    virtual void SetFocusControl(TControlPeer* Control, const std::string& Name) = 0;
};
