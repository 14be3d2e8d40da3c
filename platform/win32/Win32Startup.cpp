// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Startup.h"

#include "platform/base/numbers/FpuPrecision.h"
#include "platform/win32/Win32Peers.h"

#include <commctrl.h>

namespace {

template <class T> T Lookup(HMODULE Module, const char* Name)
{
    // GetProcAddress gives a generic function pointer; the cast through
    // void* is how every caller of it converts.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(Module, Name)));
}

} // namespace

const TDpiFunctions& DpiFunctions()
{
    static const TDpiFunctions functions = [] {
        TDpiFunctions f;
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            f.GetDpiForWindow = Lookup<decltype(f.GetDpiForWindow)>(user32, "GetDpiForWindow");
            f.AdjustWindowRectExForDpi =
                Lookup<decltype(f.AdjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
            f.SetProcessDpiAwarenessContext =
                Lookup<decltype(f.SetProcessDpiAwarenessContext)>(user32, "SetProcessDpiAwarenessContext");
        }
        return f;
    }();
    return functions;
}

void PrepareWin32Thread()
{
    UseExtendedPrecisionOnThisThread();
}

void StartWin32()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    PrepareWin32Thread();
    // The manifest says the same; this covers a program started without
    // it. Per-monitor v2 (Windows 10 1703 on) scales nothing behind our
    // back and sends WM_DPICHANGED; older systems get system awareness,
    // where the density is fixed for the session.
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    const auto& dpi = DpiFunctions();
    // Access denied: the manifest has set the awareness already.
    if (!dpi.SetProcessDpiAwarenessContext ||
        (!dpi.SetProcessDpiAwarenessContext(perMonitorV2) && GetLastError() != ERROR_ACCESS_DENIED))
        SetProcessDPIAware();
    // The manifest asks for Common Controls 6: its scroll bars, buttons and
    // statics replace user32's once comctl32 is loaded and initialised.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TWin32FormPeer::RegisterClass();
    RegisterImageClass();
}
