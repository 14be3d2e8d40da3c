// SPDX-License-Identifier: MIT
#pragma once
// The native side of an image: it shows a bitmap one bitmap pixel to one
// device pixel, and repaints the parts it is told have changed.
#include "platform/base/raster/Canvas.h"
#include "platform/forms/objects/ControlPeer.h"

#include <string>

class TBitmap;

// Called inside the error net.
class TImageEvents {
public:
    // What the picture shows, for assistive technology; false for none.
    virtual bool Describe(std::string& Text) = 0;

protected:
    ~TImageEvents() = default;
};

class TImagePeer : public TControlPeer {
public:
    virtual void SetHint(const std::string& Value) = 0;
    // The bitmap to show from now on, null for none. It stays alive and
    // of its size until the next call.
    virtual void SetBitmap(const TBitmap* Bitmap) = 0;
    // Part (bitmap pixels) of the bitmap was drawn on.
    virtual void Invalidate(const TRect& Part) = 0;
};
