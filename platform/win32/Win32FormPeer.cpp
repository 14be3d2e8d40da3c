// SPDX-License-Identifier: MIT
#include "platform/base/numbers/Exception.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Startup.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/resources/KubikResources.h"

#include <algorithm>
#include <string>

namespace {

const wchar_t FormClass[] = L"KubikForm";
// WS_CLIPCHILDREN keeps the form's background fill off the controls, which would otherwise be
// painted over and flicker on each erase.
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// How far an arrow of the window's own scroll bars moves the area.
constexpr int ScrollLine = 16;

} // namespace

// Must have run before the first form is created, since CreateWindowExW finds the window procedure
// through this class.
void TWin32FormPeer::RegisterClass()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Null in a program without the resources (the tests' own).
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_KUBIK));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_KUBIK), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.lpszClassName = FormClass; // the background is painted on WM_ERASEBKGND, in the form's colour
    RegisterClassExW(&form);
}

bool TWin32FormPeer::IsForm(HWND Window)
{
    // Room for the nine letters of the class name and its end. A longer name is cut to 15
    // characters, which still cannot equal it.
    wchar_t name[16];
    return Window && GetClassNameW(Window, name, 16) && std::wstring(name) == FormClass;
}

// The font and the background are made before the window, because messages arrive while
// CreateWindowExW is still running. Its result is not kept: WindowProc stores the handle on
// WM_NCCREATE, and WM_NCDESTROY clears it again if the window is torn down during creation, so
// FHandle tells whether there is a window.
TWin32FormPeer::TWin32FormPeer(TFormEvents& Events) : FEvents(Events)
{
    StartWin32();
    FFont = MakeFont(TFont{}); // for controls made before the layout's font arrives
    SetColor(clBtnFace);
    CreateWindowExW(0, FormClass, L"", FormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!FHandle) {
        DeleteObject(FFont);
        throw Exception("Cannot create the window (error " + std::to_string(GetLastError()) + ")");
    }
}

TWin32FormPeer::~TWin32FormPeer()
{
    if (FHandle) {
        // Cut the link first: DestroyWindow sends its messages at once, and they then go to
        // DefWindowProcW instead of a peer that is being destroyed. The font and the brush are
        // deleted after the window that uses them.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
    DeleteObject(FFont);
    if (FOwnsBackground)
        DeleteObject(FBackground);
}

// The peer travels as CreateWindowExW's last argument and is tied to the window on WM_NCCREATE.
// Messages before that one (WM_GETMINMAXINFO comes first) or after the link is cut find no peer
// and get the default handling.
LRESULT CALLBACK TWin32FormPeer::WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_NCCREATE) {
        auto* created = static_cast<TWin32FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams);
        created->FHandle = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* peer = reinterpret_cast<TWin32FormPeer*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!peer)
        return DefWindowProcW(Window, Message, W, L);
    return Guarded([&] { return peer->Handle(Message, W, L); });
}

TWin32Child* TWin32FormPeer::FocusedChild() const
{
    return TWin32Child::Of(FHandle, GetFocus());
}

