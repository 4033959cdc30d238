/*
 * Answers questions about the three part tables by dispatching on part type to the constants and
 * helpers of level_image.h. It also applies the steel size and flag rules. PartSlotUsed reads the
 * global LevelImage; the other functions depend only on their arguments.
 */
#include "level/part_rules.h"

#include "level/editor_state.h"

// The shared bit lets SwitchFlag treat both third flags alike.
static_assert(OnTerrainOnly == ThirdFlag && BlackArea == ThirdFlag);

int EntryBytesOf(uint8_t type) {
    return type == PartObject ? ObjectEntryBytes
                              : (type == PartTerrain ? TerrainEntryBytes : SteelEntryBytes);
}

int SlotCountOf(uint8_t type) {
    switch (type) {
    case PartObject:
        return ObjectSlots;
    case PartTerrain:
        return TerrainSlots;
    case PartSteel:
        return SteelSlots;
    default:
        return 0;
    }
}

int EntryOffsetOf(uint8_t type, int slot) {
    switch (type) {
    case PartObject:
        return ObjectEntryOffset(slot);
    case PartTerrain:
        return TerrainEntryOffset(slot);
    default:
        return SteelEntryOffset(slot);
    }
}

int MoveStepX(uint8_t type) {
    return type == PartObject ? 8 : (type == PartSteel ? 4 : 1);
}

int MoveStepY(uint8_t type) {
    return type == PartSteel ? 4 : 1;
}

int SteelSide(int typed) {
    // Rounds toward zero to a multiple of 4, then clamps: 30 gives 28, 2 and -5 give 4, and 70
    // gives 64.
    int side = typed / SteelSideStep * SteelSideStep;
    if (side < SteelSideMin) side = SteelSideMin;
    if (side > SteelSideMax) side = SteelSideMax;
    return side;
}

uint8_t SteelCodeStepped(uint8_t code, int step, bool width, bool height) {
    int w = code >> 4, h = code & 0x0F;
    // A step that would leave 0..15 leaves that nibble as it was: 0x7F stepped +1 on both sides
    // gives 0x8F.
    if (width && w + step >= 0 && w + step <= SteelCodeMax) w += step;
    if (height && h + step >= 0 && h + step <= SteelCodeMax) h += step;
    return static_cast<uint8_t>(w * 16 + h);
}

uint8_t SwitchFlag(uint8_t flags, uint8_t flag, bool on) {
    // Switching a flag off touches no other bit.
    if (!on) return static_cast<uint8_t>(flags & ~flag);
    flags = static_cast<uint8_t>(flags | flag);
    if (flag == NoOverwrite) flags = static_cast<uint8_t>(flags & ~ThirdFlag);
    if (flag == ThirdFlag) flags = static_cast<uint8_t>(flags & ~NoOverwrite);
    return flags;
}

bool PartSlotUsed(uint8_t type, int slot) {
    switch (type) {
    case PartObject:
        return ObjectSlotUsed(LevelImage, slot);
    case PartTerrain:
        // Uses the end mark, so a filled slot behind it counts as unused.
        return slot < TerrainCount(LevelImage);
    case PartSteel:
        return SteelSlotUsed(LevelImage, slot);
    default:
        return false;
    }
}
