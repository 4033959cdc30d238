#pragma once
// Picking: turning a level point or a slot number into the Selection.
#include <cstdint>

#include "level/part_rect.h"

struct HitTestResult {
    bool Found;
    uint16_t Hits; // parts of the kind counted at the point, from the top down
};

// Looks for the n-th part of `kind` (1 object, 2 terrain, 3 steel) at level
// point (x, y), counting from the part drawn last; n = 0 counts like 1. When
// found, the Selection is set from that part; otherwise it is left alone.
HitTestResult HitTest(uint8_t kind, int16_t x, int16_t y, uint16_t n);
// Picks the topmost part at level point (x, y), trying the kinds in the order
// of SelectingPriority and only those shown; clears the Selection when none.
bool SelectAtPoint(int16_t x, int16_t y);
// Selects slot a of the table Selection.Type names, when that slot is used.
bool SelectByIndex(uint16_t a);

// The rectangle a used entry covers; false for an empty slot. Objects and
// pieces whose descriptor is invalid in the loaded set have a 0 x 0 size.
bool PartRectangle(uint8_t kind, int slot, PartRect &rect);

// The same for a slot the caller knows is in use (a group's member), without
// the search for the end of the terrain list; and the Selection set from it.
PartRect RectangleInUse(uint8_t kind, int slot);
void SelectSlotInUse(uint8_t kind, int slot);
