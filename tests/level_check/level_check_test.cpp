// Finding the parts the level check reports, and removing them.
#include <gtest/gtest.h>

#include <vector>

#include "level/level_check.h"
#include "level_ops/fixture.h"

namespace {

using Numbers = std::vector<int16_t>;

void SetObjectSize(int n, int w, int h) {
    GroundData[ObjectDescriptorOffset(n) + 4] = static_cast<uint8_t>(w);
    GroundData[ObjectDescriptorOffset(n) + 5] = static_cast<uint8_t>(h);
}

// An object entry as the file holds it: the X and Y words and the number.
void PutObject(int slot, uint16_t storedX, int16_t y, uint8_t number) {
    uint8_t *e = ObjectBytesAt(slot);
    e[0] = static_cast<uint8_t>(storedX >> 8);
    e[1] = static_cast<uint8_t>(storedX);
    e[2] = static_cast<uint8_t>(static_cast<uint16_t>(y) >> 8);
    e[3] = static_cast<uint8_t>(y);
    e[5] = number;
    e[7] = 0x0F;
}

void PutPiece(int entry, int x, int y, uint8_t piece) {
    WriteTerrainEntry(LevelImage, entry,
                      TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), piece, 0});
}

void PutSteel(int slot, int x, int y, int w, int h) {
    WriteSteelEntry(LevelImage, slot,
                    SteelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y),
                               static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
}

class LevelCheckFind : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEditor();
        SetObjectSize(4, 16, 20);
        SetObjectSize(5, 16, 21);
    }
    Numbers Find(uint8_t kind) { return FindLevelProblems(LevelImage, kind); }
};

TEST_F(LevelCheckFind, InvalidObjectsIncludeNumbersWithoutDescriptor) {
    PutObject(0, 100, 10, 1);  // valid
    PutObject(3, 100, 10, 2);  // width 4
    PutObject(4, 100, 10, 16); // no descriptor
    PutObject(7, 100, 10, 255);
    ObjectBytesAt(9)[5] = 2; // an empty slot with a stray number
    EXPECT_EQ(Find(CheckInvalidObjects), (Numbers{3, 4, 7}));
}

TEST_F(LevelCheckFind, InvalidTerrainStopsAtTheEndMark) {
    PutPiece(0, 100, 10, 7);
    PutPiece(1, 100, 10, 0);
    PutPiece(2, 100, 10, 9); // a piece this set does not have
    // Behind the end mark nothing counts.
    TerrainBytesAt(4)[3] = 7;
    EXPECT_EQ(Find(CheckInvalidTerrain), (Numbers{0, 2}));
}

TEST_F(LevelCheckFind, ObjectsOutsideTheLevelArea) {
    struct Case {
        uint16_t StoredX;
        int16_t Y;
        uint8_t Number;
        bool Outside;
    };
    const Case cases[] = {
        {1600, 10, 1, true},  // x = 1584
        {1592, 10, 1, false}, // x = 1576, width 16 reaches 1591
        {1, 10, 1, true},     // x = -16, width 16 ends at column -1
        {1, 10, 0, false},    // x = -16, width 32
        {100, -20, 4, true},  // height 20: y + h = 0
        {100, -20, 5, false}, // height 21
        {100, 159, 1, false}, // last row
        {100, 160, 1, true},  // below the level
        {100, 10, 16, false}, // no descriptor: size 0, tested like any other
        {1600, 10, 2, true},  // invalid and outside alike
    };
    for (const Case &c : cases) {
        ResetEditor();
        SetObjectSize(4, 16, 20);
        SetObjectSize(5, 16, 21);
        PutObject(6, c.StoredX, c.Y, c.Number);
        EXPECT_EQ(Find(CheckObjectsOutside), c.Outside ? Numbers{6} : Numbers{})
            << "stored X " << c.StoredX << " y " << c.Y << " number " << int(c.Number);
    }
}

TEST_F(LevelCheckFind, TerrainAndSteelOutside) {
    // Piece 1 is 10 x 8, piece 0 16 x 20.
    PutPiece(0, -10, 50, 1);  // x + w = 0
    PutPiece(1, -9, 50, 1);   // one column inside
    PutPiece(2, 1583, 50, 1); // last column
    PutPiece(3, 1584, 50, 1);
    PutPiece(4, 300, -20, 0); // y + h = 0
    PutPiece(5, 300, -19, 0);
    PutPiece(6, 300, 160, 0);
    PutPiece(7, 300, 159, 0);
    EXPECT_EQ(Find(CheckTerrainOutside), (Numbers{0, 3, 4, 6}));

    PutSteel(0, 300, 160, 8, 8);
    PutSteel(1, 300, 156, 8, 8);
    PutSteel(2, -16, 0, 8, 8); // x + width = -8
    PutSteel(3, -16, 0, 20, 8);
    PutSteel(4, 1580, 0, 4, 4);
    PutSteel(6, 1584, 0, 4, 4);
    EXPECT_EQ(Find(CheckSteelOutside), (Numbers{0, 2, 6}));
}

TEST_F(LevelCheckFind, RemovalFollowsTheShrinkingTerrainList) {
    for (int i = 0; i < 15; ++i)
        PutPiece(i, i * 20, 10, (i == 5 || i == 9 || i == 12) ? 7 : 1);
    const Numbers found = Find(CheckInvalidTerrain);
    ASSERT_EQ(found, (Numbers{5, 9, 12}));
    EditorState.Selection.Type = PartObject;
    EditorState.Selection.Index = 3;

    RemoveFoundParts(CheckInvalidTerrain, found);

    ASSERT_EQ(TerrainCount(LevelImage), 12);
    int entry = 0;
    for (int i = 0; i < 15; ++i) {
        if (i == 5 || i == 9 || i == 12) continue;
        const TerrainEntry t = ReadTerrainEntry(LevelImage, entry++);
        EXPECT_EQ(t.X, i * 20) << "entry " << entry - 1;
        EXPECT_EQ(t.PieceNumber, 1);
    }
    EXPECT_EQ(EditorState.Selection.Type, PartObject);
    EXPECT_EQ(EditorState.Selection.Index, 3);
}

TEST_F(LevelCheckFind, RemovalClearsObjectAndSteelSlotsInPlace) {
    PutObject(2, 1600, 10, 1);
    PutObject(3, 100, 10, 1);
    PutObject(30, 1600, 10, 1);
    PutSteel(1, 300, 160, 8, 8);
    PutSteel(2, 300, 100, 8, 8);
    RemoveFoundParts(CheckObjectsOutside, Find(CheckObjectsOutside));
    RemoveFoundParts(CheckSteelOutside, Find(CheckSteelOutside));
    for (int slot = 0; slot < ObjectSlots; ++slot)
        EXPECT_EQ(ObjectSlotUsed(LevelImage, slot), slot == 3) << slot;
    for (int slot = 0; slot < SteelSlots; ++slot)
        EXPECT_EQ(SteelSlotUsed(LevelImage, slot), slot == 2) << slot;
}

} // namespace
