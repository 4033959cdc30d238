/*
 * Encodes and decodes the 2048-byte level record: big-endian words, the three entry tables, slot
 * clearing, whole-record comparison, terrain list packing and a fresh level. Each writer produces
 * the stored form that the matching inline reader in the header decodes, so a write followed by a
 * read returns the value snapped to that table's grid. Clearing fills object and steel slots with
 * zeros and terrain slots with 0xFF, which is what the used-slot tests treat as empty.
 */
#include "level/level_image.h"

#include <cstring>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"

LevelImageRecord LevelImage{};

// High byte first: bytes 0x02 0x78 read as 632. The offset is not checked, so offset + 1 must stay
// below 2048.
uint16_t GetLevelWord(const LevelImageRecord &level, int offset) {
    return static_cast<uint16_t>(level.Bytes[offset] << 8 | level.Bytes[offset + 1]);
}

void SetLevelWord(LevelImageRecord &level, int offset, uint16_t value) {
    level.Bytes[offset] = static_cast<uint8_t>(value >> 8);
    level.Bytes[offset + 1] = static_cast<uint8_t>(value);
}

namespace {
const uint8_t *ObjectBytes(const LevelImageRecord &level, int slot) {
    return level.Bytes + ObjectEntryOffset(slot);
}
const uint8_t *SteelBytes(const LevelImageRecord &level, int slot) {
    return level.Bytes + SteelEntryOffset(slot);
}
} // namespace

// Only the x word is tested, which is why WriteObjectEntry never stores a zero x word.
bool ObjectSlotUsed(const LevelImageRecord &level, int slot) {
    const uint8_t *e = ObjectBytes(level, slot);
    return e[0] != 0 || e[1] != 0;
}

bool SteelSlotUsed(const LevelImageRecord &level, int slot) {
    const uint8_t *e = SteelBytes(level, slot);
    return e[0] != 0 || e[1] != 0 || e[2] != 0;
}

void WriteObjectEntry(LevelImageRecord &level, int slot, const ObjectEntry &o) {
    uint8_t *e = level.Bytes + ObjectEntryOffset(slot);
    // Example: X = 13 stores 24, which reads back as 8; X = -16 would store 0 and is bumped to 1,
    // which reads back as -16.
    int stored = (o.X + 16) & ~7;
    if (stored == 0) stored = 1; // a used slot never reads 0
    e[0] = static_cast<uint8_t>(stored >> 8);
    e[1] = static_cast<uint8_t>(stored);
    // Y is stored as a raw 16-bit two's complement word, so -8 becomes FF F8.
    e[2] = static_cast<uint8_t>(static_cast<uint16_t>(o.Y) >> 8);
    e[3] = static_cast<uint8_t>(o.Y);
    e[4] = 0;
    e[5] = o.ObjectNumber;
    e[6] = static_cast<uint8_t>(((o.Flags & NoOverwrite) ? 0x80 : 0) |
                                ((o.Flags & OnTerrainOnly) ? 0x40 : 0));
    e[7] = static_cast<uint8_t>(((o.Flags & UpsideDown) ? 0x80 : 0) | 0x0F);
}

void WriteTerrainEntry(LevelImageRecord &level, int slot, const TerrainEntry &t) {
    uint8_t *e = level.Bytes + TerrainEntryOffset(slot);
    // X + 16 is kept to 12 bits; its top nibble shares e[0] with the three flag bits. Example: X =
    // 100 stores 0x074, so e[1] = 0x74.
    int x = (t.X + 16) & 0x0FFF;
    int v = t.Y + 4;
    int y = t.Y;
    e[0] = static_cast<uint8_t>(((t.Flags & NoOverwrite) ? 0x80 : 0) |
                                ((t.Flags & UpsideDown) ? 0x40 : 0) |
                                ((t.Flags & BlackArea) ? 0x20 : 0) | (x >> 8));
    e[1] = static_cast<uint8_t>(x);
    // The 9-bit value Y + 4 is split: its upper 8 bits go to e[2] and its low bit to bit 7 of
    // e[3]. Example: Y = -3 gives v = 1, e[2] = 0 and bit 7 set, and the reader rebuilds 0 * 2 + 1
    // - 4 = -3.
    e[2] = static_cast<uint8_t>((y - (y & 1)) / 2 + 2);
    e[3] = static_cast<uint8_t>(((v & 1) << 7) | (t.PieceNumber & 0x3F));
}

