// SPDX-License-Identifier: MIT
#pragma once
// The native side of a form: a top-level window whose client area holds
// the controls. Places and sizes are device pixels.
#include "platform/base/raster/Color.h"
#include "platform/forms/objects/Font.h"

#include <string>
#include <vector>

class TControlPeer;

// What the window tells its form. Called inside the error net.
class TFormEvents {
public:
    // The window may stand on a screen of another density now, or the
    // screen's density changed.
    virtual void ScreenChanged() = 0;
    // The user or the program closed the window.
    virtual void Closed() = 0;

protected:
    ~TFormEvents() = default;
};

class TFormPeer {
public:
    TFormPeer() = default;
    TFormPeer(const TFormPeer&) = delete;
    TFormPeer& operator=(const TFormPeer&) = delete;
    virtual ~TFormPeer() = default;

    virtual void SetCaption(const std::string& Value) = 0;
    virtual void SetColor(TColor Value) = 0;
    // The controls' font, its height in device pixels.
    virtual void SetFont(const TFont& Value) = 0;
    // The client area's size; beyond Extent (the controls' right and
    // bottom edge) the window offers scroll bars of its own.
    virtual void SetClientSize(int Width, int Height, int ExtentWidth, int ExtentHeight) = 0;
    // The outer frame's top left on the screen.
    virtual void MoveTo(int Left, int Top) = 0;
    // The keyboard's tab chain, first to last.
    virtual void SetTabChain(const std::vector<TControlPeer*>& Chain) = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;

    // The density of the screen the window stands on, in pixels per inch,
    // the desktop's scale factors included.
    virtual int PixelsPerInch() const = 0;
    // The native side changed since the form was laid out in a way the
    // density does not show (a device pixel ratio): lay out again anyway.
    virtual bool LayoutStale() const = 0;
    // The height of a line of text in Font (ascent plus descent).
    virtual int TextHeight(const TFont& Font) const = 0;
};
