// SPDX-License-Identifier: MIT
#pragma once
// What the platform knows of the screen and its fonts.
#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
};

// The density the primary screen asks for: its pixels per inch times the
// user's scale factors and the window system's device pixel ratio.
int ScreenPixelsPerInch();

// The height of a line of text in Font: ascent plus descent, in device pixels.
int TextHeight(const TFont& Font);

// Value * Numerator / Denominator, rounded half away from zero, in 64 bits.
int MulDiv(int Value, int Numerator, int Denominator);
