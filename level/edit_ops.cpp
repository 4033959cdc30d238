/*
 * Edits the level's parts directly in the bytes of LevelImage, which hold one table per kind:
 * objects, terrain and steel. Most operations read EditorState.Selection to choose the table
 * (Type) and the slot (Index), clamp and align the Selection's place for that kind, and encode it
 * into the entry. They then write the adjusted values back into the Selection so that both agree.
 * Object and steel slots are free or used anywhere in their tables. Terrain entries instead form a
 * list ended by the first unused slot, so a new one is appended at TerrainCount and a removal
 * shifts the tail forward. PartCounts is refreshed by CountParts, which the terrain paths call
 * before they read it.
 */
#include "level/edit_ops.h"

#include <cstdint>
#include <cstring>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/part_rect.h"
#include "level/part_rules.h"

// Becomes stale after any edit until CountParts runs again.
PartCountsRecord PartCounts{};

namespace {

// The rightmost place a part's left edge may take: objects and steel keep
// their 8- and 4-pixel alignment.
constexpr int LastLevelColumn = LevelAreaWidth - 1;
constexpr int LastObjectColumn = LevelAreaWidth - 8;
constexpr int LastSteelColumn = LevelAreaWidth - 4;
constexpr int LastLevelRow = LevelAreaHeight - 1;
constexpr int LastSteelRow = LevelAreaHeight - 4;

uint8_t *EntryAt(uint8_t type, int slot) {
    // Performs no range check; every caller passes a slot inside the table.
    return LevelImage.Bytes + EntryOffsetOf(type, slot);
}

// The selected entry, or null when the Selection names no part (type 0, an
// index out of range, or a slot not in use). Writing into an unused slot
// would make a half-written part; behind the terrain list's end mark it
// would put garbage into the list.
uint8_t *SelectedEntry() {
    const SelectionRecord &s = EditorState.Selection;
    int slots = SlotCountOf(s.Type);
    if (slots == 0 || s.Index < 0 || s.Index >= slots) return nullptr;
    return PartSlotUsed(s.Type, s.Index) ? EntryAt(s.Type, s.Index) : nullptr;
}

// The first free slot of the object or steel table, or -1 when it is full.
int FirstFreeSlot(uint8_t type) {
    const int slots = SlotCountOf(type);
    for (int slot = 0; slot < slots; ++slot)
        if (!PartSlotUsed(type, slot)) return slot;
    return -1;
}

void PutWord(uint8_t *at, int value) {
    // Stores a big-endian 16-bit word, high byte first; a negative value keeps its low 16 bits.
    // Example: 0x0123 is stored as 0x01, 0x23.
    at[0] = static_cast<uint8_t>(static_cast<unsigned>(value) >> 8);
    at[1] = static_cast<uint8_t>(value);
}

// Terrain y in the game's 9-bit form: byte 3 bit 7 = y & 1, byte 2 = the rest.
void PutTerrainY(uint8_t *e, int y) {
    // Example: y 37 gives byte 2 = 36 / 2 + 2 = 20 and sets bit 7 of byte 3. The piece-number bits
    // of byte 3 are kept.
    e[2] = static_cast<uint8_t>((y - (y & 1)) / 2 + 2);
    e[3] = static_cast<uint8_t>((e[3] & 0x7F) | (y & 1) << 7);
}

int ClampTerrainX(int x, int width) {
    // At least one column must stay in the level. Example: width 40 and x -50 give -16, whose
    // right edge, 24, is still inside.
    if (x < -16) x = -16;
    if (x + width < 1) x = 1 - width;
    if (x > LastLevelColumn) x = LastLevelColumn;
    return x;
}

int ClampY(int y, int height) {
    // Keeps the part's bottom row at row 0 or below and its top at or above the last row. No -16
    // floor applies to y.
    if (y + height < 1) y = 1 - height;
    if (y > LastLevelRow) y = LastLevelRow;
    return y;
}

int ClampSteelY(int y) {
    if (y < 0) y = 0;
    if (y > LastSteelRow) y = LastSteelRow;
    // The clamped y is snapped down to a multiple of 4, to match the y / 4 in the entry.
    return y & ~3;
}

void PutSteelPosition(uint8_t *e, int x, int y, uint8_t sizeCode) {
    // Puts x + 16 above y / 4 in the first word. Example: x 32 and y 64 give (48 << 5) + 16 =
    // 0x0610.
    PutWord(e, ((x + 16) << 5) + y / 4);
    e[2] = sizeCode;
    e[3] = 0;
}

// A part's place as its entry e stores it: (x, y) aligned and clamped for
// its kind and size, then written; x and y come back as stored.
inline void StoreObjectPlace(uint8_t *e, int &x, int &y, int width, int height) {
    // Example: x 13 becomes 8 and x -3 becomes -8.
    x &= ~7;
    if (x + width < 7) x = 8 - width;
    if (x > LastLevelColumn) x = LastObjectColumn;
    // The X word holds x + 16 unsigned: a wide object kept at its right
    // end would wrap to the far end of the level.
    if (x < -16) x = -16;
    y = ClampY(y, height);
    int w = x + 16;
    // A word of 0 is what the renderer skips as a free slot, so x -16 is stored as 1 and the slot
    // stays in use.
    if (w == 0) w = 1;
    PutWord(e, w);
    PutWord(e + 2, y);
}

inline void StoreTerrainPlace(uint8_t *e, int &x, int &y, int width, int height) {
    x = ClampTerrainX(x, width);
    y = ClampY(y, height);
    // x + 16 takes 12 bits: the low nibble of byte 0 and all of byte 1. The top three bits of byte
    // 0 keep the flags. Example: x 300 gives 0x13C.
    e[0] = static_cast<uint8_t>((e[0] & 0xF0) | ((x + 16) >> 8 & 0x0F));
    e[1] = static_cast<uint8_t>(x + 16);
    PutTerrainY(e, y);
}

inline void StoreSteelPlace(uint8_t *e, int &x, int &y, int width, uint8_t sizeCode) {
    // Steel keeps to 4-pixel columns. Example: x 10 becomes 8.
    x &= ~3;
    if (x < -16) x = -16;
    if (x + width < 1) x = 4 - width;
    if (x > LastSteelColumn) x = LastSteelColumn;
    y = ClampSteelY(y);
    PutSteelPosition(e, x, y, sizeCode);
}

void StorePositionAt(uint8_t *e) {
    SelectionRecord &s = EditorState.Selection;
    // The clamps work on ints and are narrowed back into the Selection afterwards.
    int x = s.X, y = s.Y;
    if (s.Type == PartObject)
        StoreObjectPlace(e, x, y, s.Width, s.Height);
    else if (s.Type == PartTerrain)
        StoreTerrainPlace(e, x, y, s.Width, s.Height);
    else
        StoreSteelPlace(e, x, y, s.Width, s.TypeNumber);
    // Writing back the stored place makes the Selection equal what the entry holds.
    s.X = static_cast<int16_t>(x);
    s.Y = static_cast<int16_t>(y);
}

int16_t Narrow(int v) {
    // Saturates to the int16 range, so a large move stops at the edge instead of wrapping.
    // Example: 32760 + 20 becomes 32767.
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : (v > INT16_MAX ? INT16_MAX : v));
}

