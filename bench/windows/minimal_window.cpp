// SPDX-License-Identifier: MIT
// The plainest Win32 window of our own, the yardstick for kubik.exe's
// start-up and key latency under wine: one top-level window where Kubik's
// stands, with Kubik's client size, and a 409x297 white child where Kubik
// has its picture. Every key press toggles a black pixel in the middle of
// that child and invalidates it, so the change can be seen.
#include <windows.h>

namespace {

// Kubik's window, client area and picture at 96 dpi.
constexpr int Left = 93, Top = 101, ClientWidth = 521, ClientHeight = 440;
constexpr int AreaLeft = 88, AreaTop = 136, AreaWidth = 409, AreaHeight = 297;
// Kubik's frame, so both windows get the same border and caption.
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

HWND Area = nullptr;
bool Marked = false;

LRESULT CALLBACK AreaProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (Marked)
            SetPixel(dc, AreaWidth / 2, AreaHeight / 2, RGB(0, 0, 0));
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    }
    return DefWindowProcW(Window, Message, W, L);
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    switch (Message) {
    case WM_KEYDOWN:
        // Tab is a key like the others: no dialog manager here.
        Marked = !Marked;
        InvalidateRect(Area, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, W, L);
}

// What kubik.exe asks for: per-monitor v2 where Windows has it (Windows 10
// 1703 on), found at run time so that older systems still start.
void BeDpiAware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
        if (auto set = reinterpret_cast<SetContext>(
                reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext"))))
            if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) || GetLastError() == ERROR_ACCESS_DENIED)
                return;
    SetProcessDPIAware();
}

} // namespace

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show)
{
    BeDpiAware();
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = WindowProc;
    form.hInstance = Instance;
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = L"MinimalForm";
    WNDCLASSEXW area = form;
    area.lpfnWndProc = AreaProc;
    area.hbrBackground = nullptr;
    area.lpszClassName = L"MinimalArea";
    if (!RegisterClassExW(&form) || !RegisterClassExW(&area))
        return 1;

    RECT frame{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&frame, Style, FALSE, 0);
    HWND window = CreateWindowExW(0, form.lpszClassName, L"minimal", Style, Left, Top, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, Instance, nullptr);
    if (!window)
        return 1;
    Area = CreateWindowExW(0, area.lpszClassName, L"", WS_CHILD | WS_VISIBLE, AreaLeft, AreaTop, AreaWidth, AreaHeight,
                           window, nullptr, Instance, nullptr);
    if (!Area)
        return 1;
    ShowWindow(window, Show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
