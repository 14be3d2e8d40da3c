// SPDX-License-Identifier: MIT
// The message boxes' line breaking as a rule of its own: lines broken at
// blanks only, measured here in characters instead of a font's pixels.
#include "platform/base/text/BreakAtBlanks.h"

#include <doctest/doctest.h>

#include <string>

namespace {

// One unit per character (a UTF-8 lead byte), as a fixed-pitch font.
int Characters(const std::string& Line)
{
    int count = 0;
    for (const char c : Line)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

// Check that lines break at blanks only, as late as the width allows, that
// a word too wide stays whole on its own line, and that given breaks stay.
TEST_CASE("breaksBetweenWordsOnly")
{
    const struct {
        std::string Name;
        std::string Text;
        int Width;
        std::string Lines;
    } rows[] = {
        {"fits", "one two three", 20, "one two three"},
        {"exactly as wide", "one two three", 13, "one two three"},
        {"one too narrow", "one two three", 12, "one two\nthree"},
        {"filled greedily", "aa bb cc dd ee", 5, "aa bb\ncc dd\nee"},
        {"a word per line", "aa bb cc", 2, "aa\nbb\ncc"},
        {"wide word alone, not cut", "see https://kubik.example.org/source now", 10,
         "see\nhttps://kubik.example.org/source\nnow"},
        {"wide first word", "https://kubik.example.org a b", 5, "https://kubik.example.org\na b"},
        {"own breaks kept, each line broken", "aa bb\ncc dd ee", 5, "aa bb\ncc dd\nee"},
        {"own break in a line that fits", "a\nb", 10, "a\nb"},
        {"Cyrillic counted by character", "Кубик: программа команды", 16, "Кубик: программа\nкоманды"},
        {"one word", "Кубик", 1, "Кубик"},
        {"empty", "", 10, ""},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK(BreakAtBlanks(row.Text, row.Width, Characters) == row.Lines);
    }
}

// Check that the width is asked of the whole candidate line, blanks
// included, not summed from words: a font's line is not the sum of its
// words' widths (kerning, the blank's own width).
TEST_CASE("measuresWholeLines")
{
    // Blanks cost three units here: "ab cd" is 4 + 3 = 7 wide.
    const auto wideBlanks = [](const std::string& Line) {
        int width = 0;
        for (const char c : Line)
            width += c == ' ' ? 3 : 1;
        return width;
    };
    CHECK(BreakAtBlanks("ab cd ef", 7, wideBlanks) == "ab cd\nef");
    CHECK(BreakAtBlanks("ab cd ef", 6, wideBlanks) == "ab\ncd\nef");
}
