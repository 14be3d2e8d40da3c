// SPDX-License-Identifier: MIT
#include "platform/base/text/BreakAtBlanks.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The pieces between separators, empty ones included.
std::vector<std::string> Split(const std::string& Text, char Separator)
{
    // Each search starts just past the last separator found, so two separators in a row give an
    // empty piece between them.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = Text.find(Separator); at != std::string::npos; at = Text.find(Separator, start)) {
        pieces.push_back(Text.substr(start, at - start));
        start = at + 1;
    }
    // The text after the last separator is added even when empty, so "" gives one empty piece.
    // BreakAtBlanks depends on that for front() and pop_back().
    pieces.push_back(Text.substr(start));
    return pieces;
}

} // namespace

std::string BreakAtBlanks(const std::string& Text, int Width, const TTextWidth& WidthOf)
{
    std::string broken;
    for (const std::string& paragraph : Split(Text, '\n')) {
        const std::vector<std::string> words = Split(paragraph, ' ');
        std::string line = words.front();
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::string longer = line + ' ' + words[i];
            // The joined line is measured whole, blank included. At one unit per character and
            // Width 5, "ab cd ef" keeps "ab cd" (5) and breaks before "ef" (8).
            if (WidthOf(longer) > Width) {
                broken += line + '\n';
                line = words[i];
            } else {
                line = std::move(longer);
            }
        }
        broken += line + '\n';
    }
    broken.pop_back(); // the last line's break is not the text's
    return broken;
}
