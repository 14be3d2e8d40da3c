// SPDX-License-Identifier: MIT
#pragma once
// The native side of a push button.
#include "platform/forms/objects/ControlPeer.h"

#include <string>

// Called inside the error net.
class TButtonEvents {
public:
    virtual void Clicked() = 0;

protected:
    ~TButtonEvents() = default;
};

class TButtonPeer : public TControlPeer {
public:
    virtual void SetCaption(const std::string& Value) = 0;
};