// MovePartsInUse for one kind: store(entry, x, y, place, slot) stores a place.
template <typename Store>
bool MoveEach(uint8_t type, const uint8_t *chosen, PartRect *places, int dx, int dy, Store store) {
    const int slots = SlotCountOf(type);
    uint8_t *const entries = EntryAt(type, 0);
    const int entryBytes = EntryBytesOf(type);
    bool landed = true;
    for (int slot = 0; slot < slots; ++slot) {
        if (!chosen[slot]) continue;
        PartRect &r = places[slot];
        // As the Selection would carry them: 16-bit places, 8-bit sizes.
        int x = Narrow(Narrow(r.Left) + dx), y = Narrow(r.Top + dy);
        store(entries + slot * entryBytes, x, y, static_cast<uint8_t>(r.Width),
              static_cast<uint8_t>(r.Height));
        const int left = r.Left, top = r.Top;
        r.Left = x, r.Top = y;
        // Every chosen part is still stored. The result only reports whether one of them was
        // clamped or aligned away from its target.
        landed = landed && x == left + dx && y == top + dy;
    }
    return landed;
}

} // namespace

void PartSize(uint8_t type, uint8_t number, uint8_t &width, uint8_t &height) {
    width = 0;
    height = 0;
    if (type == PartObject) {
        // The number is range-checked before its descriptor is consulted.
        if (number < ObjectDescriptorCount && ObjectDescriptorValid(number)) {
            width = static_cast<uint8_t>(ObjectWidth(number));
            height = static_cast<uint8_t>(ObjectHeight(number));
        }
    } else if (type == PartTerrain) {
        if (number < TerrainDescriptorCount && TerrainDescriptorValid(number)) {
            width = static_cast<uint8_t>(TerrainWidth(number));
            height = static_cast<uint8_t>(TerrainHeight(number));
        }
    } else if (type == PartSteel) {
        width = static_cast<uint8_t>(SteelWidthOf(number));
        height = static_cast<uint8_t>(SteelHeightOf(number));
    }
}

