#pragma once
// Selecting a part by a point of the level and the number of hits there.
#include <cstdint>

void SelectByPosition();
