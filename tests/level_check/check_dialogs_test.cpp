// The level check with its questions, the dialog that starts it, and the
// usage statistics, run in-process with scripted input.
#include <cstring>
#include <vector>

#include "check_fixture.h"
#include "dialogs/level_check_dialog.h"
#include "dialogs/utilization_dialog.h"
#include "level/level_check.h"

namespace {

// Places the object at pixel X, Y with no flags; WriteObjectEntry applies its X + 16 encoding.
void PutObject(int slot, int x, int y, uint8_t number) {
    WriteObjectEntry(LevelImage, slot,
                     ObjectEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), number, 0});
}
void PutPiece(int entry, int x, int y, uint8_t piece) {
    WriteTerrainEntry(LevelImage, entry,
                      TerrainEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), piece, 0});
}
// Every steel area made here is 8 × 8, so one at Y 160 lies wholly below the last row, 159.
void PutSteel(int slot, int x, int y) {
    WriteSteelEntry(LevelImage, slot,
                    SteelEntry{static_cast<int16_t>(x), static_cast<int16_t>(y), 8, 8});
}

// The question box's lines 1 and 3 (lines 0 and 2 are empty).
struct Question {
    const char *Line1;
    const char *Line3;
    const char *Line5;
};

// The three lines are checked within the same box by their line numbers; a failed ASSERT on
// dump.Ok returns only from this helper, so the caller's loop still checks the remaining
// questions.
void ExpectQuestion(const ScreenDump &dump, const Question &q) {
    ASSERT_TRUE(dump.Ok);
    EXPECT_TRUE(ShowsLine(dump, 40, 50, 240, 1, q.Line1)) << q.Line1;
    EXPECT_TRUE(ShowsLine(dump, 40, 50, 240, 3, q.Line3)) << q.Line3;
    EXPECT_TRUE(ShowsLine(dump, 40, 50, 240, 5, q.Line5)) << q.Line5;
}