void CountParts() {
    uint16_t objects = 0;
    // Objects and steel count their used slots anywhere, while terrain counts the length of its
    // list.
    for (int i = 0; i < ObjectSlots; ++i)
        if (ObjectSlotUsed(LevelImage, i)) ++objects;
    uint16_t steel = 0;
    for (int i = 0; i < SteelSlots; ++i)
        if (SteelSlotUsed(LevelImage, i)) ++steel;
    PartCounts.ObjectCount = objects;
    PartCounts.TerrainCount = static_cast<uint16_t>(TerrainCount(LevelImage));
    PartCounts.SteelCount = steel;
}

void AddPart() {
    SelectionRecord &s = EditorState.Selection;
    switch (s.Type) {
    case PartObject: {
        const int slot = FirstFreeSlot(PartObject);
        // Index is set before the full check, so -1 tells the caller that the table was full.
        s.Index = static_cast<int16_t>(slot);
        if (slot < 0) return;
        int x = s.X;
        // Aligns the stored word, not x, to 8. Example: s.X 5 gives 21 & ~7 = 16, so s.X becomes
        // 0.
        if (x + s.Width < 1) x = 1 - s.Width;
        if (x > LastLevelColumn) x = LastLevelColumn;
        if (x < -16) x = -16; // the X word holds x + 16 unsigned
        int w = (x + 16) & ~7;
        s.X = static_cast<int16_t>(w - 16);
        // As in StoreObjectPlace, x -16 is written as 1 so that the slot counts as used. s.X keeps
        // -16.
        if (w == 0) w = 1;
        uint8_t *e = EntryAt(PartObject, slot);
        PutWord(e, w);
        PutWord(e + 2, s.Y);
        // StoreFlags later changes only bit 7 of byte 7 and the top two bits of byte 6, so the low
        // bits set here stay.
        e[4] = 0;
        e[5] = s.TypeNumber;
        e[6] = 0;
        e[7] = 0x0F;
        return;
    }
    case PartTerrain: {
        // Counts afresh so that the new entry is appended right at the end of the list.
        CountParts();
        if (PartCounts.TerrainCount >= TerrainSlots) {
            s.Index = -1;
            return;
        }
        int slot = PartCounts.TerrainCount;
        s.Index = static_cast<int16_t>(slot);
        s.X = static_cast<int16_t>(ClampTerrainX(s.X, s.Width));
        s.Y = static_cast<int16_t>(ClampY(s.Y, s.Height));
        uint8_t *e = EntryAt(PartTerrain, slot);
        // The fresh word also clears byte 0's flag bits for the new entry.
        PutWord(e, s.X + 16);
        // Bit 6 of byte 3 must stay 0: only the piece number goes in below it.
        e[3] = static_cast<uint8_t>(s.TypeNumber & 0x3F);
        PutTerrainY(e, s.Y);
        return;
    }
    case PartSteel: {
        const int slot = FirstFreeSlot(PartSteel);
        s.Index = static_cast<int16_t>(slot);
        if (slot < 0) return;
        int x = s.X;
        if (x < -16) x = -16;
        // Here x is clamped before it is aligned.
        if (x + s.Width < 1) x = 4 - s.Width;
        if (x > LastSteelColumn) x = LastSteelColumn;
        x &= ~3;
        s.X = static_cast<int16_t>(x);
        s.Y = static_cast<int16_t>(ClampSteelY(s.Y));
        PutSteelPosition(EntryAt(PartSteel, slot), s.X, s.Y, s.TypeNumber);
        return;
    }
    default:
        s.Index = -1;
        return;
    }
}

