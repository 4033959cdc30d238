#pragma once
// The piece and object browsers: step through the graphic set and add a part.
#include <cstdint>

void SelectPieceToAdd();
void SelectObjectToAdd();
