#pragma once
// The editing commands that can fail for a full table, with their messages.
#include <cstdint>

#include "level/edit_ops.h"

// Adds a copy of the selected part at (x, y) and selects it; a full table
// is reported in a message box. DialogCancelled is set unless it was done.
EditOutcome ReplicatePart(int16_t x, int16_t y);
// Adds a 32 x 32 steel area in the middle of the view, selects it and turns
// steel display on; a full table is reported and sets DialogCancelled.
void AddSteelArea();
// The message of a full table of parts of `type`.
void ShowFullTableMessage(uint8_t type);