LRESULT TWin32FormPeer::Handle(UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // L is the window of a scroll bar control, or zero when the message comes from the form's
        // own bars.
        if (L) {
            if (TWin32Child* child = TWin32Child::Of(FHandle, reinterpret_cast<HWND>(L)))
                child->Scrolled(LOWORD(W));
        } else {
            Scroll(Message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(W));
        }
        return 0;
    case WM_COMMAND: {
        TWin32Child* child = TWin32Child::Of(FHandle, reinterpret_cast<HWND>(L));
        if (!L) // Enter through IsDialogMessage: the id DM_GETDEFID gave, without a window
            for (TWin32Child* c : FChildren)
                if (c->Id() == LOWORD(W) && c->IsPushButton())
                    child = c;
        // For Enter the high word is 0, which is also the value of BN_CLICKED, so the button's
        // Command takes it as a click.
        if (child)
            child->Command(HIWORD(W));
        return 0;
    }
    case DM_GETDEFID:
        // Enter clicks the focused button; there is no default button
        // otherwise, so Enter elsewhere does nothing.
        if (TWin32Child* child = FocusedChild(); child && child->IsPushButton())
            return MAKELRESULT(child->Id(), DC_HASDEFID);
        return 0;
    case WM_NEXTDLGCTL: {
        // What a dialog's own procedure does for IsDialogMessage's Tab.
        HWND next = L ? reinterpret_cast<HWND>(W) : GetNextDlgTabItem(FHandle, GetFocus(), W != 0);
        if (next)
            SetFocus(next);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus comes back to the control that had it, as in a dialog.
        if (LOWORD(W) == WA_INACTIVE) {
            // Only a window inside the form is remembered, so a deactivation while the form itself
            // has the focus keeps the earlier choice.
            if (HWND focus = GetFocus(); focus && IsChild(FHandle, focus))
                FLastFocus = focus;
        } else if (FLastFocus && IsWindow(FLastFocus) && IsChild(FHandle, FLastFocus)) {
            SetFocus(FLastFocus);
            // Returning here skips DefWindowProcW, which would give the focus to the form itself.
            // Without a remembered control that is what happens, and WM_SETFOCUS then passes it
            // on.
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The form does not keep the focus if it can hand it on: to the control that last had it,
        // or else to the first tab stop. A remembered window may have been destroyed since, so it
        // is checked before use.
        if (HWND target = FLastFocus && IsWindow(FLastFocus) && IsChild(FHandle, FLastFocus)
                              ? FLastFocus
                              : GetNextDlgTabItem(FHandle, nullptr, FALSE))
            SetFocus(target);
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkColor(reinterpret_cast<HDC>(W), FBackgroundColor);
        SetTextColor(reinterpret_cast<HDC>(W), GetSysColor(COLOR_WINDOWTEXT));
        // Windows paints the control's background with this brush but does not take it over: the
        // form still owns it. The text background set above has the same colour, so no box shows
        // around the letters.
        return reinterpret_cast<LRESULT>(FBackground);
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(FHandle, &area);
        FillRect(reinterpret_cast<HDC>(W), &area, FBackground);
        return 1;
    }
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_DPICHANGED:
        DpiChanged(*reinterpret_cast<const RECT*>(L));
        return 0;
    case WM_CLOSE:
        // The window still exists while Closed runs. DestroyWindow then sends WM_NCDESTROY before
        // it returns, so FHandle is null by the end of this case.
        Contain([this] { FEvents.Closed(); });
        DestroyWindow(FHandle);
        return 0;
    case WM_NCDESTROY: {
        // The last message a window gets. The handle is copied because DefWindowProcW still needs
        // it after FHandle is cleared; from then on Close, Visible and the destructor see that
        // there is no window.
        HWND window = FHandle;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        FHandle = nullptr;
        return DefWindowProcW(window, Message, W, L);
    }
    }
    return DefWindowProcW(FHandle, Message, W, L);
}

