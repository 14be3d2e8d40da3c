// SPDX-License-Identifier: MIT
#include "platform/win32/Win32WidgetSet.h"

#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Startup.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>

#include <vector>

namespace {

TWin32FormPeer& Win32(TFormPeer& Peer)
{
    // Every form peer of this widget set is its own.
    return static_cast<TWin32FormPeer&>(Peer);
}

} // namespace

TWin32WidgetSet::TWin32WidgetSet()
{
    StartWin32();
}

TWin32WidgetSet& Win32WidgetSet()
{
    // Built on the first call, so StartWin32 runs on the thread that asks first.
    static TWin32WidgetSet widgetSet;
    return widgetSet;
}

std::unique_ptr<TFormPeer> TWin32WidgetSet::MakeForm(TFormEvents& Events)
{
    return std::make_unique<TWin32FormPeer>(Events);
}

std::unique_ptr<TScrollBarPeer> TWin32WidgetSet::MakeScrollBar(TFormPeer& Parent, TScrollBarEvents& Events)
{
    return MakeWin32ScrollBar(Win32(Parent), Events);
}

std::unique_ptr<TLabelPeer> TWin32WidgetSet::MakeLabel(TFormPeer& Parent)
{
    return MakeWin32Label(Win32(Parent));
}

std::unique_ptr<TButtonPeer> TWin32WidgetSet::MakeButton(TFormPeer& Parent, TButtonEvents& Events)
{
    return MakeWin32Button(Win32(Parent), Events);
}

std::unique_ptr<TImagePeer> TWin32WidgetSet::MakeImage(TFormPeer& Parent, TImageEvents& Events)
{
    return MakeWin32Image(Win32(Parent), Events);
}

void TWin32WidgetSet::Initialize() {}

void TWin32WidgetSet::Run()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; testing for > 0 ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The form the message is for handles Tab, Shift+Tab, Enter and
        // Escape as a dialog does.
        HWND form = GetAncestor(message.hwnd, GA_ROOT);
        // A message IsDialogMessageW accepts is already translated and dispatched; going on to the
        // calls below would deliver it twice.
        if (TWin32FormPeer::IsForm(form) && IsDialogMessageW(form, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TWin32WidgetSet::Terminate()
{
    // WM_QUIT goes to the calling thread's queue, so this ends Run only from the thread that runs
    // it, after the messages already posted there.
    PostQuitMessage(0);
}

std::string TWin32WidgetSet::ProgramPath() const
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A path cut short returns the full buffer size, so only a smaller length is whole: of 260
        // slots, 259 characters fit, and 260 means another try with 520.
        if (length < path.size())
            return Utf8(std::wstring(path.data(), length));
        path.resize(path.size() * 2); // cut short: a longer path than MAX_PATH
    }
}

void TWin32WidgetSet::ShowMessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon,
                                     TFormPeer* Owner)
{
    // Without an owner the calling thread's active window takes its place; that may be null, and
    // the box then has no owner.
    ShowWin32MessageBox(Owner ? Win32(*Owner).Handle() : GetActiveWindow(), Text, Caption, Icon);
}
