#pragma once
// The group: several parts of the level taken at once, to be moved, removed,
// replicated and copied together. Members are slots of the level's tables;
// every change of a member still goes through the editing operations, one
// part at a time, with the Selection kept as it was around them.
#include <cstdint>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/part_list.h"
#include "level/picking.h"

struct GroupRecord {
    uint8_t Objects[ObjectSlots]; // 1: the slot is a member
    uint8_t Terrain[TerrainSlots];
    uint8_t Steel[SteelSlots];
    uint16_t Count;
    uint16_t KindCount[4]; // members by PartType
    // The part tables as the members were last known: a change by anything
    // but the group's own operations (undo, a load, a menu) ends the group.
    uint8_t KnownParts[OffsetTitle - OffsetObjects];
    // The members' rectangles, kept while the tables and the graphic set's
    // sizes stay as they were: a drag of 400 members reads none of them anew.
    bool RectsKnown;
    PartRect Rects[ObjectSlots + TerrainSlots + SteelSlots];
    uint8_t KnownGround[GroundDataBytes];
    // Worked out from the kept rectangles and kept with them: the rectangle
    // around the members, and the moves the whole group may make (kept only
    // while every member lies within its kind's limits, so that it shifts
    // with each move).
    bool BoundsKnown;
    PartRect Bounds;
    bool RangeKnown;
    int RangeXLo, RangeXHi, RangeYLo, RangeYHi;
};
extern GroupRecord Group;

void GroupClear();
bool GroupHas(uint8_t type, int slot);
// Adds or takes out a used slot; unused slots are never members. The level
// as it is now becomes the one the members belong to.
void GroupSet(uint8_t type, int slot, bool member);
void GroupToggle(uint8_t type, int slot);
// Remembers the level's part tables as the members' own.
void GroupKnowLevel();
// Ends the group when the part tables changed behind its back. True when it
// was ended. Every operation on the members checks this first, so that it
// never writes into a slot that is no longer theirs.
bool GroupDropIfLevelChanged();
// Takes out the members of kinds the pick settings no longer allow (a kind
// hidden in PREFS), as a taken part of such a kind is dropped. True when
// any member went.
bool GroupDropUnpickable();

// The pick settings let a click take parts of this kind: shown, and named
// in SelectingPriority.
bool KindPickable(uint8_t type);
// The part that a click at level point (x, y) would take, as SelectAtCursor
// picks it; the Selection is left as it was.
bool PickAt(int16_t x, int16_t y, uint8_t &type, int &slot);
// Adds every pickable part whose rectangle lies wholly inside the level
// rectangle from (x1, y1) to (x2, y2), corners included, in any order.
void GroupAddEnclosed(int x1, int y1, int x2, int y2);
// Adds every pickable part.
void GroupAddAll();
// Brings the members' rectangles up to date; GroupMemberRect then gives
// them (0 x 0 at 0, 0 for a slot that is no member).
void GroupReadRects();
PartRect GroupMemberRect(uint8_t type, int slot);
// A kind's membership flags and kept rectangles (after GroupReadRects), by
// slot: for reading every member's frame without a call per slot.
const uint8_t *GroupKindMembers(uint8_t type);
const PartRect *GroupKindRects(uint8_t type);
// The rectangle around every member; false for an empty group.
bool GroupBounds(PartRect &bounds);

// The steps of one key press: left/right 8 with an object in the group (its
// 8-pixel grid), else 4 with a steel area, else 1; up/down 4 with a steel
// area, else 1. Moves of the whole group keep to these grids.
int GroupStepX();
int GroupStepY();
// Moves every member by (dx, dy) rounded down to the group's grid and
// clamped so that no member passes the limits of its kind; the members keep
// their distances. Reports the move made.
void GroupMoveBy(int dx, int dy, int &movedX, int &movedY);
// Removes every member; the group is empty afterwards.
void GroupRemoveAll();

// The members (or the selected part) as a list whose top-left is the
// group's, on the grid its objects and steel areas need.
void PartListFromGroup(PartListRecord &list);
void PartListFromSelection(PartListRecord &list);

enum class PasteOutcome : uint8_t { Done, Empty, TableFull };
// Adds the list's parts with its top-left at level point (x, y) (on the
// list's grid), moved as a whole into the level's limits, and makes them the
// group; the Selection is cleared. With not enough room in a table nothing
// is added and `fullType` names the first such table.
PasteOutcome PastePartList(const PartListRecord &list, int16_t x, int16_t y, uint8_t &fullType);
