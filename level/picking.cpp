#include "level/picking.h"

#include <cstdint>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rules.h"

namespace {

bool SlotUsed(uint8_t kind, int slot) {
    switch (kind) {
    case PartObject:
        return ObjectSlotUsed(LevelImage, slot);
    case PartTerrain:
        // The list ends at its first end mark: what lies behind it is not
        // drawn, so it can be neither seen nor picked.
        return slot < TerrainCount(LevelImage);
    case PartSteel:
        return SteelSlotUsed(LevelImage, slot);
    default:
        return false;
    }
}

// Sets the Selection from a used slot.
void SelectSlot(uint8_t kind, int slot) {
    SelectionRecord &s = EditorState.Selection;
    PartRect r{};
    PartRectangle(kind, slot, r);
    s.Type = kind;
    s.Index = static_cast<int16_t>(slot);
    // An object X word of 0x8010 or more lies far right of the level, where
    // the renderer puts it; keep it there rather than wrap it to the left.
    s.X = static_cast<int16_t>(r.Left > INT16_MAX ? INT16_MAX : r.Left);
    s.Y = static_cast<int16_t>(r.Top);
    s.Width = static_cast<uint8_t>(r.Width);
    s.Height = static_cast<uint8_t>(r.Height);
    if (kind == PartObject) {
        ObjectEntry o = ReadObjectEntry(LevelImage, slot);
        s.TypeNumber = o.ObjectNumber;
        s.Flags = o.Flags;
    } else if (kind == PartTerrain) {
        TerrainEntry t = ReadTerrainEntry(LevelImage, slot);
        s.TypeNumber = t.PieceNumber;
        s.Flags = t.Flags;
    } else {
        s.TypeNumber = LevelImage.Bytes[SteelEntryOffset(slot) + 2];
        s.Flags = 0;
    }
}

} // namespace

bool PartRectangle(uint8_t kind, int slot, PartRect &rect) {
    if (slot < 0 || slot >= SlotCountOf(kind) || !SlotUsed(kind, slot)) return false;
    uint8_t w = 0;
    uint8_t h = 0;
    if (kind == PartObject) {
        ObjectEntry o = ReadObjectEntry(LevelImage, slot);
        // The X word is unsigned, as the renderer draws it: a word below 16
        // is a little left of the level, one of 0x8000 or more far right.
        rect.Left = (GetLevelWord(LevelImage, ObjectEntryOffset(slot)) - 16) & ~7;
        rect.Top = o.Y;
        PartSize(PartObject, o.ObjectNumber, w, h);
    } else if (kind == PartTerrain) {
        TerrainEntry t = ReadTerrainEntry(LevelImage, slot);
        rect.Left = t.X;
        rect.Top = t.Y;
        PartSize(PartTerrain, t.PieceNumber, w, h);
    } else {
        SteelEntry st = ReadSteelEntry(LevelImage, slot);
        rect.Left = st.X;
        rect.Top = st.Y;
        w = st.Width;
        h = st.Height;
    }
    rect.Width = w;
    rect.Height = h;
    return true;
}

HitTestResult HitTest(uint8_t kind, int16_t x, int16_t y, uint16_t n) {
    HitTestResult result{false, 0};
    for (int slot = SlotCountOf(kind) - 1; slot >= 0; --slot) {
        PartRect r{};
        if (!PartRectangle(kind, slot, r)) continue;
        if (x < r.Left || x >= r.Left + r.Width || y < r.Top || y >= r.Top + r.Height) continue;
        ++result.Hits;
        if (result.Hits >= n) {
            result.Found = true;
            SelectSlot(kind, slot);
            break;
        }
    }
    return result;
}

bool SelectAtPoint(int16_t x, int16_t y) {
    const EditorSettingsRecord &settings = EditorState.EditorSettings;
    for (int k = 0; k < 3; ++k) {
        uint8_t kind = (settings.SelectingPriority >> (2 * k)) & 3;
        if (kind == PartNone) continue;
        uint8_t shown = kind == PartObject    ? ShowObjects
                        : kind == PartTerrain ? ShowTerrain
                                              : ShowSteel;
        if (!(settings.DisplayFlags & shown)) continue;
        if (HitTest(kind, x, y, 0).Found) return true;
    }
    ClearSelection();
    return false;
}

bool SelectByIndex(uint16_t a) {
    uint8_t kind = EditorState.Selection.Type;
    if (a >= SlotCountOf(kind) || !SlotUsed(kind, a)) return false;
    SelectSlot(kind, a);
    return true;
}
