// SPDX-License-Identifier: MIT
// A form's layout at the density of the screen its window is on.
#include "platform/qt/Application.h"
#include "platform/qt/Control.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/ErrorNet.h"
#include "platform/qt/Form.h"
#include "platform/qt/QtFont.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

// Fits the form to a density and keeps it fitted as its window changes screens. ScaleTo computes
// sizes from FDesign, not from the current ones, so rounding does not build up over repeated
// changes. FollowScreen calls it when the density or ratio differs, and WatchScreen makes the
// current screen's signal lead back to FollowScreen.
void TForm::ScaleTo(int APixelsPerInch)
{
    const TDesign& d = FDesign;
    FRatio = DeviceRatioOf(FWindow);
    const bool scaled = d.PixelsPerInch != 0 && d.TextHeight > 0;
    // A font height of -12 stored at 96 becomes -18 at 144.
    FFont.Height = scaled && APixelsPerInch != d.PixelsPerInch ? MulDiv(d.FontHeight, APixelsPerInch, d.PixelsPerInch)
                                                                : d.FontHeight;
    FPixelsPerInch = scaled ? APixelsPerInch : d.PixelsPerInch;
    FWindow->setFont(ToQFont(FFont, FRatio));

    // Measured with the new font height, so this must follow its assignment. If text grows from 13
    // to 20, a width of 130 becomes 200.
    const int newHeight = scaled ? TextHeight(FFont) : d.TextHeight;
    const bool resize = scaled && newHeight != d.TextHeight;
    auto scale = [&](int Value) { return resize ? MulDiv(Value, newHeight, d.TextHeight) : Value; };
    // Labels refit their text in the new font whatever the rule says.
    for (const TDesign::TBounds& b : d.Controls)
        b.Control->SetBounds(scale(b.Left), scale(b.Top), scale(b.Width), scale(b.Height));
    FClientWidth = scale(d.ClientWidth);
    FClientHeight = scale(d.ClientHeight);
    FTextHeight = newHeight;

    // The area scrolls once the window is smaller than its controls.
    int right = 0, bottom = 0;
    for (const TDesign::TBounds& b : d.Controls) {
        right = std::max(right, b.Control->Left() + b.Control->Width());
        bottom = std::max(bottom, b.Control->Top() + b.Control->Height());
    }
    FClient->setMinimumSize(ToLogical(right, FRatio), ToLogical(bottom, FRatio));
    FWindow->resize(ToLogical(FClientWidth, FRatio), ToLogical(FClientHeight, FRatio));
}

void TForm::FollowScreen()
{
    WatchScreen();
    const int ppi = PixelsPerInchOf(FWindow->screen(), DeviceRatioOf(FWindow));
    // Without a stored density only a changed ratio counts.
    if ((ppi == FPixelsPerInch || FDesign.PixelsPerInch == 0) && DeviceRatioOf(FWindow) == FRatio)
        return;
    const int old = FPixelsPerInch;
    ScaleTo(ppi);
    if (OnAfterMonitorDpiChanged)
        Contain([&] { OnAfterMonitorDpiChanged(this, old, FPixelsPerInch); });
}

void TForm::WatchScreen()
{
    QScreen* screen = FWindow->screen();
    if (screen == FWatchedScreen)
        return;
    // Drops both connections to the old screen, whose changes no longer concern this window.
    if (FWatchedScreen)
        QObject::disconnect(FWatchedScreen, nullptr, FWindow, nullptr);
    FWatchedScreen = screen;
    if (screen) {
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, FWindow,
                         [this] { Contain([this] { FollowScreen(); }); });
        // Keeps WatchScreen from disconnecting a screen that is gone.
        QObject::connect(screen, &QObject::destroyed, FWindow, [this] { FWatchedScreen = nullptr; });
    }
}
