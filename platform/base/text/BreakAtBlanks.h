// SPDX-License-Identifier: MIT
#pragma once
// Lines of a text broken between words only, so a web address is never cut.
#include <functional>
#include <string>

// The width a line of text takes, in the caller's units (pixels of a font).
using TTextWidth = std::function<int(const std::string& Line)>;

// Text (UTF-8) with its blanks turned into line breaks wherever the next
// word would take the line past Width, as WidthOf measures whole lines. A
// word wider than Width stands alone on its line; the text's own line
// breaks stay.
std::string BreakAtBlanks(const std::string& Text, int Width, const TTextWidth& WidthOf);
