// SPDX-License-Identifier: MIT
// A horizontal bar: the native SCROLLBAR control. It shows what the core
// sets and reports what the user does; it never moves on its own, so the
// core's rules decide every position.
#include "platform/win32/Win32Peers.h"

namespace {

class TWin32ScrollBarPeer final : public TScrollBarPeer, public TWin32Child {
public:
    TWin32ScrollBarPeer(TWin32FormPeer& Parent, TScrollBarEvents& Events)
        : TWin32Child(Parent, L"SCROLLBAR", SBS_HORZ | WS_TABSTOP), FEvents(Events)
    {
    }

    void Place(int Left, int Top, int Width, int Height) override { PlaceWindow(Left, Top, Width, Height); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }

    void SetParams(int Position, int Min, int Max, int, int) override
    {
        // The steps stay with the core; page 0: the thumb has the system's
        // fixed size, as on the designer's bars.
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        info.nMin = Min;
        info.nMax = Max;
        info.nPage = 0;
        info.nPos = Position;
        SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
    }

    // The control turns the keys into the same codes as its parts: Left
    // and Up SB_LINELEFT (SB_LINEUP is the same code), Right and Down
    // SB_LINERIGHT, Page Up and Page Down SB_PAGELEFT and SB_PAGERIGHT,
    // Home SB_LEFT, End SB_RIGHT.
    void Scrolled(int Code) override
    {
        switch (Code) {
        case SB_LINELEFT: FEvents.Scrolled(TScrollAction::LineDown, 0); break;
        case SB_LINERIGHT: FEvents.Scrolled(TScrollAction::LineUp, 0); break;
        case SB_PAGELEFT: FEvents.Scrolled(TScrollAction::PageDown, 0); break;
        case SB_PAGERIGHT: FEvents.Scrolled(TScrollAction::PageUp, 0); break;
        case SB_LEFT: FEvents.Scrolled(TScrollAction::ToMin, 0); break;
        case SB_RIGHT: FEvents.Scrolled(TScrollAction::ToMax, 0); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The message's own position has 16 bits; the bar's, 32.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Handle(), SB_CTL, &info);
            FEvents.Scrolled(TScrollAction::Track, info.nTrackPos);
            break;
        }
        default: break; // SB_ENDSCROLL: the position is settled already
        }
    }

private:
    TScrollBarEvents& FEvents;
};

} // namespace

std::unique_ptr<TScrollBarPeer> MakeWin32ScrollBar(TWin32FormPeer& Parent, TScrollBarEvents& Events)
{
    return std::make_unique<TWin32ScrollBarPeer>(Parent, Events);
}
