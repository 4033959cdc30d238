#pragma once
// The level being edited: one 2048-byte record in the game's own layout.
// Words are big-endian; parts are read and written through the entry
// helpers below so that every encoding lives in one place.
#include <cstdint>

constexpr int LevelImageBytes = 2048;
constexpr uint16_t ProgramVersion = 0x0105;
constexpr int LevelAreaWidth = 1584;
constexpr int LevelAreaHeight = 160;

constexpr int ObjectSlots = 32;
constexpr int TerrainSlots = 400;
constexpr int SteelSlots = 32;

// Byte offsets of the fields.
constexpr int OffsetReleaseRate = 0;
constexpr int OffsetLemmingCount = 2;
constexpr int OffsetRescueCount = 4;
constexpr int OffsetTimeLimit = 6;
constexpr int OffsetSkillCounts = 8;
constexpr int OffsetScreenStart = 24;
constexpr int OffsetGraphicSetNumber = 26;
constexpr int OffsetExtendedSetNumber = 28;
constexpr int OffsetVersionMark = 30;
constexpr int OffsetObjects = 32;
constexpr int OffsetTerrainPieces = 288;
constexpr int OffsetSteelAreas = 1888;
constexpr int OffsetTitle = 2016;
constexpr int TitleLength = 32;

// Bytes of one entry of each table, and where slot `slot` of it starts.
constexpr int ObjectEntryBytes = 8;
constexpr int TerrainEntryBytes = 4;
constexpr int SteelEntryBytes = 4;
constexpr int ObjectEntryOffset(int slot) {
    return OffsetObjects + slot * ObjectEntryBytes;
}
constexpr int TerrainEntryOffset(int slot) {
    return OffsetTerrainPieces + slot * TerrainEntryBytes;
}
constexpr int SteelEntryOffset(int slot) {
    return OffsetSteelAreas + slot * SteelEntryBytes;
}
// A steel area's sides from its size code (high nibble width, low height).
constexpr int SteelWidthOf(uint8_t code) {
    return ((code >> 4) + 1) * 4;
}
constexpr int SteelHeightOf(uint8_t code) {
    return ((code & 0x0F) + 1) * 4;
}
// The code of sides 4..64 (multiples of 4), each side as side / 4 - 1.
constexpr uint8_t SteelSizeCode(int width, int height) {
    return static_cast<uint8_t>(((width / 4 - 1) & 0x0F) << 4 | ((height / 4 - 1) & 0x0F));
}

// Part flags as the editor keeps them (Selection.Flags).
constexpr uint8_t NoOverwrite = 0x01;
constexpr uint8_t UpsideDown = 0x02;
constexpr uint8_t OnTerrainOnly = 0x04; // objects
constexpr uint8_t BlackArea = 0x04;     // terrain

constexpr uint8_t EmptyTerrainMark = 0xFF;

struct LevelImageRecord {
    uint8_t Bytes[LevelImageBytes];
};
extern LevelImageRecord LevelImage;

// The two records hold the same 2048 bytes.
bool SameLevelImage(const LevelImageRecord &a, const LevelImageRecord &b);

uint16_t GetLevelWord(const LevelImageRecord &level, int offset);
void SetLevelWord(LevelImageRecord &level, int offset, uint16_t value);

// A decoded view of one entry. Flags use the editor's bits above.
struct ObjectEntry {
    int16_t X; // level x: stored value - 16, rounded down to a multiple of 8
    int16_t Y;
    uint8_t ObjectNumber;
    uint8_t Flags;
};
struct TerrainEntry {
    int16_t X; // level x (12-bit stored value - 16)
    int16_t Y; // level y (9-bit signed value - 4)
    uint8_t PieceNumber;
    uint8_t Flags;
};
struct SteelEntry {
    int16_t X;
    int16_t Y;
    uint8_t Width;  // 4..64
    uint8_t Height; // 4..64
};

bool ObjectSlotUsed(const LevelImageRecord &level, int slot);
bool SteelSlotUsed(const LevelImageRecord &level, int slot);

