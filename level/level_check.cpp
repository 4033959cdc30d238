/*
 * Scans a level image for one kind of problem at a time: parts whose number has no valid
 * descriptor, and parts lying wholly outside the level area. It also removes what a scan found.
 * FindLevelProblems maps the kind to its table through CheckKindPartType and returns the matching
 * slot or entry numbers in ascending order. RemoveFoundParts then removes those parts one by one
 * through RemovePart, pointing the Selection at each; for terrain this relies on the list being
 * ascending.
 */
#include "level/level_check.h"

#include <cstddef>

#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"

namespace {

// Wholly outside the level area: no pixel of the rectangle inside it.
bool Outside(int x, int y, int w, int h) {
    // A rectangle covers columns x..x+w-1, so x + w < 1 means its last column lies left of 0: x =
    // -10 with w = 10 is outside, while w = 11 keeps column 0.
    return x + w < 1 || x > LevelAreaWidth - 1 || y + h < 1 || y > LevelAreaHeight - 1;
}

bool ObjectHasProblem(const LevelImageRecord &level, int slot, uint8_t kind) {
    // Unused object slots never count as problems.
    if (!ObjectSlotUsed(level, slot)) return false;
    const ObjectEntry o = ReadObjectEntry(level, slot);
    // Numbers outside 0..15 read as an all-zero descriptor: invalid, size 0.
    if (kind == CheckInvalidObjects) return !ObjectDescriptorValid(o.ObjectNumber);
    // For the outside kinds, the size comes from the object's descriptor.
    return Outside(o.X, o.Y, ObjectWidth(o.ObjectNumber), ObjectHeight(o.ObjectNumber));
}

bool TerrainHasProblem(const LevelImageRecord &level, int entry, uint8_t kind) {
    // There is no used check, because only entries below TerrainCount are asked for.
    const TerrainEntry t = ReadTerrainEntry(level, entry);
    if (kind == CheckInvalidTerrain) return !TerrainDescriptorValid(t.PieceNumber);
    return Outside(t.X, t.Y, TerrainWidth(t.PieceNumber), TerrainHeight(t.PieceNumber));
}

// A steel area cannot reach above row 0, so only its top edge is tested
// against the bottom.
bool SteelHasProblem(const LevelImageRecord &level, int slot) {
    if (!SteelSlotUsed(level, slot)) return false;
    const SteelEntry s = ReadSteelEntry(level, slot);
    return s.X + s.Width < 1 || s.X > LevelAreaWidth - 1 || s.Y > LevelAreaHeight - 1;
}

} // namespace

uint8_t CheckKindPartType(uint8_t kind) {
    switch (kind) {
    case CheckInvalidObjects:
    case CheckObjectsOutside:
        return PartObject;
    case CheckInvalidTerrain:
    case CheckTerrainOutside:
        return PartTerrain;
    case CheckSteelOutside:
        return PartSteel;
    default:
        return PartNone;
    }
}

std::vector<int16_t> FindLevelProblems(const LevelImageRecord &level, uint8_t kind) {
    std::vector<int16_t> found;
    // An argument without exactly one kind bit maps to PartNone and finds nothing.
    switch (CheckKindPartType(kind)) {
    case PartObject:
        for (int slot = 0; slot < ObjectSlots; ++slot)
            if (ObjectHasProblem(level, slot, kind)) found.push_back(static_cast<int16_t>(slot));
        break;
    case PartTerrain: {
        const int count = TerrainCount(level);
        for (int entry = 0; entry < count; ++entry)
            if (TerrainHasProblem(level, entry, kind)) found.push_back(static_cast<int16_t>(entry));
        break;
    }
    case PartSteel:
        for (int slot = 0; slot < SteelSlots; ++slot)
            if (SteelHasProblem(level, slot)) found.push_back(static_cast<int16_t>(slot));
        break;
    default:
        break;
    }
    return found;
}

void RemoveFoundParts(uint8_t kind, const std::vector<int16_t> &numbers) {
    SelectionRecord &s = EditorState.Selection;
    const uint8_t keptType = s.Type;
    const int16_t keptIndex = s.Index;
    s.Type = CheckKindPartType(kind);
    // Each terrain removal moves the later entries one place forward.
    const bool shrinking = s.Type == PartTerrain;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Each terrain number from the ascending list is lowered by the count removed before it:
        // found entries 3, 5 and 9 are removed at 3, 4 and 7.
        s.Index = static_cast<int16_t>(shrinking ? numbers[k] - static_cast<int>(k) : numbers[k]);
        RemovePart();
    }
    // Only Type and Index are put back.
    s.Type = keptType;
    s.Index = keptIndex;
}
