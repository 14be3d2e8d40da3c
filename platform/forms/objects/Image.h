// SPDX-License-Identifier: MIT
#pragma once
// A picture on the form. The first use of its canvas makes a bitmap of the
// control's width and height; the image keeps that bitmap, shows it, and
// shows it again whenever the window repaints.
#include "platform/forms/objects/Control.h"
#include "platform/forms/objects/ImagePeer.h"

#include <functional>
#include <memory>
#include <string>

class TBitmap;
class TCanvas;

class TImage : public TControl, private TImageEvents {
public:
    // The stored properties a layout may give it.
    static const TPropertyTable& Properties();
    explicit TImage(const TOwnerKey& Key);
    ~TImage() override;

    TCanvas* Canvas();
    // The picture, or null while the canvas has never been used.
    const TBitmap* Bitmap() const { return FBitmap.get(); }

    // What assistive technology reads: a fixed name, and a description
    // asked for only when someone reads it, announced when the picture
    // changes.
    void SetHint(const std::string& Value);
    std::function<std::string()> OnDescribe;

protected:
    void Place(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    bool Describe(std::string& Text) override;
    TImagePeer& Picture() const { return static_cast<TImagePeer&>(Peer()); }
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TCanvas> FCanvas;
};
