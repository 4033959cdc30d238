#pragma once
// The part type browser of the properties dialog.
#include <cstdint>

void ChoosePartType();