void StoreFlags() {
    const SelectionRecord &s = EditorState.Selection;
    uint8_t *e = SelectedEntry();
    if (e == nullptr) return;
    if (s.Type == PartObject) {
        // NoOverwrite goes to bit 7 and OnTerrainOnly to bit 6 of byte 6, and UpsideDown to bit 7
        // of byte 7. All other bits are kept. Steel has no flags.
        e[6] = static_cast<uint8_t>((e[6] & 0x3F) | ((s.Flags & NoOverwrite) ? 0x80 : 0) |
                                    ((s.Flags & OnTerrainOnly) ? 0x40 : 0));
        e[7] = static_cast<uint8_t>((e[7] & 0x7F) | ((s.Flags & UpsideDown) ? 0x80 : 0));
    } else if (s.Type == PartTerrain) {
        // Terrain flags take the top three bits of byte 0, while its low five bits, which carry x,
        // are kept.
        e[0] = static_cast<uint8_t>((e[0] & 0x1F) | ((s.Flags & NoOverwrite) ? 0x80 : 0) |
                                    ((s.Flags & UpsideDown) ? 0x40 : 0) |
                                    ((s.Flags & BlackArea) ? 0x20 : 0));
    }
}

void StorePosition() {
    uint8_t *e = SelectedEntry();
    if (e != nullptr) StorePositionAt(e);
}

void StorePositionInUse() {
    const SelectionRecord &s = EditorState.Selection;
    // Only the Index range is checked; whether the slot is in use is the caller's rule.
    if (s.Index < 0 || s.Index >= SlotCountOf(s.Type)) return;
    StorePositionAt(EntryAt(s.Type, s.Index));
}

bool MovePartsInUse(uint8_t type, const uint8_t *chosen, PartRect *places, int dx, int dy) {
    switch (type) {
    case PartObject:
        return MoveEach(type, chosen, places, dx, dy, [](uint8_t *e, int &x, int &y, int w, int h) {
            StoreObjectPlace(e, x, y, w, h);
            // The renderer draws an object at (stored - 16) & ~7, so places records the column
            // where it appears.
            x &= ~7; // what the entry holds: objects on their 8-pixel columns
        });
    case PartTerrain:
        // Terrain needs no alignment, so the plain store is used.
        return MoveEach(type, chosen, places, dx, dy, StoreTerrainPlace);
    case PartSteel:
        return MoveEach(type, chosen, places, dx, dy, [](uint8_t *e, int &x, int &y, int w, int) {
            // The size code is the entry's own.
            StoreSteelPlace(e, x, y, w, e[2]);
        });
    default:
        return true;
    }
}

void StoreTypeNumber() {
    SelectionRecord &s = EditorState.Selection;
    uint8_t *e = SelectedEntry();
    if (e == nullptr) return;
    if (s.Type == PartObject) {
        // Objects keep 0..15 and terrain 0..63. For terrain, byte 3's top two bits (the y bit and
        // bit 6) are kept. The steel size code is stored as given.
        s.TypeNumber &= 0x0F;
        e[5] = s.TypeNumber;
    } else if (s.Type == PartTerrain) {
        s.TypeNumber &= 0x3F;
        e[3] = static_cast<uint8_t>((e[3] & 0xC0) | s.TypeNumber);
    } else {
        e[2] = s.TypeNumber;
    }
    // An invalid object or terrain number leaves the Selection 0 x 0.
    PartSize(s.Type, s.TypeNumber, s.Width, s.Height);
}

