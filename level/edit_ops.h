#pragma once
// The editing operations: every change of a part of the level goes through
// these. They work on the entry that EditorState.Selection names (Type picks
// the table, Index the slot) and keep the level's encodings and the
// Selection in step: after a store the Selection equals what the entry holds.
#include <cstdint>

#include "level/part_rect.h"

struct PartCountsRecord {
    uint16_t ObjectCount;  // object slots in use
    uint16_t TerrainCount; // entries before the end mark (0..400)
    uint16_t SteelCount;   // steel slots in use
};
// Valid after CountParts until the next change of the level.
extern PartCountsRecord PartCounts;

void CountParts();
// Writes the Selection into the first free slot of its table; Selection.Index
// becomes that slot, or -1 when the table is full (nothing changes then).
void AddPart();
void StoreFlags();
// Aligns and clamps Selection.X and Selection.Y, writes them back into the
// Selection and into the entry (for steel also the size code).
void StorePosition();
// The same for a Selection whose slot the caller knows is in use (a group's
// member), without the search for the end of the terrain list.
void StorePositionInUse();
// StorePositionInUse for many parts of one kind in use at once (a group's
// move): each slot marked in `chosen` (a flag per slot) is put at its place
// in `places` (by slot) moved by (dx, dy), and that place then says what the
// entry holds (objects on their 8-pixel columns). The Selection is left as
// it was. False when a part did not land where the move put it (a clamp).
bool MovePartsInUse(uint8_t type, const uint8_t *chosen, PartRect *places, int dx, int dy);
// Writes Selection.TypeNumber (masked to the table's range) and sets
// Selection.Width and Selection.Height to the part's size.
void StoreTypeNumber();
// Moves the selected entry to slot n (clamped to the table), shifting the
// entries between; empty slots shift like used ones.
void MoveToOrdinal(uint16_t n);
// Beyond the last slot of every table: moving there brings a part to the front.
constexpr uint16_t FrontOrdinal = 400;
// Deletes the selected entry; terrain entries behind it move forward.
void RemovePart();
enum class EditOutcome : uint8_t { Done, TableFull, NothingSelected };

// Adds a copy of the selected part at (x, y) and selects it. With the table
// full (or nothing selected) nothing changes.
EditOutcome AddCopyOfPart(int16_t x, int16_t y);
// Adds a 32 x 32 steel area in the middle of the view, selects it and turns
// steel display on. With the table full the selection is as it was.
EditOutcome AddSteelAreaInView();

// The size of part number `number` of `type` in the loaded graphic set:
// objects and terrain from their descriptor (0 x 0 when the descriptor is
// invalid or the number is out of range), steel from its size code.
void PartSize(uint8_t type, uint8_t number, uint8_t &width, uint8_t &height);
