// The table rules every screen shares: steel size codes and their bounds,
// move steps and the flags that exclude each other.
#include <gtest/gtest.h>

#include "level/editor_state.h"
#include "level/part_rules.h"

// SteelSide keeps a typed side between 4 and 64 and rounds it down to a multiple of four: 3 gives
// 4, 33 gives 32, 99 gives 64. Code 0xF0 reads as width 64 and height 4, so the high nibble holds
// the width and the low nibble the height, each as (nibble + 1) × 4.
TEST(PartRules, ATypedSteelSideIsAMultipleOfFourFrom4To64) {
    const int cases[][2] = {{0, 4}, {3, 4}, {4, 4}, {7, 4}, {33, 32}, {64, 64}, {65, 64}, {99, 64}};
    for (const auto &c : cases)
        EXPECT_EQ(SteelSide(c[0]), c[1]) << c[0];
    EXPECT_EQ(SteelSizeCode(32, 32), NewSteelAreaCode);
    EXPECT_EQ(SteelWidthOf(0xF0), 64);
    EXPECT_EQ(SteelHeightOf(0xF0), 4);
}

// The last two arguments choose which nibble moves; a nibble already at 0 or F stays there while
// the other one still steps.
TEST(PartRules, SteelStepsStopAtTheSmallestAndLargestSideOfEachSwitchedSide) {
    EXPECT_EQ(SteelCodeStepped(0x00, -1, true, true), 0x00);
    EXPECT_EQ(SteelCodeStepped(0xFF, 1, true, true), 0xFF);
    // The width nibble is at its largest, so only the height nibble moves, from 3 to 4.
    EXPECT_EQ(SteelCodeStepped(0xF3, 1, true, true), 0xF4);
    EXPECT_EQ(SteelCodeStepped(0x30, -1, true, true), 0x20);
    // Only the height is switched, so 0x33 becomes 0x34 and the width nibble is left alone.
    EXPECT_EQ(SteelCodeStepped(0x33, 1, false, true), 0x34);
    EXPECT_EQ(SteelCodeStepped(0x33, -1, true, false), 0x23);
}

// Objects move 8 across because their X is kept on columns of 8 (see the picking tests); steel
// moves 4 both ways to stay on its 4-pixel size grid.
TEST(PartRules, MoveStepsKeepObjectsOnColumnsAndSteelOnItsGrid) {
    EXPECT_EQ(MoveStepX(PartObject), 8);
    EXPECT_EQ(MoveStepY(PartObject), 1);
    EXPECT_EQ(MoveStepX(PartSteel), 4);
    EXPECT_EQ(MoveStepY(PartSteel), 4);
    EXPECT_EQ(MoveStepX(PartTerrain), 1);
    EXPECT_EQ(MoveStepY(PartTerrain), 1);
}

// Setting one of NoOverwrite and ThirdFlag clears the other, UpsideDown is never touched, and
// clearing a flag removes only that flag.
TEST(PartRules, NoOverwriteAndTheThirdFlagExcludeEachOther) {
    EXPECT_EQ(SwitchFlag(ThirdFlag | UpsideDown, NoOverwrite, true), NoOverwrite | UpsideDown);
    EXPECT_EQ(SwitchFlag(NoOverwrite, ThirdFlag, true), ThirdFlag);
    EXPECT_EQ(SwitchFlag(NoOverwrite | ThirdFlag, UpsideDown, true),
              NoOverwrite | ThirdFlag | UpsideDown);
    EXPECT_EQ(SwitchFlag(NoOverwrite | UpsideDown, NoOverwrite, false), UpsideDown);
}

// The object, terrain and steel tables (32, 400 and 32 slots) lie back to back, and the last steel
// entry ends where the title starts.
TEST(PartRules, EntriesLieWhereTheTablesStart) {
    EXPECT_EQ(EntryOffsetOf(PartObject, 31) + ObjectEntryBytes, OffsetTerrainPieces);
    EXPECT_EQ(EntryOffsetOf(PartTerrain, 399) + TerrainEntryBytes, OffsetSteelAreas);
    EXPECT_EQ(EntryOffsetOf(PartSteel, 31) + SteelEntryBytes, OffsetTitle);
    EXPECT_EQ(SlotCountOf(PartNone), 0);
}
