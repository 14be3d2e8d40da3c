// SPDX-License-Identifier: MIT
#pragma once
// A form's font as a layout stores it.
#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
};
