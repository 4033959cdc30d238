#pragma once
// Selecting a part by its drawing order.
#include <cstdint>

void SelectByOrdinal();
