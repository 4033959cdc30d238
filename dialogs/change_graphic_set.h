#pragma once
// The change graphics dialog: asks for a graphic set number and loads that set.
#include <cstdint>

void ChangeGraphicSet();