// There is one part of each kind, so every question uses the singular wording; answering n to all
// five leaves the bytes unchanged, yet the render, drop-selection and refresh requests are still
// set.
TEST_F(CheckDialogs, OneOfEachKindAnsweredNoChangesNothingButAsksForARender) {
    PutObject(0, 100, 10, 2);  // invalid (width 4)
    PutObject(1, 1584, 10, 1); // outside
    PutPiece(0, 100, 10, 7);   // invalid (height 0)
    PutPiece(1, 1584, 10, 1);  // outside
    PutSteel(0, 100, 160);     // outside
    const std::vector<uint8_t> before = LevelBytes();
    std::string script;
    for (int i = 0; i < 5; ++i)
        script += DumpCommand("q" + std::to_string(i)) + "key n\n";
    script += "key Enter\n"; // the box about play: the level has no exit
    Run([] { CheckLevel(CheckAllKinds); }, script);

    const Question questions[5] = {
        {"THERE IS ONE INVALID", "INTERACTIVE OBJECT IN THE LEVEL.", "DO YOU WANT TO REMOVE IT ?"},
        {"THERE IS ONE INVALID", "TERRAIN PIECE IN THE LEVEL.", "DO YOU WANT TO REMOVE IT ?"},
        {"THERE IS ONE INTERACTIVE OBJECT", "OUTSIDE BORDERS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE IT ?"},
        {"THERE IS ONE TERRRAIN PIECE", "OUTSIDE BORDERS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE IT ?"},
        {"THERE IS ONE STEEL AREA ", "OUTSIDE BORDERS IN THE LEVEL.", "DO YOU WANT TO REMOVE IT ?"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectQuestion(Dump("q" + std::to_string(i)), questions[i]);
    }
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(EditorState.DropSelectionRequest, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

TEST_F(CheckDialogs, SeveralOfEachKindAnsweredYesAreRemovedKindAfterKind) {
    // Two invalid objects that also lie outside: removed as invalid, they are
    // not counted again among the two valid objects outside.
    PutObject(0, 1584, 10, 2);
    // Objects 0 and 5 use the invalid number 2 at X 1584, the first column outside; 7 at 1600 and
    // 9 at -40 are valid but outside, so both the invalid question and the outside question count
    // 2.
    PutObject(5, 1584, 10, 2);
    PutObject(7, 1600, 10, 1);
    PutObject(9, -40, 10, 1);
    PutObject(12, 200, 10, 1); // stays
    // Entries 0–11 all use piece 7, whose height is 0, so twelve invalid pieces are asked about in
    // the plural.
    for (int i = 0; i < 12; ++i)
        PutPiece(i, 100 + i, 10, 7);
    // With its width of 10, piece 1 at X -20 ends left of column 0; entry 13 starts below row 159.
    PutPiece(12, -20, 10, 1);
    PutPiece(13, 300, 170, 1);
    PutPiece(14, 300, 10, 0); // stays
    PutSteel(3, 100, 160);
    PutSteel(4, 1584, 0);
    PutSteel(6, 100, 100); // stays
    std::string script;
    for (int i = 0; i < 5; ++i)
        script += DumpCommand("q" + std::to_string(i)) + "key y\n";
    script += "key Enter\n"; // the box about play: the level has no exit
    Run([] { CheckLevel(CheckAllKinds); }, script);

    const Question questions[5] = {
        {"THERE ARE 2 INVALID", "INTERACTIVE OBJECTS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE THEM ?"},
        {"THERE ARE 12 INVALID", "TERRAIN PIECES IN THE LEVEL.", "DO YOU WANT TO REMOVE THEM ?"},
        {"THERE ARE 2 INTERACTIVE OBJECTS", "OUTSIDE BORDERS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE THEM ?"},
        {"THERE ARE 2 TERRAIN PIECES", "OUTSIDE BORDERS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE THEM ?"},
        {"THERE ARE 2 STEEL AREAS", "OUTSIDE BORDERS IN THE LEVEL.",
         "DO YOU WANT TO REMOVE THEM ?"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectQuestion(Dump("q" + std::to_string(i)), questions[i]);
    }
    // Object and steel slots are cleared in place, so only object slot 12 and steel slot 6 stay
    // used; the terrain list closes up instead, leaving piece 14 alone at entry 0.
    for (int slot = 0; slot < ObjectSlots; ++slot)
        EXPECT_EQ(ObjectSlotUsed(LevelImage, slot), slot == 12) << slot;
    ASSERT_EQ(TerrainCount(LevelImage), 1);
    EXPECT_EQ(ReadTerrainEntry(LevelImage, 0).PieceNumber, 0);
    for (int slot = 0; slot < SteelSlots; ++slot)
        EXPECT_EQ(SteelSlotUsed(LevelImage, slot), slot == 6) << slot;
    EXPECT_EQ(EditorState.LevelRenderRequest, 1);
    EXPECT_EQ(EditorState.DropSelectionRequest, 1);
}

TEST_F(CheckDialogs, StartOnACleanLevelSaysNothingWasFound) {
    // A level that can be played: an entrance and an exit.
    GroundData[ObjectDescriptorOffset(0) + 20] = TriggerEffectExit;
    PutObject(0, 100, 10, 1);
    PutObject(1, 300, 10, 0);
    PutPiece(0, 100, 10, 0);
    PutSteel(0, 100, 100);
    const std::vector<uint8_t> before = LevelBytes();
    // The first Enter starts the check with the dialog's default boxes; the second Enter closes
    // the result message.
    Run(LevelCheckDialog, DumpCommand("d") + "key Enter\n" + DumpCommand("m") + "key Enter\n");

    const ScreenDump dialog = Dump("d");
    ASSERT_TRUE(dialog.Ok);
    EXPECT_TRUE(ShowsText(dialog, 56, 20, "WHEN CHECKING LEVEL LOOK FOR :", ColLabelText));
    EXPECT_TRUE(ShowsText(dialog, 62, 40, "  GRAPHIC SET #0 AMONG :", ColLabelText));
    EXPECT_TRUE(ShowsText(dialog, 62, 84, "  VISIBLE LEVEL AREA AMONG :", ColLabelText));
    EXPECT_TRUE(ShowsText(dialog, 81, 118, " STEEL AREAS", ColCheckCaption));
    const ScreenDump message = Dump("m");
    ASSERT_TRUE(message.Ok);
    EXPECT_TRUE(ShowsLine(message, 60, 50, 200, 1, "DRAVOLI DID NOT DETECT"));
    EXPECT_TRUE(ShowsLine(message, 60, 50, 200, 3, "NONE OF SELECTED PROBLEMS."));
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    // Nothing was removed, so no render is requested, unlike the tests that answered questions.
    EXPECT_EQ(EditorState.LevelRenderRequest, 0);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

TEST_F(CheckDialogs, UncheckedSteelAreasAreLeftOutOfTheCheck) {
    PutSteel(0, 100, 160);
    PutPiece(0, 1584, 10, 1);
    // Click the steel box's caption, then START; one question (the piece).
    Run(LevelCheckDialog, "click 120 120\nwait 2\nclick 128 135\nwait 2\nkey y\nkey Enter\n");
    // After y the piece at X 1584 is removed, while the steel area at Y 160 remains because it was
    // outside but not checked.
    EXPECT_EQ(TerrainCount(LevelImage), 0);
    EXPECT_TRUE(SteelSlotUsed(LevelImage, 0));
    EXPECT_EQ(DialogState.DialogCancelled, 0);
}

TEST_F(CheckDialogs, EscapeLeavesTheLevelAndTheScreen) {
    PutSteel(0, 100, 160);
    const std::vector<uint8_t> before = LevelBytes();
    std::vector<uint8_t> screen(ScreenBytes);
    // The screen gets a non-uniform pattern, so the memcmp below shows that Escape put back every
    // byte the dialog drew over.
    for (int i = 0; i < ScreenBytes; ++i)
        Screen[i] = static_cast<uint8_t>(i * 7);
    std::memcpy(screen.data(), Screen, ScreenBytes);
    Run(LevelCheckDialog, "key Escape\n");
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(std::memcmp(screen.data(), Screen, ScreenBytes), 0);
}

TEST_F(CheckDialogs, StatisticsOfAFullTerrainListAndObjectTable) {
    // 400 pieces fill the terrain list, 32 objects at X 8 × slot fill every object slot, and steel
    // slots 0, 3, 6, 9 and 12 use 5 of 32.
    for (int i = 0; i < TerrainSlots; ++i)
        PutPiece(i, i, 10, 1);
    for (int slot = 0; slot < ObjectSlots; ++slot)
        PutObject(slot, 8 * slot, 10, 1);
    for (int slot = 0; slot < 5; ++slot)
        PutSteel(slot * 3, 100, 100);
    Run(UtilizationDialog, DumpCommand("u") + "key Enter\n");

    const ScreenDump u = Dump("u");
    ASSERT_TRUE(u.Ok);
    EXPECT_TRUE(ShowsText(u, 68, 40, "LEVEL UTILIZATION STATISTICS :", ColLabelText));
    EXPECT_TRUE(ShowsText(u, 210, 61, "32 / 32", ColLabelText));
    EXPECT_TRUE(ShowsText(u, 204, 80, "400 /400", ColLabelText));
    EXPECT_TRUE(ShowsText(u, 210, 99, "05 / 32", ColLabelText));
    // Completed part of each bar: columns X + 1 .. X + Done, the rest groove.
    struct Bar {
        int X, Y, Width, Done;
    };
    // Done fits count × (Width − 1) / capacity: 32 of 32 gives 128, 400 of 400 gives 100, and 5 of
    // 32 gives 5 × 128 / 32 = 20.
    const Bar bars[] = {{74, 60, 129, 128}, {74, 79, 101, 100}, {74, 98, 129, 20}};
    for (const Bar &b : bars) {
        // One row per bar, three below its top, is enough to tell completed columns from groove
        // columns.
        const int row = b.Y + 3;
        for (int x = b.X + 1; x < b.X + b.Width; ++x)
            ASSERT_EQ(u.At(x, row), x <= b.X + b.Done ? ColCompletedBar : ColBarGroove)
                << "bar at y " << b.Y << ", x " << x;
    }
    EXPECT_EQ(DialogState.DialogCancelled, 0);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

} // namespace
