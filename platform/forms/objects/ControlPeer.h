// SPDX-License-Identifier: MIT
#pragma once
// The native side of a control: what every backend's widget does for it.
// Places and sizes are device pixels in the parent form's client area.

class TControlPeer {
public:
    TControlPeer() = default;
    TControlPeer(const TControlPeer&) = delete;
    TControlPeer& operator=(const TControlPeer&) = delete;
    virtual ~TControlPeer() = default;

    virtual void Place(int Left, int Top, int Width, int Height) = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
};