void TWin32FormPeer::DpiChanged(const RECT& Suggested)
{
    SetWindowPos(FHandle, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The relayout resizes the window, which may move its larger part onto
    // another screen and so send WM_DPICHANGED again from inside it: that
    // one only moves the window, and the form follows once more at the end.
    // The form does nothing when the density is the one it has.
    if (FInDpiChange) {
        FDpiChangePending = true;
        return;
    }
    FInDpiChange = true;
    // A nested change during the first round sets the pending flag and brings a second round. One
    // that comes during the second is not followed by a third, so two screens cannot send the form
    // back and forth without end.
    for (int round = 0; round < 2; ++round) {
        FDpiChangePending = false;
        Contain([this] { FEvents.ScreenChanged(); });
        if (!FDpiChangePending)
            break;
    }
    FInDpiChange = false;
}

void TWin32FormPeer::SetCaption(const std::string& Value)
{
    SetWindowTextW(FHandle, Utf16(Value).c_str());
}

void TWin32FormPeer::SetColor(TColor Value)
{
    // Only a brush made by CreateSolidBrush is deleted; those of GetSysColorBrush belong to
    // Windows.
    if (FOwnsBackground)
        DeleteObject(FBackground);
    if (Value & 0xFF000000u) { // a system colour: its index in the low byte
        const int index = static_cast<int>(Value & 0xFFu);
        FBackground = GetSysColorBrush(index);
        FBackgroundColor = GetSysColor(index);
        FOwnsBackground = false;
    } else {
        // Red is taken from bits 16 to 23 and blue from the lowest byte, while RGB puts red
        // lowest: 0xFF8000 becomes RGB(255, 128, 0), stored as 0x0080FF.
        FBackgroundColor = RGB((Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF);
        FBackground = CreateSolidBrush(FBackgroundColor);
        FOwnsBackground = true;
    }
    if (FHandle)
        InvalidateRect(FHandle, nullptr, TRUE);
}

void TWin32FormPeer::SetFont(const TFont& Value)
{
    HFONT font = MakeFont(Value);
    // Controls keep the font's handle, not a copy, so each gets the new font before the old one is
    // deleted.
    for (TWin32Child* child : FChildren)
        SendMessageW(child->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    DeleteObject(FFont);
    FFont = font;
    ++FFontGeneration;
}

int TWin32FormPeer::TextHeight(const TFont& Font) const
{
    HFONT font = MakeFont(Font);
    const int height = LineHeight(font);
    DeleteObject(font);
    return height;
}

int TWin32FormPeer::PixelsPerInch() const
{
    // The function is null on a Windows that lacks it, and it returns 0 for a window it does not
    // know. Both cases fall back to the density of the whole screen.
    if (const auto get = DpiFunctions().GetDpiForWindow; get && FHandle)
        if (const UINT dpi = get(FHandle))
            return static_cast<int>(dpi);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void TWin32FormPeer::SetClientSize(int Width, int Height, int ExtentWidth, int ExtentHeight)
{
    FClientWidth = Width;
    FClientHeight = Height;
    FExtentWidth = ExtentWidth;
    FExtentHeight = ExtentHeight;
    // The frame for a client area of that size, without scroll bars: they
    // come back below only if the controls do not fit.
    FUpdatingScrollBars = true;
    ShowScrollBar(FHandle, SB_BOTH, FALSE);
    FUpdatingScrollBars = false;
    RECT frame{0, 0, Width, Height};
    // The bars' styles are masked out, so the frame is computed for a window without them.
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE));
    if (const auto adjust = DpiFunctions().AdjustWindowRectExForDpi)
        adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(PixelsPerInch()));
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    SetWindowPos(FHandle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Needed even after SetWindowPos: if the size did not change, no WM_SIZE came, but the extent
    // may be new.
    UpdateScrollBars();
}

void TWin32FormPeer::UpdateScrollBars()
{
    // Showing or hiding one bar resizes the client area, which sends
    // WM_SIZE back here and may call for the other bar: settle it here,
    // a few rounds at most.
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    RECT area{};
    for (int round = 0; round < 3; ++round) {
        GetClientRect(FHandle, &area);
        SCROLLINFO bar{};
        bar.cbSize = sizeof(bar);
        bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // Windows hides a bar whose page covers its whole range. An extent of 500 gives nMax 499:
        // a client width of 500 or more hides the bar, 499 shows it.
        bar.nMax = std::max(0, FExtentWidth - 1);
        bar.nPage = static_cast<UINT>(std::max(0L, area.right));
        bar.nPos = FScrollX;
        SetScrollInfo(FHandle, SB_HORZ, &bar, TRUE);
        bar.nMax = std::max(0, FExtentHeight - 1);
        bar.nPage = static_cast<UINT>(std::max(0L, area.bottom));
        bar.nPos = FScrollY;
        SetScrollInfo(FHandle, SB_VERT, &bar, TRUE);
        RECT after{};
        GetClientRect(FHandle, &after);
        if (EqualRect(&after, &area))
            break;
    }
    GetClientRect(FHandle, &area);
    FUpdatingScrollBars = false;
    // A smaller extent or a larger window can leave the old position past the end: scrolled by 150
    // with an extent of 400 and a client width of 300, it goes back to 100. This runs after the
    // last round, when the client area has settled.
    ScrollTo(std::min(FScrollX, std::max(0, FExtentWidth - static_cast<int>(area.right))),
             std::min(FScrollY, std::max(0, FExtentHeight - static_cast<int>(area.bottom))));
}

void TWin32FormPeer::Scroll(int Bar, int Code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(FHandle, Bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (Code) {
    // The horizontal codes serve both bars, since SB_LINEUP, SB_PAGEUP, SB_TOP and their opposites
    // have the same values.
    case SB_LINELEFT: position -= ScrollLine; break;
    case SB_LINERIGHT: position += ScrollLine; break;
    case SB_PAGELEFT: position -= page; break;
    case SB_PAGERIGHT: position += page; break;
    case SB_LEFT: position = info.nMin; break;
    case SB_RIGHT: position = info.nMax; break;
    case SB_THUMBTRACK:
    // Read from SCROLLINFO, where it has 32 bits; the message itself carries only 16.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
    }
    // The last position shows the end of the range at the far edge: nMax 499 and a page of 300
    // allow 0 to 200. SB_RIGHT, which asks for nMax, also ends there.
    position = std::clamp(position, 0, std::max(0, info.nMax - page + 1));
    if (Bar == SB_HORZ)
        ScrollTo(position, FScrollY);
    else
        ScrollTo(FScrollX, position);
}

// Guards only the lower bound; both callers limit the position to the extent first. Every child is
// then placed anew from its unscrolled place, so repeated scrolling adds up no error.
void TWin32FormPeer::ScrollTo(int X, int Y)
{
    X = std::max(0, X);
    Y = std::max(0, Y);
    if (X == FScrollX && Y == FScrollY)
        return;
    FScrollX = X;
    FScrollY = Y;
    SetScrollPos(FHandle, SB_HORZ, X, TRUE);
    SetScrollPos(FHandle, SB_VERT, Y, TRUE);
    for (TWin32Child* child : FChildren)
        child->FollowScroll();
    InvalidateRect(FHandle, nullptr, TRUE);
}

void TWin32FormPeer::MoveTo(int Left, int Top)
{
    SetWindowPos(FHandle, nullptr, Left, Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32FormPeer::SetTabChain(const std::vector<TControlPeer*>& Chain)
{
    // IsDialogMessage walks the children in z-order, top first.
    HWND after = HWND_TOP;
    // Each control goes directly below the one before it, so a chain of A, B, C stands in that
    // order from the top. Peers that are not windows of this form's kind are skipped.
    for (TControlPeer* peer : Chain)
        if (auto* child = dynamic_cast<TWin32Child*>(peer)) {
            SetWindowPos(child->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = child->Handle();
        }
    // The loop has moved the controls away from their labels.
    RestoreLabels();
}

// Keeps one pair per label: naming another control replaces the first. A null control stays on the
// list, but RestoreLabels passes over it.
void TWin32FormPeer::Name(HWND Label, HWND Control)
{
    for (auto& pair : FLabels)
        if (pair.first == Label) {
            pair.second = Control;
            RestoreLabels();
            return;
        }
    FLabels.emplace_back(Label, Control);
    RestoreLabels();
}

void TWin32FormPeer::RestoreLabels()
{
    // Labels take no focus, so standing between the tab stops changes no
    // tab order.
    for (const auto& [label, control] : FLabels) {
        if (!control || !IsWindow(label) || !IsWindow(control))
            continue;
        // The window just above the control. Placing the label after it puts the label directly
        // before the control: the order A, edit, label becomes A, label, edit. Null means that the
        // control is topmost, so the label goes to the top.
        HWND before = GetWindow(control, GW_HWNDPREV);
        if (before == label)
            continue;
        SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWin32FormPeer::Show()
{
    // The first show takes what the starter asked for (STARTUPINFO:
    // minimised, maximised) as SW_SHOWDEFAULT does.
    ShowWindow(FHandle, FShown ? SW_SHOW : SW_SHOWDEFAULT);
    FShown = true;
    // Paints now, without waiting for the message loop to get to WM_PAINT.
    UpdateWindow(FHandle);
}

// Sent, not posted: Closed has run and the window is gone when this returns. A second call finds
// FHandle null and does nothing.
void TWin32FormPeer::Close()
{
    if (FHandle)
        SendMessageW(FHandle, WM_CLOSE, 0, 0);
}

bool TWin32FormPeer::Visible() const
{
    return FHandle && IsWindowVisible(FHandle);
}

// The list does not own the children: each enters it at the end of its constructor and leaves
// through Release in its destructor.
void TWin32FormPeer::Adopt(TWin32Child* Child)
{
    FChildren.push_back(Child);
}

// Removes every trace of the child: its place on the list, the pairs where it is label or control,
// and the remembered focus. The handle is only compared here, so its window may already be
// destroyed.
void TWin32FormPeer::Release(TWin32Child* Child)
{
    FChildren.erase(std::remove(FChildren.begin(), FChildren.end(), Child), FChildren.end());
    HWND handle = Child->Handle();
    FLabels.erase(std::remove_if(FLabels.begin(), FLabels.end(),
                                 [handle](const auto& pair) { return pair.first == handle || pair.second == handle; }),
                  FLabels.end());
    if (FLastFocus == handle)
        FLastFocus = nullptr;
}
