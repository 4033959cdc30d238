/*
 * Tests the group model directly on the editor's level image: joining parts, moving and clamping
 * the group as a whole, the step grids its kinds impose, rubber-band and priority picking,
 * removal, copying into a part list and pasting it back, and ending the group when the parts
 * change. Parts are added through the Selection, one at a time. Each GroupModel test starts from a
 * reset editor and an empty group, since both are global. The text form of part lists is tested on
 * its own, with every malformed input required to leave the list empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "level/edit_ops.h"
#include "level/group.h"
#include "level/part_list.h"
#include "level/picking.h"
#include "level_ops/fixture.h"

namespace {

// Adds a part with the size of its number in the test set; returns its slot.
int Add(uint8_t type, uint8_t number, int x, int y, uint8_t flags = 0) {
    // The size comes from the part's number in the test set. The flags are stored after the part
    // is added, because AddPart takes none.
    uint8_t w = 0, h = 0;
    PartSize(type, number, w, h);
    SelectNew(type, number, static_cast<int16_t>(x), static_cast<int16_t>(y), w, h);
    AddPart();
    EXPECT_GE(EditorState.Selection.Index, 0);
    EditorState.Selection.Flags = flags;
    StoreFlags();
    const int slot = EditorState.Selection.Index;
    // Clearing the Selection keeps the next Add or pick from starting with a part selected.
    ClearSelection();
    return slot;
}

// A failed read is reported, but the zeroed rectangle is still returned.
PartRect Rect(uint8_t type, int slot) {
    PartRect r{};
    EXPECT_TRUE(PartRectangle(type, slot, r));
    return r;
}

class GroupModel : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEditor();
        GroupClear();
    }
};

// The group's move is the smallest allowed for any member. Left: a at 10 can reach -15, so -50
// becomes -25. Right: b at 100 can reach 1583, giving 1483. Up: b at 60 can rise to -7, giving
// -67, while a could go 69. Down: b can reach 159, giving 99, while a could go 109.
TEST_F(GroupModel, MoveKeepsDistancesAndClampsTheWholeGroupAtEachEdge) {
    // Piece 0 is 16 x 20, piece 1 10 x 8: the first one reaches the left
    // edge (-15, where one column stays in the level) before the second.
    const int a = Add(PartTerrain, 0, 10, 50);
    const int b = Add(PartTerrain, 1, 100, 60);
    GroupSet(PartTerrain, a, true);
    GroupSet(PartTerrain, b, true);
    struct Case {
        int dx, dy;
        int wantDx, wantDy;
    } cases[] = {
        {-50, 0, -25, 0},   // left edge: piece a at -15
        {3000, 0, 1483, 0}, // right edge: piece b at 1583
        {0, -500, 0, -67},  // top: piece b may rise to y = 1 - 8
        {0, 500, 0, 99},    // bottom: piece b stops at 159
        {7, -3, 7, -3},     // free move, terrain on a 1-pixel grid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.dx << ", " << c.dy);
        const PartRect beforeA = Rect(PartTerrain, a), beforeB = Rect(PartTerrain, b);
        int mx = 0, my = 0;
        GroupMoveBy(c.dx, c.dy, mx, my);
        EXPECT_EQ(mx, c.wantDx);
        EXPECT_EQ(my, c.wantDy);
        EXPECT_EQ(Rect(PartTerrain, a).Left, beforeA.Left + mx);
        EXPECT_EQ(Rect(PartTerrain, b).Left, beforeB.Left + mx);
        EXPECT_EQ(Rect(PartTerrain, a).Top, beforeA.Top + my);
        EXPECT_EQ(Rect(PartTerrain, b).Top, beforeB.Top + my);
        // Back to the start for the next case.
        GroupMoveBy(-mx, -my, mx, my);
    }
}

// The step on each axis is the coarsest grid of the kinds in the group: terrain 1, steel 4 both
// ways, objects 8 across. Moves are floored to that step: 6 and 7 become 4, and -9 becomes -16.
TEST_F(GroupModel, GridsFollowTheKindsInTheGroup) {
    const int t = Add(PartTerrain, 0, 101, 50);
    GroupSet(PartTerrain, t, true);
    EXPECT_EQ(GroupStepX(), 1);
    EXPECT_EQ(GroupStepY(), 1);

    const int s = Add(PartSteel, 0x33, 200, 40);
    GroupSet(PartSteel, s, true);
    EXPECT_EQ(GroupStepX(), 4);
    EXPECT_EQ(GroupStepY(), 4);
    int mx = 0, my = 0;
    GroupMoveBy(6, 7, mx, my); // rounded down to the steel grid
    EXPECT_EQ(mx, 4);
    EXPECT_EQ(my, 4);
    EXPECT_EQ(Rect(PartSteel, s).Left, 204);
    EXPECT_EQ(Rect(PartTerrain, t).Left, 105);

    const int o = Add(PartObject, 1, 400, 30);
    GroupSet(PartObject, o, true);
    EXPECT_EQ(GroupStepX(), 8);
    GroupMoveBy(-9, 0, mx, my);
    EXPECT_EQ(mx, -16);
    EXPECT_EQ(Rect(PartObject, o).Left, 384);
    EXPECT_EQ(Rect(PartTerrain, t).Left, 89);
    EXPECT_EQ(Rect(PartSteel, s).Left, 188);
    // The piece may go down 105 rows; the steel grid makes that 104.
    GroupMoveBy(0, 1000, mx, my);
    EXPECT_EQ(my, 104);
    // The steel from 44 and the piece from 54 both go down 104 rows.
    EXPECT_EQ(Rect(PartSteel, s).Top, 148);
    EXPECT_EQ(Rect(PartTerrain, t).Top, 158);
}

// Piece u sits at 200, below the last row 159. So moving down 5 is refused for the whole group,
// while moving up 5 is allowed and brings t to 45.
TEST_F(GroupModel, AMemberAlreadyPastALimitMayComeBackButNotGoFurther) {
    const int t = Add(PartTerrain, 0, 100, 50);
    const int u = Add(PartTerrain, 0, 200, 50);
    // A loaded level may hold a piece below the level (y 200).
    TerrainEntry e = ReadTerrainEntry(LevelImage, u);
    e.Y = 200;
    WriteTerrainEntry(LevelImage, u, e);
    GroupSet(PartTerrain, t, true);
    GroupSet(PartTerrain, u, true);
    int mx = 0, my = 0;
    GroupMoveBy(0, 5, mx, my);
    EXPECT_EQ(my, 0);
    GroupMoveBy(0, -5, mx, my);
    EXPECT_EQ(my, -5);
    EXPECT_EQ(Rect(PartTerrain, t).Top, 45);
}

// The band's corners are sorted to x 96..140 and y 40..80. Inside (100..110, 50..58) and the
// object (120..136, 60..70) lie wholly in it. The other piece starts at 95, left of 96, and the
// steel is hidden.
TEST_F(GroupModel, RubberBandTakesWhollyEnclosedPickableParts) {
    const int inside = Add(PartTerrain, 1, 100, 50); // 10 x 8
    const int across = Add(PartTerrain, 1, 95, 50);  // reaches left of the band
    const int object = Add(PartObject, 1, 120, 60);  // 16 x 10
    const int steel = Add(PartSteel, 0x00, 104, 64); // steel is hidden by default
    GroupAddEnclosed(140, 80, 96, 40);               // corners in any order
    EXPECT_TRUE(GroupHas(PartTerrain, inside));
    EXPECT_FALSE(GroupHas(PartTerrain, across));
    EXPECT_TRUE(GroupHas(PartObject, object));
    EXPECT_FALSE(GroupHas(PartSteel, steel));
    EXPECT_EQ(Group.Count, 2);

    // A kind left out of the priority list is not picked either.
    GroupClear();
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    // Steel is now shown but absent from this priority, so the band still skips it.
    EditorState.EditorSettings.SelectingPriority = 0x01 | 0x02 << 2; // objects, terrain
    GroupAddEnclosed(96, 40, 140, 80);
    EXPECT_FALSE(GroupHas(PartSteel, steel));
    // With this priority and steel shown, GroupAddAll takes all four parts, including the piece
    // that crossed the band.
    EditorState.EditorSettings.SelectingPriority = 0x2D;
    GroupAddAll();
    EXPECT_EQ(Group.Count, 4);
    EXPECT_EQ(Group.KindCount[PartTerrain], 2);
}

// The object at 96, 16 wide, covers (101, 52) along with piece 0 at 100, and the priority picks
// the object. PickAt leaves the Selection on the other piece untouched. With objects hidden the
// piece is picked, and at x 900 nothing is.
TEST_F(GroupModel, PickAtFollowsThePriorityAndLeavesTheSelection) {
    Add(PartTerrain, 0, 100, 50);
    const int object = Add(PartObject, 1, 96, 50);
    const int selected = Add(PartTerrain, 1, 300, 50);
    EditorState.Selection.Type = PartTerrain;
    ASSERT_TRUE(SelectByIndex(static_cast<uint16_t>(selected)));
    const SelectionRecord before = EditorState.Selection;
    uint8_t type = 0;
    int slot = -1;
    ASSERT_TRUE(PickAt(101, 52, type, slot));
    EXPECT_EQ(type, PartObject);
    EXPECT_EQ(slot, object);
    EXPECT_EQ(EditorState.Selection.Type, PartTerrain);
    EXPECT_EQ(EditorState.Selection.Index, before.Index);
    EXPECT_EQ(EditorState.Selection.X, before.X);
    EditorState.EditorSettings.DisplayFlags &= static_cast<uint8_t>(~ShowObjects);
    ASSERT_TRUE(PickAt(101, 52, type, slot));
    EXPECT_EQ(type, PartTerrain);
    EXPECT_FALSE(PickAt(900, 52, type, slot));
}

// The six pieces sit at x 100 to 200 in steps of 20. Removing slots 1 and 4 (x 120 and 180) closes
// the gaps, so the rest fill slots 0 to 3 in their old order.
TEST_F(GroupModel, RemovingTheGroupKeepsTheOtherPiecesInOrder) {
    int slots[6];
    for (int i = 0; i < 6; ++i)
        slots[i] = Add(PartTerrain, 1, 100 + 20 * i, 50);
    const int object = Add(PartObject, 1, 400, 50);
    GroupSet(PartTerrain, slots[1], true);
    GroupSet(PartTerrain, slots[4], true);
    GroupSet(PartObject, object, true);
    GroupRemoveAll();
    EXPECT_EQ(Group.Count, 0);
    EXPECT_EQ(TerrainCount(LevelImage), 4);
    const int wantX[] = {100, 140, 160, 200};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Rect(PartTerrain, i).Left, wantX[i]);
    EXPECT_FALSE(ObjectSlotUsed(LevelImage, object));
}

// The group's top-left is (203, 30) floored to the object grid of 8 and the steel row grid of 4,
// which gives (200, 28). Pasting at (605, 21) floors to (600, 20), so every part moves by (400,
// -8).
TEST_F(GroupModel, CopyAndPasteKeepsPlacesNumbersFlagsAndOrder) {
    const int t1 = Add(PartTerrain, 5, 203, 41, UpsideDown); // 64 x 40
    const int t2 = Add(PartTerrain, 1, 230, 30, BlackArea | NoOverwrite);
    const int o = Add(PartObject, 3, 216, 90, OnTerrainOnly);
    const int s = Add(PartSteel, 0x21, 240, 60);
    for (auto [type, slot] : {std::pair<uint8_t, int>{PartTerrain, t1},
                              {PartTerrain, t2},
                              {PartObject, o},
                              {PartSteel, s}})
        GroupSet(type, slot, true);
    PartListRecord list;
    PartListFromGroup(list);
    ASSERT_EQ(list.Parts.size(), 4u);

    // Into another level, at a point off the object grid.
    ResetEditor();
    GroupClear();
    Add(PartTerrain, 0, 10, 10); // a piece already there stays first
    uint8_t full = 0;
    // The full argument is only written when a table cannot take the paste.
    ASSERT_EQ(PastePartList(list, 605, 21, full), PasteOutcome::Done);
    EXPECT_EQ(EditorState.Selection.Type, PartNone);
    // The pasted parts become the new group, and the Selection is cleared.
    EXPECT_EQ(Group.Count, 4);
    ASSERT_EQ(TerrainCount(LevelImage), 3);
    // Top-left on the grid of objects (8) and steel rows (4): (600, 20);
    // the old top-left was (200, 28).
    const TerrainEntry a = ReadTerrainEntry(LevelImage, 1), b = ReadTerrainEntry(LevelImage, 2);
    EXPECT_EQ(a.X, 603);
    EXPECT_EQ(a.Y, 33);
    EXPECT_EQ(a.PieceNumber, 5);
    EXPECT_EQ(a.Flags, UpsideDown);
    EXPECT_EQ(b.X, 630);
    EXPECT_EQ(b.Y, 22);
    EXPECT_EQ(b.Flags, BlackArea | NoOverwrite);
    const ObjectEntry ob = ReadObjectEntry(LevelImage, 0);
    EXPECT_EQ(ob.X, 616);
    EXPECT_EQ(ob.Y, 82);
    EXPECT_EQ(ob.ObjectNumber, 3);
    EXPECT_EQ(ob.Flags, OnTerrainOnly);
    const SteelEntry st = ReadSteelEntry(LevelImage, 0);
    EXPECT_EQ(st.X, 640);
    EXPECT_EQ(st.Y, 52);
    // The steel's number 0x21 comes back in the byte after its x and y.
    EXPECT_EQ(LevelImage.Bytes[OffsetSteelAreas + 2], 0x21);
    EXPECT_TRUE(GroupHas(PartTerrain, 1) && GroupHas(PartTerrain, 2));
    EXPECT_FALSE(GroupHas(PartTerrain, 0));
}

// Two pieces 40 across and 30 down are pasted near the bottom-right corner. The later one is
// clamped to (1583, 159), and the first moves with it so the distance stays (40, 30).
TEST_F(GroupModel, PasteIsClampedAsAWholeIntoTheLevel) {
    PartListRecord list;
    list.Parts = {{PartTerrain, 0, 0, 1, 0}, {PartTerrain, 40, 30, 1, 0}};
    uint8_t full = 0;
    ASSERT_EQ(PastePartList(list, 1580, 150, full), PasteOutcome::Done);
    const TerrainEntry a = ReadTerrainEntry(LevelImage, 0), b = ReadTerrainEntry(LevelImage, 1);
    EXPECT_EQ(b.X, 1583);
    EXPECT_EQ(b.Y, 159);
    EXPECT_EQ(b.X - a.X, 40);
    EXPECT_EQ(b.Y - a.Y, 30);
}

// 31 objects and 399 pieces leave room for exactly one more of each. A paste of two of one kind
// adds nothing, reports TableFull with that kind in full, and leaves every byte of the level as it
// was.
TEST_F(GroupModel, APasteTheTablesCannotTakeWholeAddsNothing) {
    for (int i = 0; i < 31; ++i)
        Add(PartObject, 1, 8 * i, 0);
    for (int i = 0; i < 399; ++i)
        Add(PartTerrain, 1, i, 50);
    const LevelImageRecord before = LevelImage;
    struct Case {
        PartListRecord list;
        uint8_t full;
    } cases[] = {
        {{{{PartObject, 0, 0, 1, 0}, {PartObject, 16, 0, 1, 0}}}, PartObject},
        {{{{PartTerrain, 0, 0, 1, 0}, {PartTerrain, 1, 0, 1, 0}}}, PartTerrain},
    };
    for (const Case &c : cases) {
        uint8_t full = 0;
        EXPECT_EQ(PastePartList(c.list, 100, 100, full), PasteOutcome::TableFull);
        EXPECT_EQ(full, c.full);
        EXPECT_TRUE(SameLevelImage(before, LevelImage));
    }
    // One of each still fits.
    PartListRecord fits;
    fits.Parts = {{PartObject, 0, 0, 1, 0}, {PartTerrain, 0, 0, 1, 0}};
    uint8_t full = 0;
    EXPECT_EQ(PastePartList(fits, 100, 100, full), PasteOutcome::Done);
    EXPECT_EQ(TerrainCount(LevelImage), 400);
}

// GroupKnowLevel records the parts as they are. A new title is not a change of parts, so the group
// stays. A piece added behind the group's back ends it.
TEST_F(GroupModel, TheGroupEndsWhenThePartsChangeBehindItsBack) {
    const int t = Add(PartTerrain, 1, 100, 50);
    GroupSet(PartTerrain, t, true);
    GroupKnowLevel();
    std::memcpy(LevelImage.Bytes + OffsetTitle, "ANOTHER TITLE", 13);
    EXPECT_FALSE(GroupDropIfLevelChanged());
    EXPECT_EQ(Group.Count, 1);
    Add(PartTerrain, 1, 300, 50);
    EXPECT_TRUE(GroupDropIfLevelChanged());
    EXPECT_EQ(Group.Count, 0);
}

// GroupSet ignores slots that hold no part, so the count stays 0.
TEST_F(GroupModel, UnusedSlotsNeverJoin) {
    GroupSet(PartTerrain, 0, true);
    GroupSet(PartObject, 5, true);
    GroupSet(PartSteel, 40, true);
    EXPECT_EQ(Group.Count, 0);
}

// --- the text form --------------------------------------------------------

TEST(PartListText, RoundTrip) {
    // The text is a header line, then one line per part: kind letter, x, y, number and flags.
    // Steel has no flags field, and 0x77 is written as 119.
    PartListRecord list;
    list.Parts = {
        {PartObject, 8, 0, 15, 7}, {PartTerrain, 0, 12, 63, 2}, {PartSteel, 4, 4, 0x77, 0}};
    const std::string text = PartListToText(list);
    EXPECT_EQ(text, "DRAVOLI PARTS 1\nO 8 0 15 7\nT 0 12 63 2\nS 4 4 119\n");
    PartListRecord back;
    ASSERT_EQ(PartListFromText(text, back), PartListTextOutcome::Parts);
    ASSERT_EQ(back.Parts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Parts[i].Type, list.Parts[i].Type);
        EXPECT_EQ(back.Parts[i].X, list.Parts[i].X);
        EXPECT_EQ(back.Parts[i].Y, list.Parts[i].Y);
        EXPECT_EQ(back.Parts[i].TypeNumber, list.Parts[i].TypeNumber);
        EXPECT_EQ(back.Parts[i].Flags, list.Parts[i].Flags);
    }
    // Line ends of another system and a closing blank line are fine.
    EXPECT_EQ(PartListFromText("DRAVOLI PARTS 1\r\nT 1 2 3 0\r\n\r\n", back),
              PartListTextOutcome::Parts);
}

// Text without the exact header is NotParts. With the header, any bad line is Malformed: terrain
// number 64 (63 round-trips), object number 16, object flags 8, steel number 256, a fifth field
// for steel, x of -1 or 4096, too few or too many fields, stray characters, an overflowing number,
// a blank line between parts, 33 objects, and text past PartListTextLimit.
TEST(PartListText, UntrustedTextIsCheckedWhole) {
    std::string manyObjects = "DRAVOLI PARTS 1\n";
    for (int i = 0; i < 33; ++i)
        manyObjects += "O 0 0 1 0\n";
    std::string huge = "DRAVOLI PARTS 1\n" + std::string(PartListTextLimit, ' ');
    struct Case {
        std::string text;
        PartListTextOutcome want;
    } cases[] = {
        {"", PartListTextOutcome::NotParts},
        {"hello world\nT 1 2 3 0\n", PartListTextOutcome::NotParts},
        {"DRAVOLIPARTS 1\n", PartListTextOutcome::NotParts},
        {"DRAVOLI PARTS 2\nT 1 2 3 0\n", PartListTextOutcome::Malformed}, // a later version
        {"DRAVOLI PARTS\nT 1 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\n", PartListTextOutcome::Malformed}, // no parts
        {"DRAVOLI PARTS 1\nX 1 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 1 2 64 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nO 1 2 16 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nO 1 2 3 8\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nS 1 2 256\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nS 1 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT -1 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 4096 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 1 2 3\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 1 2 3 0 9\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 1x 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 99999999999 2 3 0\n", PartListTextOutcome::Malformed},
        {"DRAVOLI PARTS 1\nT 1 2 3 0\n\nT 1 2 3 0\n", PartListTextOutcome::Malformed},
        {manyObjects, PartListTextOutcome::Malformed},
        {huge, PartListTextOutcome::Malformed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        PartListRecord list;
        // The list starts with one part, so an empty list afterwards shows that every failed parse
        // clears it.
        list.Parts = {{PartTerrain, 0, 0, 0, 0}};
        EXPECT_EQ(PartListFromText(c.text, list), c.want);
        EXPECT_TRUE(list.Parts.empty());
    }
}

} // namespace

namespace {

// The rectangles the group keeps for its frames and moves are what the
// entries hold, after any move and after a change of the set's sizes.
TEST_F(GroupModel, KeptRectanglesFollowTheEntries) {
    // Each kind is moved, clamped at every edge, and the kept rectangles read back through
    // GroupReadRects must equal the entries. After SetPieceDescriptor gives piece 5 a size of 32
    // by 16, the kept size must follow it too.
    const int o = Add(PartObject, 1, 40, 30); // 16 x 10: its left limit is -8
    const int t = Add(PartTerrain, 5, 60, 20);
    const int s = Add(PartSteel, 0x13, 80, 40);
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    GroupAddAll();
    auto expectKept = [&] {
        GroupReadRects();
        for (auto [type, slot] :
             {std::pair<uint8_t, int>{PartObject, o}, {PartTerrain, t}, {PartSteel, s}}) {
            const PartRect kept = GroupMemberRect(type, slot);
            const PartRect real = Rect(type, slot);
            EXPECT_EQ(kept.Left, real.Left);
            EXPECT_EQ(kept.Top, real.Top);
            EXPECT_EQ(kept.Width, real.Width);
            EXPECT_EQ(kept.Height, real.Height);
        }
    };
    int mx = 0, my = 0;
    // The large steps are clamped, so the kept rectangles are also checked at the level's limits.
    for (auto [dx, dy] : {std::pair<int, int>{-200, -100}, {5, 3}, {3000, 500}, {-13, -9}}) {
        GroupMoveBy(dx, dy, mx, my);
        expectKept();
    }
    SetPieceDescriptor(5, 32, 16);
    expectKept();
}

} // namespace