void MoveToOrdinal(uint16_t n) {
    SelectionRecord &s = EditorState.Selection;
    if (SelectedEntry() == nullptr) return;
    // Example: FrontOrdinal (400) clamps to the last slot, so the part is drawn after all the
    // others of its kind.
    int target = n;
    if (s.Type == PartTerrain) {
        CountParts();
        int count = PartCounts.TerrainCount;
        // An entry behind the end mark is no piece; moving it into the list
        // would cut the list short.
        if (s.Index >= count) return;
        if (count == 0)
            target = 0;
        else if (target >= count)
            target = count - 1;
    } else if (target > SlotCountOf(s.Type) - 1) {
        target = SlotCountOf(s.Type) - 1;
    }
    int i = s.Index;
    int size = EntryBytesOf(s.Type);
    // This buffer holds one entry and relies on no table's entries being longer than
    // ObjectEntryBytes.
    uint8_t kept[ObjectEntryBytes];
    std::memcpy(kept, EntryAt(s.Type, i), size);
    if (target > i) {
        // Example: moving slot 2 to 5 shifts entries 3..5 down one slot, and the kept entry then
        // lands in slot 5.
        std::memmove(EntryAt(s.Type, i), EntryAt(s.Type, i + 1), (target - i) * size);
    } else if (target < i) {
        std::memmove(EntryAt(s.Type, target + 1), EntryAt(s.Type, target), (i - target) * size);
    }
    std::memcpy(EntryAt(s.Type, target), kept, size);
    s.Index = static_cast<int16_t>(target);
}

void RemovePart() {
    const SelectionRecord &s = EditorState.Selection;
    uint8_t *e = SelectedEntry();
    if (e == nullptr) return;
    if (s.Type == PartTerrain) {
        // The entries behind the removed one shift forward by one, and the last slot gets the end
        // mark so that the list stays terminated.
        int behind = TerrainSlots - 1 - s.Index;
        if (behind > 0) std::memmove(e, e + TerrainEntryBytes, behind * TerrainEntryBytes);
        std::memset(EntryAt(PartTerrain, TerrainSlots - 1), EmptyTerrainMark, TerrainEntryBytes);
    } else {
        // A zeroed object or steel entry counts as a free slot.
        std::memset(e, 0, EntryBytesOf(s.Type));
    }
}

EditOutcome AddCopyOfPart(int16_t x, int16_t y) {
    SelectionRecord &s = EditorState.Selection;
    int16_t keptIndex = s.Index;
    AddPart();
    // AddPart reports failure as -1, and the old Index is put back.
    if (s.Index == -1) {
        s.Index = keptIndex;
        return s.Type == PartNone ? EditOutcome::NothingSelected : EditOutcome::TableFull;
    }
    s.X = x;
    s.Y = y;
    // The new slot is in use, so StorePosition finds it and clamps the place. StoreFlags copies
    // Selection.Flags over the cleared entry flags.
    StorePosition();
    StoreFlags();
    // Asks for a redraw and cancels any pending request to drop the selection.
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
    return EditOutcome::Done;
}

EditOutcome AddSteelAreaInView() {
    SelectionRecord &s = EditorState.Selection;
    // Only Type, TypeNumber, X, Y and Index change before a failed AddPart, so restoring these
    // five restores the whole Selection.
    const SelectionRecord kept = s;
    s.TypeNumber = NewSteelAreaCode;
    s.Type = PartSteel;
    s.X = static_cast<int16_t>(EditorState.ViewX + 144);
    s.Y = 64;
    AddPart();
    if (s.Index == -1) {
        s.X = kept.X;
        s.Y = kept.Y;
        s.Index = kept.Index;
        s.Type = kept.Type;
        s.TypeNumber = kept.TypeNumber;
        return EditOutcome::TableFull;
    }
    s.Width = static_cast<uint8_t>(SteelWidthOf(NewSteelAreaCode));
    s.Height = static_cast<uint8_t>(SteelHeightOf(NewSteelAreaCode));
    // Steel areas have no flags; a new one carries none over from the old selection.
    s.Flags = 0;
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 0;
    return EditOutcome::Done;
}
