// SPDX-License-Identifier: MIT
#pragma once
// What a control's owner gives it: the native window its own native side
// stands in. A form is one; a control made by anything else has no place.
class TFormPeer;

class TControlParent {
public:
    virtual TFormPeer& ParentPeer() const = 0;

protected:
    ~TControlParent() = default;
};
