// SPDX-License-Identifier: MIT
// A picture: a child window of our own class that copies the bitmap to
// the screen one pixel to one device pixel, never stretched, and only the
// parts Windows asks to be painted.
#include "platform/base/raster/Bitmap.h"
#include "platform/win32/Win32Peers.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>

namespace {

const wchar_t ImageClass[] = L"KubikImage";

class TWin32ImagePeer final : public TImagePeer, public TWin32Child {
public:
    // The description (TImageEvents) would reach MSAA through an
    // IAccessible of the window's own, which this backend does not give
    // yet: screen readers get the hint as the window's name.
    TWin32ImagePeer(TWin32FormPeer& Parent, TImageEvents&) : TWin32Child(Parent, ImageClass, 0) {}

    void Place(int Left, int Top, int Width, int Height) override { PlaceWindow(Left, Top, Width, Height); }
    bool Focused() const override { return HasFocus(); }
    void SetFocus() override { TakeFocus(); }

    // MSAA reads a window's text as its name.
    void SetHint(const std::string& Value) override { SetWindowTextW(Handle(), Utf16(Value).c_str()); }

    void SetBitmap(const TBitmap* Bitmap) override
    {
        FBitmap = Bitmap;
        InvalidateRect(Handle(), nullptr, FALSE);
    }

    void Invalidate(const TRect& Part) override
    {
        if (Part.Empty())
            return;
        const RECT part{Part.Left, Part.Top, Part.Right, Part.Bottom};
        InvalidateRect(Handle(), &part, FALSE);
    }

    void Paint()
    {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        const RECT& want = paint.rcPaint;
        RECT shown{0, 0, 0, 0};
        if (FBitmap) {
            const RECT bitmap{0, 0, FBitmap->Width(), FBitmap->Height()};
            IntersectRect(&shown, &want, &bitmap);
        }
        if (!IsRectEmpty(&shown)) {
            // Only the rows asked for: a top-down DIB of them, from the
            // column asked for.
            const int rows = shown.bottom - shown.top;
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = FBitmap->Width();
            info.bmiHeader.biHeight = -rows;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, shown.left, shown.top, static_cast<DWORD>(shown.right - shown.left),
                              static_cast<DWORD>(rows), shown.left, 0, 0, static_cast<UINT>(rows),
                              FBitmap->ScanLine(shown.top), &info, DIB_RGB_COLORS);
        }
        // Where there is no picture the form shows through.
        HRGN rest = CreateRectRgnIndirect(&want);
        HRGN picture = CreateRectRgnIndirect(&shown);
        CombineRgn(rest, rest, picture, RGN_DIFF);
        FillRgn(dc, rest, FForm.Background());
        DeleteObject(picture);
        DeleteObject(rest);
        EndPaint(Handle(), &paint);
    }

    LRESULT Respond(UINT Message, WPARAM W, LPARAM L)
    {
        switch (Message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
        }
        return DefWindowProcW(Handle(), Message, W, L);
    }

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L)
    {
        // GWLP_USERDATA holds the TWin32Child: set right after creation,
        // so the first messages go to DefWindowProc.
        auto* child = reinterpret_cast<TWin32Child*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
        auto* image = dynamic_cast<TWin32ImagePeer*>(child);
        if (!image)
            return DefWindowProcW(Window, Message, W, L);
        return Guarded([&] { return image->Respond(Message, W, L); });
    }

private:
    const TBitmap* FBitmap = nullptr;
};

} // namespace

void RegisterImageClass()
{
    WNDCLASSEXW image{};
    image.cbSize = sizeof(image);
    image.lpfnWndProc = TWin32ImagePeer::WindowProc;
    image.hInstance = GetModuleHandleW(nullptr);
    image.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    image.lpszClassName = ImageClass;
    RegisterClassExW(&image);
}

std::unique_ptr<TImagePeer> MakeWin32Image(TWin32FormPeer& Parent, TImageEvents& Events)
{
    return std::make_unique<TWin32ImagePeer>(Parent, Events);
}
