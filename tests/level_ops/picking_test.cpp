/*
 * Tests hit testing and slot selection against a level image filled in by hand, with part sizes
 * taken from the fixture's test graphic set. Each test starts from a reset editor: terrain entries
 * are written through WriteTerrainEntry, while objects and steel are written as raw bytes at their
 * table offsets. HitTest fills the Selection from the n-th part under a point. SelectByIndex fills
 * it from one slot of the kind already set in Selection.Type. SelectAtPoint chooses the kind from
 * the display and priority settings. Every call writes the one shared Selection, which is why most
 * cases clear it first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"
#include "level/edit_ops.h"
#include "level/picking.h"
#include "ui/pointer.h"

namespace {

// Every picking call writes this one record, so each test reads its results here.
SelectionRecord &Sel() {
    return EditorState.Selection;
}

class Picking : public ::testing::Test {
  protected:
    // Reloads the test graphic set, makes a new level and clears the Selection, so no test sees
    // another test's parts.
    void SetUp() override { ResetEditor(); }
};

void PutTerrain(int slot, int16_t x, int16_t y, uint8_t piece, uint8_t flags = 0) {
    WriteTerrainEntry(LevelImage, slot, TerrainEntry{x, y, piece, flags});
}

// Hits are counted from the last entry backwards, and n = 0 acts like n = 1. Hits reports how many
// parts under the point were visited up to the one found, or all three when n passes them.
TEST_F(Picking, HitTestCountsFromTheTopOfTheDrawingOrder) {
    // Three overlapping pieces in entries 5, 9 and 12 over (110, 50), others elsewhere.
    for (int i = 0; i < 13; ++i)
        PutTerrain(i, static_cast<int16_t>(300 + i * 20), 100, 1);
    PutTerrain(5, 100, 45, 0);
    PutTerrain(9, 105, 40, 0);
    // Piece 5 is 64 × 40, so it covers x 95 to 158 and y 48 to 87; UpsideDown does not change the
    // rectangle.
    PutTerrain(12, 95, 48, 5, UpsideDown);
    struct Case {
        uint16_t n;
        bool found;
        uint16_t hits;
        int16_t index;
    } cases[] = {
        {0, true, 1, 12}, {1, true, 1, 12}, {2, true, 2, 9}, {3, true, 3, 5}, {4, false, 3, -1}};
    for (const Case &c : cases) {
        ClearSelection();
        HitTestResult r = HitTest(PartTerrain, 110, 50, c.n);
        EXPECT_EQ(r.Found, c.found) << c.n;
        EXPECT_EQ(r.Hits, c.hits) << c.n;
        // Each case clears the Selection first, so a miss shows Index -1 from that clearing.
        EXPECT_EQ(Sel().Index, c.index) << c.n;
    }
    HitTest(PartTerrain, 110, 50, 0);
    EXPECT_EQ(Sel().Type, PartTerrain);
    EXPECT_EQ(Sel().X, 95);
    EXPECT_EQ(Sel().Y, 48);
    EXPECT_EQ(Sel().Width, 64);
    EXPECT_EQ(Sel().Height, 40);
    EXPECT_EQ(Sel().TypeNumber, 5);
    // A hit copies the entry's position, piece number and flags, and the size comes from the piece
    // descriptor.
    EXPECT_EQ(Sel().Flags, UpsideDown);

    // Nowhere near a piece: nothing found, the Selection stays as it was.
    SelectionRecord before = Sel();
    HitTestResult miss = HitTest(PartTerrain, 1000, 5, 0);
    EXPECT_FALSE(miss.Found);
    EXPECT_EQ(miss.Hits, 0);
    // Unlike SelectAtPoint, a HitTest miss writes nothing at all to the Selection.
    EXPECT_EQ(std::memcmp(&before, &Sel(), sizeof before), 0);
}

// Piece 0 at (100, 40) covers x 100 to 115 and y 40 to 59: the left and top edges hit, while 116
// and 60 do not.
TEST_F(Picking, RectangleEdgesAreHalfOpen) {
    PutTerrain(0, 100, 40, 0); // 16 x 20
    struct Case {
        int16_t x, y;
        bool hit;
    } cases[] = {{100, 40, true}, {115, 59, true},  {116, 50, false},
                 {99, 50, false}, {110, 60, false}, {110, 39, false}};
    for (const Case &c : cases)
        EXPECT_EQ(HitTest(PartTerrain, c.x, c.y, 0).Found, c.hit) << c.x << "," << c.y;
}

TEST_F(Picking, ObjectXWordIsRoundedDownAndFlagsAreMapped) {
    uint8_t *e = LevelImage.Bytes + OffsetObjects + 2 * 8;
    // The X word 0x35 (53) gives a selection X of 32, which is 16 below the word and rounded down
    // to a multiple of 8 (53 − 16 = 37, down to 32). The Y word gives 10, and the two flag bytes
    // map onto the selection's flag bits.
    const uint8_t entry[8] = {0x00, 0x35, 0x00, 0x0A, 0, 1, 0xC0, 0x8F}; // object 1: 16 x 10
    std::memcpy(e, entry, 8);
    EXPECT_FALSE(HitTest(PartObject, 31, 12, 0).Found);
    EXPECT_FALSE(HitTest(PartObject, 48, 12, 0).Found);
    // A 16-wide object at 32 is hit from x 32 to 47 only.
    ASSERT_TRUE(HitTest(PartObject, 32, 12, 0).Found);
    EXPECT_EQ(Sel().Type, PartObject);
    EXPECT_EQ(Sel().Index, 2);
    EXPECT_EQ(Sel().X, 32);
    EXPECT_EQ(Sel().Y, 10);
    EXPECT_EQ(Sel().Width, 16);
    EXPECT_EQ(Sel().Height, 10);
    EXPECT_EQ(Sel().TypeNumber, 1);
    EXPECT_EQ(Sel().Flags, NoOverwrite | UpsideDown | OnTerrainOnly);

    // A word of 0x8000 or more lies far beyond the level's right end, where
    // nothing is drawn: it is not picked at the left edge.
    e[0] = 0xFF;
    e[1] = 0xF8;
    // Read as a signed word, 0xFFF8 would put the object at −8 − 16 = −24, so both −24 and 0 are
    // probed.
    EXPECT_FALSE(HitTest(PartObject, -24, 12, 0).Found);
    EXPECT_FALSE(HitTest(PartObject, 0, 12, 0).Found);
}

TEST_F(Picking, PartsWithoutADescriptorHaveNoSizeButCanBeSelectedBySlot) {
    uint8_t *e = LevelImage.Bytes + OffsetObjects;
    const uint8_t invalid[8] = {0, 116, 0, 40, 0, 2, 0, 0x0F};    // object 2: width 4
    const uint8_t tooHigh[8] = {0, 116, 0, 40, 0, 0x30, 0, 0x0F}; // no such descriptor
    std::memcpy(e, invalid, 8);
    std::memcpy(e + 8, tooHigh, 8);
    PutTerrain(0, 100, 40, 7); // piece 7: height 0
    // Object 2 (width 4), a number with no descriptor, and piece 7 (height 0) all have no size
    // here, so no point hits them.
    EXPECT_FALSE(HitTest(PartObject, 100, 40, 0).Found);
    EXPECT_FALSE(HitTest(PartTerrain, 100, 40, 0).Found);

    Sel().Type = PartObject;
    // SelectByIndex still reads such a slot: it gives word 116 as X 96 and a size of 0 × 0.
    ASSERT_TRUE(SelectByIndex(1));
    EXPECT_EQ(Sel().TypeNumber, 0x30);
    EXPECT_EQ(Sel().X, 96); // the descriptor's table was never read past its end
    EXPECT_EQ(Sel().Width, 0);
    EXPECT_EQ(Sel().Height, 0);
}

TEST_F(Picking, SelectAtPointFollowsPriorityAndShowFlags) {
    PutTerrain(0, 100, 40, 5);                                // 64 x 40 under everything
    const uint8_t object[8] = {0, 128, 0, 50, 0, 1, 0, 0x0F}; // object 1 at (112, 50)
    const uint8_t steel[4] = {0x10, 0x0C, 0x11, 0};           // 8 x 8 at (112, 48)
    std::memcpy(LevelImage.Bytes + OffsetObjects + 8 * 4, object, 8);
    std::memcpy(LevelImage.Bytes + OffsetSteelAreas, steel, 4);
    EditorState.ViewX = 100;
    // Level point (115, 52): on all three.

    struct Case {
        uint8_t display;
        uint8_t priority;
        uint8_t type;
    } cases[] = {
        {0x2B, 0x2D, PartObject},                           // objects, steel (hidden), terrain
        {0x2A, 0x2D, PartTerrain},                          // objects hidden
        {0x2F, 0x2E, PartTerrain},                          // terrain first
        {0x2F, 0x2D, PartObject},  {0x2E, 0x2D, PartSteel}, // steel shown, objects hidden
        {0x2F, 0x3B, PartSteel},                            // steel first
        {0x28, 0x2D, PartNone},                             // nothing shown
        {0x2F, 0x00, PartNone},                             // no kind in the priority
    };
    for (const Case &c : cases) {
        EditorState.EditorSettings.DisplayFlags = c.display;
        EditorState.EditorSettings.SelectingPriority = c.priority;
        // Index is set to a stale value so that a miss is seen to reset the Selection to Index -1,
        // type number 255 and width 0.
        Sel().Index = 77;
        bool found = SelectAtPoint(115, 52);
        EXPECT_EQ(found, c.type != PartNone)
            << std::hex << int(c.display) << " " << int(c.priority);
        EXPECT_EQ(Sel().Type, c.type) << std::hex << int(c.display) << " " << int(c.priority);
        if (!found) {
            EXPECT_EQ(Sel().Index, -1);
            EXPECT_EQ(Sel().TypeNumber, 255);
            EXPECT_EQ(Sel().Width, 0);
        }
    }
}

TEST_F(Picking, SmallestSteelAreaCanBePickedAndSelectedBySlot) {
    // Size code 0 (4 x 4) at (0, 0): the word is 0x0200, byte 2 is 0.
    const uint8_t steel[4] = {2, 0, 0, 0};
    // Slot 30 of the 32 steel slots, with size code 0 (4 × 4), covers x and y 0 to 3; x = 4 is
    // already outside.
    std::memcpy(LevelImage.Bytes + OffsetSteelAreas + 4 * 30, steel, 4);
    ASSERT_TRUE(HitTest(PartSteel, 3, 3, 0).Found);
    EXPECT_EQ(Sel().Index, 30);
    EXPECT_EQ(Sel().Width, 4);
    EXPECT_EQ(Sel().Height, 4);
    EXPECT_FALSE(HitTest(PartSteel, 4, 3, 0).Found);

    ClearSelection();
    Sel().Type = PartSteel;
    ASSERT_TRUE(SelectByIndex(30));
    EXPECT_EQ(Sel().X, 0);
    EXPECT_EQ(Sel().Y, 0);
    // For steel the type number is the size code, here 0.
    EXPECT_EQ(Sel().TypeNumber, 0);
    EXPECT_EQ(Sel().Flags, 0);
}

TEST_F(Picking, SelectByIndexRefusesUnusedAndOutOfRangeSlots) {
    PutTerrain(0, 100, 40, 0);
    struct Case {
        uint8_t type;
        uint16_t slot;
        bool found;
    } cases[] = {{PartTerrain, 0, true},     {PartTerrain, 1, false}, {PartTerrain, 400, false},
                 {PartObject, 0, false},     {PartObject, 32, false}, {PartSteel, 32, false},
                 {PartSteel, 0xFFFF, false}, {PartNone, 0, false},    {9, 0, false}};
    for (const Case &c : cases) {
        ClearSelection();
        Sel().Type = c.type;
        EXPECT_EQ(SelectByIndex(c.slot), c.found) << int(c.type) << " " << c.slot;
        EXPECT_EQ(Sel().Index, c.found ? c.slot : -1);
    }
}

} // namespace
