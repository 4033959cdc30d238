#pragma once
// The rules of the level's three part tables that every screen applies the
// same way: where an entry lies, how many slots a table has, how far one move
// step goes, how a steel area's size is coded and which flags exclude each
// other.
#include <cstdint>

#include "level/level_image.h"

// The same by part type (PartObject, PartTerrain, PartSteel; 0 for others).
int EntryBytesOf(uint8_t type);
int SlotCountOf(uint8_t type);
// The offset of an entry of a part type (steel for any other type).
int EntryOffsetOf(uint8_t type, int slot);

// Whether a slot holds a part; terrain's list ends at its first end mark, and
// what lies behind it is neither drawn nor picked.
bool PartSlotUsed(uint8_t type, int slot);

// One move step of a part: objects keep to 8-pixel columns, steel areas to
// a 4-pixel grid both ways, terrain moves by single pixels.
int MoveStepX(uint8_t type);
int MoveStepY(uint8_t type);

// A steel area's size code: its width in the high nibble and its height in
// the low one, each as side / 4 - 1, so sides run 4..64 in steps of 4.
constexpr int SteelSideStep = 4;
constexpr int SteelSideMin = 4;
constexpr int SteelSideMax = 64;
constexpr int SteelCodeMax = 15; // of either nibble
// The code of a new 32 x 32 area.
constexpr uint8_t NewSteelAreaCode = 0x77;
// (SteelSizeCode, SteelWidthOf and SteelHeightOf: level_image.h.)
// A typed side: a multiple of 4 in 4..64.
int SteelSide(int typed);
// One step smaller (step -1) or larger (+1) on the sides switched on, each
// kept in 4..64.
uint8_t SteelCodeStepped(uint8_t code, int step, bool width, bool height);

// "No overwrite" and the third flag (draw on ground only for an object, draw
// as a black area for terrain) exclude each other: switching one on switches
// the other off. Returns `flags` with `flag` switched.
constexpr uint8_t ThirdFlag = 0x04; // OnTerrainOnly or BlackArea
uint8_t SwitchFlag(uint8_t flags, uint8_t flag, bool on);
