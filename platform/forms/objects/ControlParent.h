// SPDX-License-Identifier: MIT
#pragma once
// What a control's owner gives it: the native window its own native side
// stands in, and whether its font is settled. A form is one; a control
// made by anything else has no place.
class TFormPeer;

class TControlParent {
public:
    virtual TFormPeer& ParentPeer() const = 0;
    // False while the controls stand in a font they are never shown in: a
    // form being loaded gets its font in its Loaded, and lays every control
    // out again there.
    virtual bool FontSettled() const = 0;

protected:
    ~TControlParent() = default;
};
