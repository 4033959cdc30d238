#pragma once
// The part properties dialog of the selected part.
#include <cstdint>

void EditPartProperties();
// True when n may be the type number of the selected part; otherwise the
// reason has been shown.
bool CheckTypeNumber(uint8_t n);
