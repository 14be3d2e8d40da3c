// SPDX-License-Identifier: MIT
#pragma once
// How a stored layout follows the screen's density: the font height by the
// screen's pixels per inch over the layout's, and, when the text height of
// that font differs from the layout's, every place and size by the new text
// height over the stored one. A layout that names no density or no text
// height keeps its design.

// Value * Numerator / Denominator, rounded half away from zero, in 64 bits.
// EZeroDivide for a zero Denominator, EIntOverflow when it leaves int.
int MulDiv(int Value, int Numerator, int Denominator);

struct TDesignDensity {
    int FontHeight = 0;
    int PixelsPerInch = 0;
    int TextHeight = 0;

    bool Scales() const { return PixelsPerInch != 0 && TextHeight > 0; }
    // The font's height on a screen of APixelsPerInch.
    int FontHeightAt(int APixelsPerInch) const;
    // A place or size, once the scaled font measures ATextHeight.
    int Length(int Value, int ATextHeight) const;
};