// A group reads every member's entry on every pass of a drag: inline, too.
inline ObjectEntry ReadObjectEntry(const LevelImageRecord &level, int slot) {
    const uint8_t *e = level.Bytes + ObjectEntryOffset(slot);
    ObjectEntry o{};
    // Objects sit on 8-pixel columns: a stored x + 16 that is not a multiple
    // of 8 (1 for x = -16, or a hand-made level) is drawn and picked there.
    o.X = static_cast<int16_t>(((e[0] << 8 | e[1]) - 16) & ~7);
    o.Y = static_cast<int16_t>(e[2] << 8 | e[3]);
    o.ObjectNumber = e[5];
    o.Flags = 0;
    if (e[6] & 0x80) o.Flags |= NoOverwrite;
    if (e[6] & 0x40) o.Flags |= OnTerrainOnly;
    if (e[7] & 0x80) o.Flags |= UpsideDown;
    return o;
}

inline SteelEntry ReadSteelEntry(const LevelImageRecord &level, int slot) {
    const uint8_t *e = level.Bytes + SteelEntryOffset(slot);
    SteelEntry s{};
    int w = e[0] << 8 | e[1];
    s.X = static_cast<int16_t>((w >> 6) * 2 - 16);
    s.Y = static_cast<int16_t>((w & 0x3F) * 4);
    s.Width = static_cast<uint8_t>(SteelWidthOf(e[2]));
    s.Height = static_cast<uint8_t>(SteelHeightOf(e[2]));
    return s;
}

// The renderer reads every terrain entry on every redraw: these two are inline.
inline bool TerrainSlotUsed(const LevelImageRecord &level, int slot) {
    const uint8_t *e = level.Bytes + TerrainEntryOffset(slot);
    return !(e[0] == EmptyTerrainMark && e[1] == EmptyTerrainMark);
}

inline TerrainEntry ReadTerrainEntry(const LevelImageRecord &level, int slot) {
    const uint8_t *e = level.Bytes + TerrainEntryOffset(slot);
    TerrainEntry t{};
    t.X = static_cast<int16_t>(((e[0] & 0x0F) << 8 | e[1]) - 16);
    int v = static_cast<int8_t>(e[2]) * 2 + (e[3] >> 7);
    t.Y = static_cast<int16_t>(v - 4);
    t.PieceNumber = e[3] & 0x3F;
    t.Flags = 0;
    if (e[0] & 0x80) t.Flags |= NoOverwrite;
    if (e[0] & 0x40) t.Flags |= UpsideDown;
    if (e[0] & 0x20) t.Flags |= BlackArea;
    return t;
}

// Writers store exactly the game's encodings: objects at x + 16 rounded down
// to 8 (1 for x = -16), terrain x in 12 bits and y in 9, steel packed.
void WriteObjectEntry(LevelImageRecord &level, int slot, const ObjectEntry &entry);
void WriteTerrainEntry(LevelImageRecord &level, int slot, const TerrainEntry &entry);
void WriteSteelEntry(LevelImageRecord &level, int slot, const SteelEntry &entry);
void ClearObjectSlot(LevelImageRecord &level, int slot);
void ClearTerrainSlot(LevelImageRecord &level, int slot);
void ClearSteelSlot(LevelImageRecord &level, int slot);

// Number of terrain entries before the end mark (0..400).
int TerrainCount(const LevelImageRecord &level);

// Some levels have an end mark (bytes 0-1 FF FF) in the middle of their
// terrain list with more entries behind it, which the game draws. Moves every
// entry whose bytes 0-1 are not both FF forward in its order and fills the
// rest with FF FF FF FF, so the editor shows and edits what the game shows.
// A list with nothing behind its end mark is left byte for byte. True when
// the list was changed.
bool PackTerrainList(LevelImageRecord &level);

// Fills LevelImage with a new level for the loaded graphic set and sets ViewX to 632.
void NewLevel();
