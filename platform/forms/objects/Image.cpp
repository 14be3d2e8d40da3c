// SPDX-License-Identifier: MIT
#include "platform/forms/objects/Image.h"

#include "platform/base/raster/Bitmap.h"
#include "platform/base/raster/Canvas.h"
#include "platform/forms/objects/WidgetSet.h"

TImage::TImage(const TOwnerKey& Key)
    : TControl(Key, [this](TFormPeer& Parent) { return WidgetSet().MakeImage(Parent, *this); })
{
}

TImage::~TImage()
{
    Picture().SetBitmap(nullptr); // the peer outlives the bitmap by a moment
}

void TImage::SetHint(const std::string& Value)
{
    Picture().SetHint(Value);
}

bool TImage::Describe(std::string& Text)
{
    if (!OnDescribe)
        return false;
    Text = OnDescribe();
    return true;
}

void TImage::Place(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The bitmap is as large as the control; a control scaled to another
    // density starts a blank one of its new size, for its owner to draw.
    if (FBitmap && (FBitmap->Width() != AWidth || FBitmap->Height() != AHeight)) {
        Picture().SetBitmap(nullptr);
        FCanvas.reset();
        FBitmap.reset();
    }
    TControl::Place(ALeft, ATop, AWidth, AHeight);
}

TCanvas* TImage::Canvas()
{
    if (!FCanvas) {
        FBitmap = std::make_unique<TBitmap>(Width(), Height());
        FCanvas = std::make_unique<TCanvas>(*FBitmap);
        Picture().SetBitmap(FBitmap.get());
        TCanvas* canvas = FCanvas.get();
        FCanvas->OnChange = [this, canvas] { Picture().Invalidate(canvas->ChangedRect()); };
    }
    return FCanvas.get();
}
