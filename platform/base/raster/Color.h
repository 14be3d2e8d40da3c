// SPDX-License-Identifier: MIT
#pragma once
// Colours as the layout and the canvas name them: 0x00RRGGBB, or a system
// colour (high byte set) resolved by the platform when it is shown.
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xFF00000F; // the system's button face

// The bitmap pixel of a plain (non-system) colour: opaque 0xFFRRGGBB.
constexpr std::uint32_t PixelOf(TColor c) { return 0xFF000000u | (c & 0xFFFFFFu); }
