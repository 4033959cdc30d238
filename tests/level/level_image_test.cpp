/*
 * Checks the byte layout of the level image: what NewLevel writes, how object, terrain and steel
 * entries are packed and read back, and the defaults that ClearSelection and SetDefaultSettings
 * put into the editor state. Packing is checked both as raw bytes and as entries read back, with
 * worked edge values. NewLevel works on the global LevelImage and EditorState, while the encoding
 * tests use a local zeroed record.
 */
#include <gtest/gtest.h>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"

TEST(LevelImage, NewLevelBytes) {
    // The set number is chosen before NewLevel so that it shows up in the head: byte 27 below must
    // be 3.
    GraphicSetState.CurrentGraphicSet = 3;
    NewLevel();
    // Words are big-endian: bytes 24–25 (2, 0x78) make 0x0278 = 632, the ViewX checked at the end.
    const uint8_t head[32] = {0, 0x32, 0, 0x28, 0, 0x14, 0, 5,  0, 10,   0, 10, 0, 10, 0, 10,
                              0, 10,   0, 10,   0, 10,   0, 10, 2, 0x78, 0, 3,  0, 0,  1, 5};
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(LevelImage.Bytes[i], head[i]) << i;
    // These 256 zero bytes fit 32 empty object slots of 8 bytes each.
    for (int i = 32; i < 288; ++i)
        ASSERT_EQ(LevelImage.Bytes[i], 0) << i;
    // These 1600 bytes of 0xFF fit 400 empty terrain entries of 4 bytes each.
    for (int i = 288; i < 1888; ++i)
        ASSERT_EQ(LevelImage.Bytes[i], 0xFF) << i;
    // These 128 zero bytes fit 32 empty steel slots of 4 bytes each, followed by the 32-byte title
    // at 2016.
    for (int i = 1888; i < 2016; ++i)
        ASSERT_EQ(LevelImage.Bytes[i], 0) << i;
    EXPECT_EQ(std::string(reinterpret_cast<char *>(LevelImage.Bytes + 2016), 32),
              " Dravoli generated Level        ");
    EXPECT_EQ(EditorState.ViewX, 632);
}

TEST(LevelImage, EntryEncodingsAtTheirEdges) {
    LevelImageRecord level{};
    // X -16 is stored as the word X + 16 = 1 in bytes 0–1, and UpsideDown sets bit 7 of byte 7 on
    // top of its 0x0F.
    WriteObjectEntry(level, 0, ObjectEntry{-16, 5, 3, UpsideDown});
    EXPECT_EQ(level.Bytes[OffsetObjects + 0], 0);
    EXPECT_EQ(level.Bytes[OffsetObjects + 1], 1);
    EXPECT_TRUE(ObjectSlotUsed(level, 0));
    EXPECT_EQ(level.Bytes[OffsetObjects + 7], 0x8F);

    struct Case {
        int16_t y;
        uint8_t byte2;
        uint8_t bit7;
    } cases[] = {{-3, 0, 0x80}, {0, 2, 0}, {1, 2, 0x80}, {-4, 0, 0}, {159, 81, 0x80}};
    for (const Case &c : cases) {
        // X, piece 63 and BlackArea stay fixed, so each case also shows that the Y packing leaves
        // the other fields intact.
        WriteTerrainEntry(level, 0, TerrainEntry{-16, c.y, 63, BlackArea});
        EXPECT_EQ(level.Bytes[OffsetTerrainPieces + 2], c.byte2) << c.y;
        EXPECT_EQ(level.Bytes[OffsetTerrainPieces + 3] & 0x80, c.bit7) << c.y;
        TerrainEntry back = ReadTerrainEntry(level, 0);
        EXPECT_EQ(back.Y, c.y);
        EXPECT_EQ(back.X, -16);
        EXPECT_EQ(back.PieceNumber, 63);
        EXPECT_EQ(back.Flags, BlackArea);
    }

    WriteSteelEntry(level, 1, SteelEntry{1600, 156, 64, 4});
    SteelEntry s = ReadSteelEntry(level, 1);
    EXPECT_EQ(s.X, 1600);
    EXPECT_EQ(s.Y, 156);
    EXPECT_EQ(s.Width, 64);
    EXPECT_EQ(s.Height, 4);
}

TEST(LevelImage, ObjectXReadsOnItsEightPixelColumn) {
    struct Case {
        uint16_t word;
        int16_t x;
    } cases[] = {{1, -16}, {0x0035, 32}, {16, 0}, {0x0638, 1576}, {7, -16}};
    LevelImageRecord level{};
    for (const Case &c : cases) {
        SetLevelWord(level, OffsetObjects, c.word);
        EXPECT_EQ(ReadObjectEntry(level, 0).X, c.x) << c.word;
    }
    // Writing rounds the same way, so a written entry reads back unchanged.
    WriteObjectEntry(level, 0, ObjectEntry{-15, -20, 2, NoOverwrite | OnTerrainOnly});
    // -15 is stored as -15 + 16 = 1, which reads back as -16 by the rule above; Y -20 is stored as
    // the two's complement 0xFFEC.
    EXPECT_EQ(GetLevelWord(level, OffsetObjects), 1);
    EXPECT_EQ(GetLevelWord(level, OffsetObjects + 2), 0xFFEC);
    // The two flags land in the top bits of byte 6, while byte 7 keeps its 0x0F.
    EXPECT_EQ(level.Bytes[OffsetObjects + 6], 0xC0);
    EXPECT_EQ(level.Bytes[OffsetObjects + 7], 0x0F);
    ObjectEntry back = ReadObjectEntry(level, 0);
    EXPECT_EQ(back.X, -16);
    EXPECT_EQ(back.Y, -20);
    EXPECT_EQ(back.Flags, NoOverwrite | OnTerrainOnly);
}

TEST(EditorState, ClearSelectionAndStartDefaults) {
    // Every field starts with a non-default value, so each one must be reset by ClearSelection.
    EditorState.Selection = SelectionRecord{5, 6, 7, 8, PartSteel, 9, 3, 4};
    ClearSelection();
    const SelectionRecord &s = EditorState.Selection;
    EXPECT_EQ(s.Type, PartNone);
    EXPECT_EQ(s.TypeNumber, 255);
    EXPECT_EQ(s.Index, -1);
    EXPECT_EQ(s.X | s.Y | s.Width | s.Height | s.Flags, 0);

    SetDefaultSettings();
    const EditorSettingsRecord &e = EditorState.EditorSettings;
    EXPECT_EQ(e.DisplayFlags, ShowObjects | ShowTerrain | HonourGroundFlag | EraseWithBlack);
    EXPECT_EQ(e.DisplayFlags & (ShowSteel | ForceObjectOverdrawing | ForceOverdrawing), 0);
    // Objects first, then steel areas, then terrain pieces.
    EXPECT_EQ(e.SelectingPriority & 3, PartObject);
    EXPECT_EQ((e.SelectingPriority >> 2) & 3, PartSteel);
    EXPECT_EQ((e.SelectingPriority >> 4) & 3, PartTerrain);
    EXPECT_EQ(e.ShiftSize, 8);
    EXPECT_EQ(e.ControlFlags, DrawSelectBox);
    EXPECT_EQ(EditorState.SteelColour, 62);
}
