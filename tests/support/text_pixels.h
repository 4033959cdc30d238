#pragma once
// Where the built-in font puts a text: for comparing texts on dumped screens.
#include <string>
#include <vector>

// Offsets (y * 320 + x) of the pixels DrawText sets for `text` at (x, y).
std::vector<int> TextPixels(int x, int y, const std::string &text);
