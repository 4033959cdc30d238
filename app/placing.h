#pragma once
// Click-to-place: a part chosen in a palette (keys T and O) hangs on the
// pointer over the level until a left click puts it down (Shift held: the
// same piece stays on the pointer) or Escape or a right click drops it.
#include <cstdint>

struct PlacingRecord {
    bool Active;
    uint8_t Type; // PartTerrain or PartObject
    uint8_t Number;
    uint8_t Width;
    uint8_t Height;
};
extern PlacingRecord Placing;

// T or t: the terrain palette; O or o: the objects' (Ctrl not held).
bool IsPaletteKey(uint8_t key);
// Runs the palette for the key (the caller has taken its cursor off the
// screen). True when a part now hangs on the pointer; a palette closed with
// nothing chosen leaves what was hanging.
bool ChoosePartToPlace(uint8_t key);
void DropHangingPart();

enum class PutDownOutcome : uint8_t {
    Placed,      // the new part is the Selection; nothing hangs any more
    KeepPlacing, // the new part is in the level; the same piece still hangs
    TableFull    // the table's message was shown; nothing added, nothing hangs
};
// Adds the hanging part with its top-left at the level point through the
// editing operations (AddPart, then StorePosition: a move there), so clamps
// and the objects' grid apply and a full table gives its message (the caller
// has taken its cursor off the screen for it).
PutDownOutcome PutHangingPartDown(int16_t levelX, int16_t y, bool keepPlacing);

// Renders the level view by `render` with the hanging part in the level at
// the point as it would be put down, then takes it out again; its frame is
// drawn on the OffscreenBuffer as a taken part's is.
void RenderWithHangingPart(int16_t levelX, int16_t y, void (*render)());
