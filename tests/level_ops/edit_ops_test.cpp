/*
 * Tests the editing operations that work on the level image through the shared Selection. These
 * add parts, clamp and encode positions, store type numbers and flags, reorder, remove and
 * replicate entries, and show the boxes for a full table. The operations find their entry from the
 * Selection's Type and Index, so each test sets these up before calling them, and
 * ExpectSelectionMatchesEntry re-picks the slot to prove the Selection matches the stored bytes.
 * Objects and steel live in fixed slot tables where any empty slot is free. Terrain is a packed
 * list that ends at an entry still holding 0xFF.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/edit_messages.h"
#include "fixture.h"
#include "level/edit_ops.h"
#include "level/picking.h"
#include "scripted.h"

namespace {

// Returns a reference, so tests can edit the Selection's fields in place before calling a Store
// operation.
SelectionRecord &Sel() {
    return EditorState.Selection;
}

class EditOps : public ::testing::Test {
  protected:
    void SetUp() override { ResetEditor(); }
};

// After a store the Selection must describe exactly what the entry holds:
// picking the slot again gives the same fields.
void ExpectSelectionMatchesEntry() {
    // Copies the Selection first, because SelectByIndex overwrites it.
    SelectionRecord stored = Sel();
    ASSERT_TRUE(SelectByIndex(static_cast<uint16_t>(stored.Index)));
    EXPECT_EQ(Sel().X, stored.X);
    EXPECT_EQ(Sel().Y, stored.Y);
    EXPECT_EQ(Sel().TypeNumber, stored.TypeNumber);
    EXPECT_EQ(Sel().Flags, stored.Flags);
}

TEST_F(EditOps, ObjectPositionRules) {
    struct Case {
        uint8_t number; // object 0 is 32 x 20, object 1 is 16 x 10
        int16_t x, y;
        int16_t wantX, wantY;
        uint16_t word;
    } cases[] = {
        {0, -16, 50, -16, 50, 1},      // x + 16 = 0 is stored as 1
        {0, -15, 50, -16, 50, 1},      // rounded down first
        {1, -20, 50, -8, 50, 8},       // -24 + 16 < 7: 8 - width
        {0, -100, 50, -16, 50, 1},     // 8 - width would make the word wrap
        {0, 1600, 50, 1576, 50, 1592}, // beyond the right edge
        {0, 1583, 50, 1576, 50, 1592}, {0, 101, 0, 96, 0, 112},
        {0, 100, -40, 96, -19, 112}, // y + 20 < 1
        {0, 100, -19, 96, -19, 112},   {0, 100, 300, 96, 159, 112},
    };
    // Each case starts from a fresh editor with the object in slot 0, then overwrites X and Y
    // before StorePosition. The stored x word is x + 16 after x is rounded down to a multiple of
    // 8. For example, x 101 becomes 96 and the word is 112. y is stored as a signed word and kept
    // between -19 and 159 for these 20-high objects.
    for (const Case &c : cases) {
        ResetEditor();
        uint8_t w, h;
        PartSize(PartObject, c.number, w, h);
        SelectNew(PartObject, c.number, 200, 50, w, h);
        AddPart();
        ASSERT_EQ(Sel().Index, 0);
        Sel().X = c.x;
        Sel().Y = c.y;
        StorePosition();
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        EXPECT_EQ(Sel().X, c.wantX);
        EXPECT_EQ(Sel().Y, c.wantY);
        EXPECT_EQ(GetLevelWord(LevelImage, OffsetObjects), c.word);
        EXPECT_EQ(static_cast<int16_t>(GetLevelWord(LevelImage, OffsetObjects + 2)), c.wantY);
        ExpectSelectionMatchesEntry();
    }
}

// Terrain x is not rounded, and its lower clamp is the larger of -16 and 1 - width. Piece 0 gives
// -15, piece 1 gives -9, and piece 5 (64 wide) gives -16. The expected bytes agree with byte 2
// plus bit 7 of byte 3 holding y + 4 as 9 bits. For example, y 10 gives 14, so byte 2 is 7 and bit
// 7 is clear; y -19 gives -15, stored as 0xF8 with bit 7 set.
TEST_F(EditOps, TerrainPositionRulesKeepFlagsAndPiece) {
    struct Case {
        uint8_t piece; // 0 is 16 x 20, 1 is 10 x 8, 5 is 64 x 40
        int16_t x, y;
        int16_t wantX, wantY;
        uint8_t byte2;
        uint8_t bit7;
    } cases[] = {
        {0, 100, 300, 100, 159, 81, 0x80}, {0, 100, -40, 100, -19, 0xF8, 0x80},
        {0, 100, -3, 100, -3, 0, 0x80},    {0, 100, 0, 100, 0, 2, 0},
        {0, -100, 10, -15, 10, 7, 0},                                  // -16 + 16 < 1: 1 - width
        {0, 2000, 10, 1583, 10, 7, 0},     {1, -15, 10, -9, 10, 7, 0}, // -15 + 10 < 1: 1 - width
        {5, -50, 10, -16, 10, 7, 0},
    };
    for (const Case &c : cases) {
        ResetEditor();
        uint8_t w, h;
        PartSize(PartTerrain, c.piece, w, h);
        SelectNew(PartTerrain, c.piece, 200, 50, w, h);
        AddPart();
        ASSERT_EQ(Sel().Index, 0);
        // With all three flags set, the top nibble of byte 0 must read 0xE0. This proves that
        // StorePosition rewrites only the low 12 bits, which hold x + 16.
        Sel().Flags = NoOverwrite | UpsideDown | BlackArea;
        StoreFlags();
        Sel().X = c.x;
        Sel().Y = c.y;
        StorePosition();
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        EXPECT_EQ(Sel().X, c.wantX);
        EXPECT_EQ(Sel().Y, c.wantY);
        const uint8_t *e = TerrainBytesAt(0);
        EXPECT_EQ(e[0] & 0xF0, 0xE0);
        EXPECT_EQ((e[0] & 0x0F) << 8 | e[1], c.wantX + 16);
        EXPECT_EQ(e[2], c.byte2);
        EXPECT_EQ(e[3] & 0x80, c.bit7);
        EXPECT_EQ(e[3] & 0x7F, c.piece);
        ExpectSelectionMatchesEntry();
        // Entry 1 must still hold the end mark, so storing a position never extends the list.
        EXPECT_EQ(TerrainBytesAt(1)[0], 0xFF);
    }
}

TEST_F(EditOps, SteelPositionRulesRewriteTheSizeCode) {
    struct Case {
        uint8_t code;
        int16_t x, y;
        int16_t wantX, wantY;
    } cases[] = {
        {0x3F, 1600, 200, 1580, 156}, {0x77, -30, -5, -16, 0},
        {0x00, -16, 7, 0, 4}, // 4 wide at -16: -12 < 1, so 4 - width
        {0x77, 13, 155, 12, 152},     {0x33, 1581, 156, 1580, 156},
    };
    // The size code gives the width as high nibble * 4 + 4 and the height as low nibble * 4 + 4.
    // The test sets Width and Height itself because it writes TypeNumber directly. For example,
    // code 0x3F is 16 x 64, and at (1600, 200) it is clamped to (1580, 156), giving the word (1596
    // << 5) + 39.
    for (const Case &c : cases) {
        ResetEditor();
        SelectNew(PartSteel, 0x77, 100, 40, 32, 32);
        AddPart();
        ASSERT_EQ(Sel().Index, 0);
        Sel().TypeNumber = c.code;
        Sel().Width = static_cast<uint8_t>((c.code >> 4) * 4 + 4);
        Sel().Height = static_cast<uint8_t>((c.code & 15) * 4 + 4);
        Sel().X = c.x;
        Sel().Y = c.y;
        StorePosition();
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        EXPECT_EQ(Sel().X, c.wantX);
        EXPECT_EQ(Sel().Y, c.wantY);
        const uint8_t *e = SteelBytesAt(0);
        EXPECT_EQ(e[0] << 8 | e[1], ((c.wantX + 16) << 5) + c.wantY / 4);
        EXPECT_EQ(e[2], c.code);
        EXPECT_EQ(e[3], 0);
        ExpectSelectionMatchesEntry();
    }
}

// Objects 0 to 2 fill slots 0 to 2. After slot 1 is removed, the next add reuses it, with x 101
// rounded to 96 (word 112).
TEST_F(EditOps, AddPartTakesTheFirstFreeSlotAndWritesTheEntry) {
    // Objects: a removed slot in the middle is reused.
    for (int i = 0; i < 3; ++i) {
        SelectNew(PartObject, 1, static_cast<int16_t>(100 + i * 40), 30, 16, 10);
        AddPart();
        ASSERT_EQ(Sel().Index, i);
    }
    Sel().Index = 1;
    RemovePart();
    SelectNew(PartObject, 3, 101, 500, 24, 12);
    AddPart();
    EXPECT_EQ(Sel().Index, 1);
    EXPECT_EQ(Sel().X, 96);
    // Byte 7 reads 0x0F even with no flags set, as in StoreFlagsTouchesOnlyTheFlagBits.
    const uint8_t want[8] = {0, 112, 500 >> 8, 500 & 0xFF, 0, 3, 0, 0x0F}; // y is not clamped
    EXPECT_EQ(std::memcmp(ObjectBytesAt(1), want, 8), 0);

    // Slots 0 to 2 are used again, so the next free slot is 3, then 4.
    SelectNew(PartObject, 0, -16, 0, 32, 20);
    AddPart();
    EXPECT_EQ(Sel().Index, 3);
    EXPECT_EQ(Sel().X, -16);
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetObjects + 3 * 8), 1);
    SelectNew(PartObject, 0, -100, 0, 32, 20); // 1 - width would make the word wrap
    AddPart();
    EXPECT_EQ(Sel().X, -16);
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetObjects + 4 * 8), 1);

    // Terrain goes right behind the last piece, the end mark stays.
    for (int i = 0; i < 2; ++i) {
        SelectNew(PartTerrain, 1, static_cast<int16_t>(-40 + i), 300, 10, 8);
        AddPart();
        ASSERT_EQ(Sel().Index, i);
    }
    EXPECT_EQ(Sel().X, -9); // -16, then 1 - width
    EXPECT_EQ(Sel().Y, 159);
    // x field 7 is -9 + 16, y 159 gives 163, so byte 2 is 81, and byte 3 is bit 7 plus piece 1.
    const uint8_t wantTerrain[4] = {0x00, 0x07, 81, 0x81};
    EXPECT_EQ(std::memcmp(TerrainBytesAt(1), wantTerrain, 4), 0);
    EXPECT_EQ(TerrainBytesAt(2)[0], 0xFF);
    EXPECT_EQ(TerrainBytesAt(2)[1], 0xFF);

    // Steel: clamped, then rounded down to a multiple of 4.
    SelectNew(PartSteel, 0x12, 1599, 157, 8, 12);
    AddPart();
    EXPECT_EQ(Sel().Index, 0);
    EXPECT_EQ(Sel().X, 1580);
    EXPECT_EQ(Sel().Y, 156);
    EXPECT_EQ(SteelBytesAt(0)[2], 0x12);

    // Type 0 adds nothing.
    uint8_t before[LevelImageBytes];
    std::memcpy(before, LevelImage.Bytes, LevelImageBytes);
    SelectNew(PartNone, 0, 0, 0, 0, 0);
    AddPart();
    EXPECT_EQ(Sel().Index, -1);
    EXPECT_EQ(std::memcmp(before, LevelImage.Bytes, LevelImageBytes), 0);
}

// The capacities are 32 objects, 400 terrain pieces and 32 steel areas. One more add leaves Index
// at -1 and the image unchanged, and CountParts still reports exactly the capacity.
TEST_F(EditOps, AddPartOnAFullTableChangesNothing) {
    struct Case {
        uint8_t type;
        int slots;
    } cases[] = {{PartObject, 32}, {PartTerrain, 400}, {PartSteel, 32}};
    for (const Case &c : cases) {
        ResetEditor();
        for (int i = 0; i < c.slots; ++i) {
            SelectNew(c.type, 0, static_cast<int16_t>(i % 64), 40, 16, 16);
            AddPart();
            ASSERT_EQ(Sel().Index, i);
        }
        uint8_t before[LevelImageBytes];
        std::memcpy(before, LevelImage.Bytes, LevelImageBytes);
        SelectNew(c.type, 0, 10, 10, 16, 16);
        AddPart();
        EXPECT_EQ(Sel().Index, -1) << int(c.type);
        EXPECT_EQ(std::memcmp(before, LevelImage.Bytes, LevelImageBytes), 0) << int(c.type);
        CountParts();
        EXPECT_EQ(c.type == PartObject    ? PartCounts.ObjectCount
                  : c.type == PartTerrain ? PartCounts.TerrainCount
                                          : PartCounts.SteelCount,
                  c.slots);
    }
}

// Any nonzero byte marks an object or steel slot as used, wherever the slot sits in the table.
// Terrain entries 0 to 4 are all zero yet still count; counting stops at entry 5, which still
// holds 0xFF.
TEST_F(EditOps, CountPartsCountsUsedSlotsWhereverTheyAre) {
    ObjectBytesAt(4)[1] = 1; // x = -16
    ObjectBytesAt(31)[0] = 2;
    SteelBytesAt(9)[2] = 0x10; // only the size code set: still a used slot
    SteelBytesAt(20)[1] = 0x40;
    for (int i = 0; i < 5; ++i)
        std::memset(TerrainBytesAt(i), 0, 4);
    TerrainBytesAt(6)[0] = 0; // behind the end mark: not counted
    CountParts();
    EXPECT_EQ(PartCounts.ObjectCount, 2);
    EXPECT_EQ(PartCounts.SteelCount, 2);
    EXPECT_EQ(PartCounts.TerrainCount, 5);
}

// Object 0x13 becomes 3 and terrain 0x45 becomes 5. A steel code is kept whole and only sets the
// size (0x12 is 8 x 12). An object number the set cannot draw leaves the size at 0 x 0.
TEST_F(EditOps, StoreTypeNumberMasksAndTakesTheSize) {
    SelectNew(PartObject, 0, 100, 40, 32, 20);
    AddPart();
    Sel().TypeNumber = 0x13;
    StoreTypeNumber();
    EXPECT_EQ(Sel().TypeNumber, 3);
    EXPECT_EQ(ObjectBytesAt(0)[5], 3);
    EXPECT_EQ(Sel().Width, 24);
    EXPECT_EQ(Sel().Height, 12);
    Sel().TypeNumber = 2; // invalid in this set: no size
    StoreTypeNumber();
    EXPECT_EQ(Sel().Width, 0);
    EXPECT_EQ(Sel().Height, 0);

    SelectNew(PartTerrain, 0, 100, 41, 16, 20); // odd y: byte 3 bit 7 set
    AddPart();
    Sel().TypeNumber = 0x45;
    StoreTypeNumber();
    EXPECT_EQ(Sel().TypeNumber, 5);
    // 0x85 is the kept y bit 7 (from y 41, since 41 + 4 is odd) plus piece 5.
    EXPECT_EQ(TerrainBytesAt(0)[3], 0x85);
    EXPECT_EQ(Sel().Width, 64);
    EXPECT_EQ(Sel().Height, 40);

    SelectNew(PartSteel, 0x77, 100, 40, 32, 32);
    AddPart();
    Sel().TypeNumber = 0x12;
    StoreTypeNumber();
    EXPECT_EQ(SteelBytesAt(0)[2], 0x12);
    EXPECT_EQ(Sel().Width, 8);
    EXPECT_EQ(Sel().Height, 12);
}

// For objects, NoOverwrite and OnTerrainOnly land in byte 6 (0x80 and 0x40) and UpsideDown lands
// in byte 7 (0x80). Other bits, such as the stray 0x01, are kept.
TEST_F(EditOps, StoreFlagsTouchesOnlyTheFlagBits) {
    SelectNew(PartObject, 1, 100, 40, 16, 10);
    AddPart();
    ObjectBytesAt(0)[6] |= 0x01; // a stray bit from a loaded file survives
    Sel().Flags = NoOverwrite | UpsideDown | OnTerrainOnly;
    StoreFlags();
    EXPECT_EQ(ObjectBytesAt(0)[6], 0xC1);
    EXPECT_EQ(ObjectBytesAt(0)[7], 0x8F);
    Sel().Flags = OnTerrainOnly;
    StoreFlags();
    EXPECT_EQ(ObjectBytesAt(0)[6], 0x41);
    EXPECT_EQ(ObjectBytesAt(0)[7], 0x0F);

    SelectNew(PartTerrain, 1, 1583, 40, 10, 8); // x field 0x63F: the high nibble must stay
    AddPart();
    Sel().Flags = UpsideDown;
    StoreFlags();
    // For terrain, UpsideDown is 0x40 in byte 0; the 6 of the x field 0x63F stays in the low
    // nibble.
    EXPECT_EQ(TerrainBytesAt(0)[0], 0x46);
    EXPECT_EQ(TerrainBytesAt(0)[1], 0x3F);
}

// Terrain pieces 0..9 with piece number = original entry number.
void MakeTenPieces() {
    for (int i = 0; i < 10; ++i) {
        SelectNew(PartTerrain, static_cast<uint8_t>(i), static_cast<int16_t>(i * 20), 40, 16, 16);
        AddPart();
    }
}

// Reads the low 6 bits of byte 3 of each listed entry. Since MakeTenPieces gives entry i piece i,
// this shows where each original entry ended up.
std::vector<int> PieceOrder() {
    std::vector<int> order;
    for (int i = 0; i < TerrainCount(LevelImage); ++i)
        order.push_back(TerrainBytesAt(i)[3] & 0x3F);
    return order;
}

// Moving entry 7 to ordinal 0 shifts entries 0 to 6 back by one. A target past the end, such as
// 400, is limited to the last entry, 9.
TEST_F(EditOps, MoveToOrdinalOnTerrain) {
    MakeTenPieces();
    Sel().Index = 7;
    MoveToOrdinal(0);
    EXPECT_EQ(Sel().Index, 0);
    EXPECT_EQ(PieceOrder(), (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6, 8, 9}));

    ResetEditor();
    MakeTenPieces();
    Sel().Index = 7;
    MoveToOrdinal(400);
    EXPECT_EQ(Sel().Index, 9);
    EXPECT_EQ(PieceOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 7}));

    // An entry behind the end mark is not moved into the list.
    Sel().Index = 20;
    MoveToOrdinal(0);
    EXPECT_EQ(PieceOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 7}));
}

// Object moves go by slot, not by used entry, so empty slots shift too and the source slot is left
// empty. 0xFFFF goes to slot 31, and moving back to 0 pushes the old slot 0 down to slot 1.
TEST_F(EditOps, MoveToOrdinalShiftsEmptyObjectSlotsToo) {
    SelectNew(PartObject, 0, 100, 40, 32, 20);
    AddPart(); // slot 0
    SelectNew(PartObject, 1, 200, 40, 16, 10);
    AddPart(); // slot 1
    Sel().Index = 1;
    MoveToOrdinal(3); // slots 2 and 3 were empty
    EXPECT_EQ(Sel().Index, 3);
    EXPECT_FALSE(ObjectSlotUsed(LevelImage, 1));
    EXPECT_EQ(ObjectBytesAt(3)[5], 1);

    MoveToOrdinal(0xFFFF); // -1 as unsigned: the last slot
    EXPECT_EQ(Sel().Index, 31);
    EXPECT_EQ(ObjectBytesAt(31)[5], 1);
    EXPECT_FALSE(ObjectSlotUsed(LevelImage, 3));

    MoveToOrdinal(0);
    EXPECT_EQ(Sel().Index, 0);
    EXPECT_EQ(ObjectBytesAt(0)[5], 1);
    EXPECT_EQ(ObjectBytesAt(1)[5], 0); // the old slot 0 moved back one
    EXPECT_TRUE(ObjectSlotUsed(LevelImage, 1));
    CountParts();
    EXPECT_EQ(PartCounts.ObjectCount, 2);
}

// Removing entry 0 of a full list shifts all 399 later entries forward. The freed last entry must
// be all 0xFF so TerrainCount drops to 399. Removing entry 398 afterwards then takes the last
// piece.
TEST_F(EditOps, RemovingTerrainZeroOfAFullTableKeepsTheListPacked) {
    for (int i = 0; i < 400; ++i) {
        SelectNew(PartTerrain, static_cast<uint8_t>(i % 64), static_cast<int16_t>(i), 40, 16, 16);
        AddPart();
    }
    Sel().Index = 0;
    RemovePart();
    for (int i = 0; i < 399; ++i) {
        TerrainEntry t = ReadTerrainEntry(LevelImage, i);
        ASSERT_EQ(t.X, i + 1) << i;
        ASSERT_EQ(t.PieceNumber, (i + 1) % 64) << i;
    }
    const uint8_t empty[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(TerrainBytesAt(399), empty, 4), 0);
    EXPECT_EQ(TerrainCount(LevelImage), 399);
    EXPECT_EQ(Sel().Index, 0); // the Selection itself is not changed

    Sel().Index = 398; // the last piece
    RemovePart();
    EXPECT_EQ(TerrainCount(LevelImage), 398);
}

TEST_F(EditOps, RemovingObjectsAndSteelClearsTheSlot) {
    SelectNew(PartObject, 0, -16, 40, 32, 20);
    AddPart();
    RemovePart();
    EXPECT_FALSE(ObjectSlotUsed(LevelImage, 0));
    // (0 + 16) << 5 = 0x0200, so even a part at (0, 0) leaves a nonzero slot.
    SelectNew(PartSteel, 0x00, 0, 0, 4, 4); // a 4 x 4 area at (0, 0): word 0x0200
    AddPart();
    ASSERT_TRUE(SteelSlotUsed(LevelImage, 0));
    RemovePart();
    const uint8_t zero[8] = {};
    EXPECT_EQ(std::memcmp(ObjectBytesAt(0), zero, 8), 0);
    EXPECT_EQ(std::memcmp(SteelBytesAt(0), zero, 4), 0);
}

// DialogCancelled and DropSelectionRequest are set to 1 first, so the test can see ReplicatePart
// clear them. The copy is a new entry with the same piece and flags, clamped like any store, and
// the original's bytes are untouched.
TEST_F(EditOps, ReplicatingAFlippedPieceGivesAFlippedCopy) {
    SelectNew(PartTerrain, 0, 100, 50, 16, 20);
    AddPart();
    Sel().Flags = UpsideDown | BlackArea;
    StoreFlags();
    uint8_t original[4];
    std::memcpy(original, TerrainBytesAt(0), 4);
    DialogState.DialogCancelled = 1;
    EditorState.DropSelectionRequest = 1;

    ReplicatePart(301, -40);
    EXPECT_EQ(Sel().Index, 1);
    EXPECT_EQ(Sel().X, 301);
    EXPECT_EQ(Sel().Y, -19); // clamped as any store
    TerrainEntry copy = ReadTerrainEntry(LevelImage, 1);
    EXPECT_EQ(copy.X, 301);
    EXPECT_EQ(copy.Y, -19);
    EXPECT_EQ(copy.PieceNumber, 0);
    EXPECT_EQ(copy.Flags, UpsideDown | BlackArea);
    EXPECT_EQ(std::memcmp(original, TerrainBytesAt(0), 4), 0);
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(EditorState.DropSelectionRequest, 0);
    EXPECT_EQ(DialogState.DialogCancelled, 0);

    SelectNew(PartObject, 1, 100, 40, 16, 10);
    AddPart();
    Sel().Flags = NoOverwrite | UpsideDown | OnTerrainOnly;
    StoreFlags();
    // Object slot 0 is taken by nothing else here, so the copy goes to slot 1. x 205 rounds to
    // 200, so the word is 216, and the flag bytes 0xC0 and 0x8F are copied.
    ReplicatePart(205, 60);
    EXPECT_EQ(Sel().Index, 1);
    const uint8_t want[8] = {0, 216, 0, 60, 0, 1, 0xC0, 0x8F};
    EXPECT_EQ(std::memcmp(ObjectBytesAt(1), want, 8), 0);
}

// With ViewX 632 the new 32 x 32 area (code 0x77) is placed at x 776, which is 144 to the right,
// and y 64. The old Selection's type and flags are replaced, and ShowSteel is switched on.
TEST_F(EditOps, AddSteelAreaInTheMiddleOfTheViewShowsSteel) {
    EditorState.ViewX = 632;
    ASSERT_FALSE(EditorState.EditorSettings.DisplayFlags & ShowSteel);
    SelectNew(PartObject, 1, 5, 5, 16, 10);
    Sel().Flags = UpsideDown;
    AddSteelArea();
    EXPECT_EQ(Sel().Type, PartSteel);
    EXPECT_EQ(Sel().Index, 0);
    EXPECT_EQ(Sel().X, 776);
    EXPECT_EQ(Sel().Y, 64);
    EXPECT_EQ(Sel().Width, 32);
    EXPECT_EQ(Sel().Height, 32);
    EXPECT_EQ(Sel().TypeNumber, 0x77);
    EXPECT_EQ(Sel().Flags, 0);
    SteelEntry s = ReadSteelEntry(LevelImage, 0);
    EXPECT_EQ(s.X, 776);
    EXPECT_EQ(s.Y, 64);
    EXPECT_EQ(s.Width, 32);
    EXPECT_EQ(s.Height, 32);
    EXPECT_TRUE(EditorState.EditorSettings.DisplayFlags & ShowSteel);
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(DialogState.DialogCancelled, 0);
}

TEST_F(EditOps, OperationsWithoutAValidSlotDoNothing) {
    SelectNew(PartTerrain, 0, 100, 40, 16, 20);
    AddPart();
    uint8_t before[LevelImageBytes];
    std::memcpy(before, LevelImage.Bytes, LevelImageBytes);
    // -1 and values of 400 or more are outside the terrain list, so each operation must leave the
    // image unchanged, including after ClearSelection.
    for (int16_t index : {int16_t(-1), int16_t(400), int16_t(32000)}) {
        Sel().Index = index;
        StorePosition();
        StoreFlags();
        StoreTypeNumber();
        MoveToOrdinal(0);
        RemovePart();
    }
    ClearSelection();
    StorePosition();
    MoveToOrdinal(5);
    RemovePart();
    EXPECT_EQ(std::memcmp(before, LevelImage.Bytes, LevelImageBytes), 0);
}

void FillTable(uint8_t type, int slots) {
    for (int i = 0; i < slots; ++i) {
        // i % 64 keeps every x small, so no add is refused for its position.
        SelectNew(type, 0, static_cast<int16_t>(i % 64), 40, 16, 16);
        AddPart();
    }
}

TEST_F(EditOps, ReplicatingIntoAFullTableShowsItsMessage) {
    struct Case {
        uint8_t type;
        int slots;
        int16_t boxX, boxWidth;
        const char *lines[4]; // lines 1, 3, 7 and 9 of the box
    } cases[] = {
        {PartObject,
         32,
         70,
         179,
         {"UNABLE TO ADD A NEW", "INTERACTIVE OBJECT.", "THE MAXIMUM OF 32",
          "INTERACTIVE OBJECTS."}},
        {PartTerrain,
         400,
         70,
         179,
         {"UNABLE TO ADD A NEW", "TERRAIN PIECE.", "THE MAXIMUM OF 400", "TERRAIN PIECES."}},
        {PartSteel,
         32,
         85,
         150,
         {"UNABLE TO ADD", "NEW STEEL AREA.", "THE MAXIMUM OF 32", "STEEL AREAS."}},
    };
    // Slot 5 is re-picked before replicating, so the test can check that a full table leaves both
    // the image and the Selection unchanged. The script's Enter closes the message box, which is
    // read from LastScreen on rows 1, 3, 5, 7 and 9.
    for (const Case &c : cases) {
        ResetEditor();
        FillTable(c.type, c.slots);
        ASSERT_TRUE(SelectByIndex(5));
        SelectionRecord before = Sel();
        uint8_t level[LevelImageBytes];
        std::memcpy(level, LevelImage.Bytes, LevelImageBytes);
        RunScripted([] { ReplicatePart(500, 50); }, "key Enter\n");
        SCOPED_TRACE(c.lines[1]);
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(std::memcmp(level, LevelImage.Bytes, LevelImageBytes), 0);
        EXPECT_EQ(std::memcmp(&before, &Sel(), sizeof before), 0);
        ASSERT_TRUE(LastScreen.Ok);
        const int rows[4] = {1, 3, 7, 9};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(ShowsLine(LastScreen, c.boxX, 39, c.boxWidth, rows[k], c.lines[k]))
                << c.lines[k];
        EXPECT_TRUE(ShowsLine(LastScreen, c.boxX, 39, c.boxWidth, 5, "THE LEVEL NOW CONTAINS"));
    }
}

// A full steel table must leave the terrain Selection, the level and DisplayFlags unchanged, so
// ShowSteel is not switched on; only the box is shown.
TEST_F(EditOps, AddingASteelAreaToAFullTableKeepsTheSelection) {
    FillTable(PartSteel, 32);
    SelectNew(PartTerrain, 0, 100, 40, 16, 20);
    AddPart();
    SelectionRecord before = Sel();
    uint8_t level[LevelImageBytes];
    std::memcpy(level, LevelImage.Bytes, LevelImageBytes);
    uint8_t display = EditorState.EditorSettings.DisplayFlags;
    RunScripted(AddSteelArea, "key Enter\n");
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(std::memcmp(&before, &Sel(), sizeof before), 0);
    EXPECT_EQ(std::memcmp(level, LevelImage.Bytes, LevelImageBytes), 0);
    EXPECT_EQ(EditorState.EditorSettings.DisplayFlags, display);
    ASSERT_TRUE(LastScreen.Ok);
    EXPECT_TRUE(ShowsLine(LastScreen, 70, 39, 179, 3, "NEW STEEL AREA."));
    EXPECT_TRUE(ShowsLine(LastScreen, 70, 39, 179, 9, "STEEL AREAS."));
}

} // namespace