void WriteSteelEntry(LevelImageRecord &level, int slot, const SteelEntry &s) {
    uint8_t *e = level.Bytes + SteelEntryOffset(slot);
    // The top 10 bits hold (X + 16) / 2 and the low 6 bits hold Y / 4. Example: X = 40, Y = 24
    // gives 28 << 6 | 6 = 0x0706.
    int w = (((s.X + 16) / 2) << 6 & 0xFFC0) | ((s.Y / 4) & 0x3F);
    e[0] = static_cast<uint8_t>(w >> 8);
    e[1] = static_cast<uint8_t>(w);
    e[2] = SteelSizeCode(s.Width, s.Height);
    e[3] = 0;
}

void ClearObjectSlot(LevelImageRecord &level, int slot) {
    std::memset(level.Bytes + ObjectEntryOffset(slot), 0, ObjectEntryBytes);
}
void ClearTerrainSlot(LevelImageRecord &level, int slot) {
    std::memset(level.Bytes + TerrainEntryOffset(slot), EmptyTerrainMark, TerrainEntryBytes);
}
void ClearSteelSlot(LevelImageRecord &level, int slot) {
    std::memset(level.Bytes + SteelEntryOffset(slot), 0, SteelEntryBytes);
}

// All 2048 bytes are compared, title and version mark included.
bool SameLevelImage(const LevelImageRecord &a, const LevelImageRecord &b) {
    return std::memcmp(a.Bytes, b.Bytes, LevelImageBytes) == 0;
}

bool PackTerrainList(LevelImageRecord &level) {
    const int count = TerrainCount(level);
    bool behind = false;
    // Slot `count` is the end mark itself, so the search for stragglers starts one past it.
    for (int slot = count + 1; slot < TerrainSlots && !behind; ++slot)
        behind = TerrainSlotUsed(level, slot);
    if (!behind) return false;
    int to = count;
    for (int from = count; from < TerrainSlots; ++from) {
        if (!TerrainSlotUsed(level, from)) continue;
        // memmove because `to` never passes `from`, and the two entries can overlap. Example:
        // slots 0-2 used, 3 empty, 4-5 used: 4 moves to 3, 5 to 4, and slots 5-399 are refilled.
        std::memmove(level.Bytes + TerrainEntryOffset(to), level.Bytes + TerrainEntryOffset(from),
                     4);
        ++to;
    }
    std::memset(level.Bytes + TerrainEntryOffset(to), EmptyTerrainMark,
                static_cast<size_t>(TerrainSlots - to) * 4);
    return true;
}

int TerrainCount(const LevelImageRecord &level) {
    int n = 0;
    // Returns 400 when no slot holds the end mark.
    while (n < TerrainSlots && TerrainSlotUsed(level, n))
        ++n;
    return n;
}

void NewLevel() {
    // Four big-endian words for the fields at offsets 0, 2, 4 and 6.
    static const uint8_t head[8] = {0, 50, 0, 40, 0, 20, 0, 5};
    uint8_t *b = LevelImage.Bytes;
    std::memcpy(b + OffsetReleaseRate, head, sizeof head);
    for (int skill = 0; skill < 8; ++skill)
        SetLevelWord(LevelImage, OffsetSkillCounts + skill * 2, 10);
    // ViewX and the stored screen start are set to the same value.
    EditorState.ViewX = 632;
    SetLevelWord(LevelImage, OffsetScreenStart, 632);
    SetLevelWord(LevelImage, OffsetGraphicSetNumber, GraphicSetState.CurrentGraphicSet);
    SetLevelWord(LevelImage, OffsetExtendedSetNumber, 0);
    SetLevelWord(LevelImage, OffsetVersionMark, ProgramVersion);
    // Together with the head, skills, words and title, these writes cover every byte of the
    // record, so nothing from the previous level remains.
    std::memset(b + OffsetObjects, 0, ObjectSlots * ObjectEntryBytes);
    std::memset(b + OffsetTerrainPieces, EmptyTerrainMark, TerrainSlots * TerrainEntryBytes);
    std::memset(b + OffsetSteelAreas, 0, SteelSlots * SteelEntryBytes);
    // Exactly TitleLength bytes are copied, with no terminator.
    std::memcpy(b + OffsetTitle, " Dravoli generated Level        ", TitleLength);
}
