#pragma once
// Line geometry shared by list boxes and the list of a drop box.
#include <cstdint>
#include <string_view>

// Line height of a list of count lines in height pixels (0 for no lines).
int ListLineHeight(int height, int count);
// Paints line i of a list whose lines start at row top: background from
// x1 to x2 and rows top + h*i + 1 .. bottom, and the text centred in a text
// area textWidth wide starting at x1 - 1.
void PaintListLine(int x1, int x2, int top, int h, int i, int bottom, int textWidth,
                   std::string_view text, uint8_t textColour, uint8_t backColour);
