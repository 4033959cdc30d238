#include "level/picking.h"

#include <cstdint>

#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rules.h"

namespace {

// What a used slot holds, read once: its rectangle, number and flags.
struct SlotView {
    PartRect Rect;
    uint8_t Number;
    uint8_t Flags;
};

SlotView ViewOfSlot(uint8_t kind, int slot) {
    SlotView v{};
    uint8_t w = 0;
    uint8_t h = 0;
    if (kind == PartObject) {
        ObjectEntry o = ReadObjectEntry(LevelImage, slot);
        // The X word is unsigned, as the renderer draws it: a word below 16
        // is a little left of the level, one of 0x8000 or more far right.
        v.Rect.Left = (GetLevelWord(LevelImage, ObjectEntryOffset(slot)) - 16) & ~7;
        v.Rect.Top = o.Y;
        v.Number = o.ObjectNumber;
        v.Flags = o.Flags;
        PartSize(PartObject, o.ObjectNumber, w, h);
    } else if (kind == PartTerrain) {
        TerrainEntry t = ReadTerrainEntry(LevelImage, slot);
        v.Rect.Left = t.X;
        v.Rect.Top = t.Y;
        v.Number = t.PieceNumber;
        v.Flags = t.Flags;
        PartSize(PartTerrain, t.PieceNumber, w, h);
    } else {
        SteelEntry st = ReadSteelEntry(LevelImage, slot);
        v.Rect.Left = st.X;
        v.Rect.Top = st.Y;
        v.Number = LevelImage.Bytes[SteelEntryOffset(slot) + 2];
        v.Flags = 0;
        w = st.Width;
        h = st.Height;
    }
    v.Rect.Width = w;
    v.Rect.Height = h;
    return v;
}

} // namespace

void SelectSlotInUse(uint8_t kind, int slot) {
    SelectionRecord &s = EditorState.Selection;
    const SlotView v = ViewOfSlot(kind, slot);
    s.Type = kind;
    s.Index = static_cast<int16_t>(slot);
    // An object X word of 0x8010 or more lies far right of the level, where
    // the renderer puts it; keep it there rather than wrap it to the left.
    s.X = static_cast<int16_t>(v.Rect.Left > INT16_MAX ? INT16_MAX : v.Rect.Left);
    s.Y = static_cast<int16_t>(v.Rect.Top);
    s.Width = static_cast<uint8_t>(v.Rect.Width);
    s.Height = static_cast<uint8_t>(v.Rect.Height);
    s.TypeNumber = v.Number;
    s.Flags = v.Flags;
}

bool PartRectangle(uint8_t kind, int slot, PartRect &rect) {
    if (slot < 0 || slot >= SlotCountOf(kind) || !PartSlotUsed(kind, slot)) return false;
    rect = ViewOfSlot(kind, slot).Rect;
    return true;
}

PartRect RectangleInUse(uint8_t kind, int slot) {
    return ViewOfSlot(kind, slot).Rect;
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
            SelectSlotInUse(kind, slot);
            break;
        }
    }
    return result;
}

bool SelectAtPoint(int16_t x, int16_t y) {
    const EditorSettingsRecord &settings = EditorState.EditorSettings;
    for (int k = 0; k < PriorityKinds; ++k) {
        const uint8_t kind = PriorityKind(settings.SelectingPriority, k);
        if (kind == PartNone) continue;
        if (!(settings.DisplayFlags & ShowFlagOf(kind))) continue;
        if (HitTest(kind, x, y, 0).Found) return true;
    }
    ClearSelection();
    return false;
}

bool SelectByIndex(uint16_t a) {
    uint8_t kind = EditorState.Selection.Type;
    if (a >= SlotCountOf(kind) || !PartSlotUsed(kind, a)) return false;
    SelectSlotInUse(kind, a);
    return true;
}
