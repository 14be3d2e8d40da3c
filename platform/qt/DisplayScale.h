// SPDX-License-Identifier: MIT
#pragma once
// For the platform's implementation files only: the density a screen asks
// for, and how many device pixels Qt still puts in one of a widget's.
//
// Qt would magnify the window by the user's scale factors (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) and the screen's own density: its widgets then
// stand on a grid of logical pixels, which at a factor such as 1.25 or 1.5
// misses most device pixels, and the picture is stretched. So the platform
// takes those factors over before Qt starts and lays the window out itself
// at their product, one layout pixel to one device pixel. Only a ratio the
// window system imposes (a Wayland output's scale, a whole number) is left
// to Qt.
class QScreen;
class QStyle;
class QWidget;

// Before the Qt application exists: remembers the user's factors, removes
// them from the environment and turns Qt's own scaling off.
void TakeScaleFactors();

// Once the Qt application exists: Qt's own widgets (boxes, menus, the
// style's parts) are sized by the screen's density alone. These make the
// application's font as large as the factors taken over ask for on the
// primary screen, and the style's measures on each widget's screen; Style
// is returned as it is when there are none.
void ScaleApplicationFont();
QStyle* ScaledStyle(QStyle* Style);

// The screen's pixels per inch times every factor Qt would have applied
// there, rounded: the density a layout is scaled to. Ratio is what the
// window system still applies (DeviceRatioOf); by default the screen's.
int PixelsPerInchOf(const QScreen* Screen, double Ratio = 0);

// A top-level window that chooses the screen it is laid out for itself,
// which may be another than the one Qt puts it on.
class TLayoutScreenChooser {
public:
    virtual QScreen* LayoutScreen() const = 0;

protected:
    ~TLayoutScreenChooser() = default;
};

// The screen whose density Widget's window is laid out for: its own choice
// (TLayoutScreenChooser), else the screen Qt has it on.
QScreen* LayoutScreenOf(const QWidget* Widget);

// Device pixels per logical pixel where Widget is shown now.
double DeviceRatioOf(const QWidget* Widget);

// A length in device pixels as the nearest logical one, for Ratio.
int ToLogical(int Device, double Ratio);
