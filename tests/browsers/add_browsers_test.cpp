// The piece and object browsers in-process: where they start, their layout
// and previews, the dead ends of the number range, the number box, object
// animation, adding, the full table and a change of graphic set.
#include <cstring>

#include "browsers_fixture.h"
#include "dialogs/part_browsers.h"
#include "dialogs/part_type_browser.h"
#include "level/edit_ops.h"

namespace {

// Piece 10 of sample set 0 is 16 x 16; piece 0 is 96 x 48; 24..63 and
// objects 10..15 are empty slots.
constexpr int SmallPiece = 10;

TEST_F(BrowserTest, BrowsersStartAtTheSelectedPartOfTheirKindElseAtZero) {
    struct Case {
        void (*Browser)();
        uint8_t Type;
        uint8_t Number;
        int TextX, TextY; // of the number box's digits
        const char *Shown;
    } cases[] = {
        {SelectPieceToAdd, PartNone, 255, 124, 118, "00"},
        {SelectPieceToAdd, PartObject, 5, 124, 118, "00"},
        {SelectPieceToAdd, PartSteel, 0x77, 124, 118, "00"},
        {SelectPieceToAdd, PartTerrain, SmallPiece, 129, 118, "10"},
        {SelectObjectToAdd, PartTerrain, SmallPiece, 135, 118, "00"},
        {SelectObjectToAdd, PartObject, 5, 135, 118, "05"},
        // An object number beyond the set (from a level file) is masked as
        // the editing operations store it.
        {SelectObjectToAdd, PartObject, 0x25, 135, 118, "05"},
        {ChoosePartType, PartObject, 0x25, 154, 119, "05"},
    };
    // Each case opens one browser over a chosen selection, dumps the first screen and leaves with
    // Escape. The box must show the expected digits, and the selection must come back byte for
    // byte.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + " " + std::to_string(c.Number));
        // Cleared first so that a case with PartNone does not inherit the selection of the case
        // before it.
        ClearSelection();
        if (c.Type != PartNone) Select(c.Type, c.Number, 0);
        // The copy lets the memcmp below show that browsing and Escape leave the selection
        // untouched.
        const SelectionRecord before = EditorState.Selection;
        Run(c.Browser, "dump start.dmp\n" + Step("key Escape"));
        EXPECT_TRUE(TextPixelsHave(Dump("start.dmp"), c.TextX, c.TextY, c.Shown, ColEditedText));
        // Escape both cancels the dialog and asks for the screen to be redrawn.
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
        EXPECT_EQ(0, std::memcmp(&before, &EditorState.Selection, sizeof before));
    }
}

TEST_F(BrowserTest, SmallPieceGetsTheMinimumPanelWithItsPreviewInTheMiddle) {
    Select(PartTerrain, SmallPiece, 0);
    Run(SelectPieceToAdd, "dump small.dmp\n" + Step("key Escape"));
    const ScreenDump d = Dump("small.dmp");
    // Checked first so that the pixel reads below do not run on a dump that failed to load.
    ASSERT_TRUE(d.Ok);
    // Panel 166 x 131 at (77, 15): its outer ring.
    EXPECT_EQ(d.At(77, 15), ColLight);
    EXPECT_EQ(d.At(243, 15), ColLight); // the later top row wins
    EXPECT_EQ(d.At(77, 146), ColLight);
    EXPECT_EQ(d.At(243, 146), ColShadow);
    // The pixel one column past the corner is not shadow, so the ring stops at x 243.
    EXPECT_NE(d.At(244, 146), ColShadow);
    // The picture at (119, 62), as the set gives it, in a sunken frame.
    EXPECT_TRUE(HasPicture(d, 119, 62, 16, 16, PiecePicture(SmallPiece)));
    // The sunken frame lies one pixel outside the 16 x 16 picture at (119, 62): its rows are 61
    // and 62 + 16 = 78, and its columns are 118 and 119 + 16 = 135.
    EXPECT_EQ(d.At(118, 61), ColShadow);
    EXPECT_EQ(d.At(118, 78), ColLight); // the later bottom row wins
    EXPECT_EQ(d.At(135, 78), ColLight);
    EXPECT_EQ(d.At(135, 61), ColLight);
    EXPECT_TRUE(TextPixelsHave(d, 83, 20, "SELECT THE PIECE TO ADD:", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(d, 83, 118, "PIECE #", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(d, 149, 118, "GRAPHIC SET #0", ColLabelText));
    // The size line pads width and height to three digits each.
    EXPECT_TRUE(TextPixelsHave(d, 83, 133, "016x016 PTS", ColLabelText));
    // The right column keeps its screen rows.
    EXPECT_TRUE(CaptionShows(d, 177, 32, 60, 11, "ADD THIS"));
    EXPECT_TRUE(CaptionShows(d, 177, 56, 60, 11, "PREVIOUS"));
    EXPECT_TRUE(CaptionShows(d, 177, 71, 60, 11, "NEXT"));
    EXPECT_TRUE(CaptionShows(d, 177, 96, 60, 11, "CANCEL"));
    EXPECT_TRUE(CaptionShows(d, 155, 130, 82, 11, "CHANGE SET"));
}

TEST_F(BrowserTest, EndsOfTheRangeShowDashesAndTheirKeysAreDead) {
    // At 0: PREVIOUS dashed; Left and Up change nothing.
    std::string script = "dump first.dmp\n" + Step("key Left") + Step("key Up") + Click(200, 61) +
                         "dump still.dmp\n";
    // 63 is an empty slot of the set: NEXT and ADD THIS dashed, their keys dead.
    script += TypeInto(124, 118, "63") + "dump last.dmp\n" + Step("key Right") + Step("key Down") +
              Step("key Enter") + Click(200, 36) + Click(200, 76) + "dump dead.dmp\n" +
              Step("key Escape");
    // A copy of the level, so the final memcmp can prove that none of the dead keys or clicks
    // added a piece.
    const LevelImageRecord before = LevelImage;
    // The clicks at (200, 61), (200, 36) and (200, 76) fall on PREVIOUS, ADD THIS and NEXT, which
    // the other tests caption at rows 56, 32 and 71.
    Run(SelectPieceToAdd, script);

    const ScreenDump first = Dump("first.dmp");
    EXPECT_TRUE(CaptionShows(first, 182, 56, 60, 11, "----"));
    EXPECT_TRUE(CaptionShows(first, 182, 71, 60, 11, "NEXT"));
    EXPECT_TRUE(SameScreen(first, Dump("still.dmp")));
    const ScreenDump last = Dump("last.dmp");
    EXPECT_TRUE(TextPixelsHave(last, 129, 118, "63", ColEditedText));
    EXPECT_TRUE(CaptionShows(last, 177, 71, 60, 11, "-------"));
    EXPECT_TRUE(CaptionShows(last, 177, 56, 60, 11, "PREVIOUS"));
    EXPECT_TRUE(CaptionShows(last, 177, 32, 60, 11, "----"));
    // The invalid box in place of a preview: 64 x 20 in the middle.
    EXPECT_TRUE(TextPixelsHave(last, 106, 63, "INVALID", ColMessageText));
    EXPECT_TRUE(TextPixelsHave(last, 109, 72, "PIECE#", ColMessageText));
    EXPECT_EQ(last.At(95, 59), ColShadow);
    EXPECT_EQ(last.At(159, 80), ColLight);
    EXPECT_TRUE(TextPixelsHave(last, 83, 133, "000x000 PTS", ColLabelText));
    // dead.dmp must equal last.dmp, so Right, Down, Enter and both clicks changed nothing on the
    // screen at 63.
    EXPECT_TRUE(SameScreen(last, Dump("dead.dmp")));
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(0, std::memcmp(before.Bytes, LevelImage.Bytes, LevelImageBytes));
}

TEST_F(BrowserTest, NumberAboveTheRangeIsRefusedWithTheRangeInTheMessage) {
    struct Case {
        void (*Browser)();
        int BoxX, BoxY; // a point inside the number box
        const char *Typed;
        const char *LastLine;
    } cases[] = {
        {SelectPieceToAdd, 124, 118, "64", "FROM 0 TO 63 ."},
        {SelectObjectToAdd, 135, 118, "16", "FROM 0 TO 15 ."},
    };
    // Each browser is given the first number past its range: 64 for pieces and 16 for objects. The
    // last line of the message names the range.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.LastLine);
        Run(c.Browser, TypeInto(c.BoxX, c.BoxY, c.Typed) + "dump refused.dmp\n" +
                           Step("key Enter") + "dump after.dmp\n" + Step("key Escape"));
        const ScreenDump refused = Dump("refused.dmp");
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 1, "INVALID NUMBER !"));
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 3, "PLEASE ENTER ONLY NUMBERS"));
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 5, c.LastLine));
        // The number stays: the box shows it again.
        EXPECT_TRUE(TextPixelsHave(Dump("after.dmp"), c.BoxX, 118, "00", ColEditedText));
    }
}

TEST_F(BrowserTest, TypedNumberInRangeShowsThatItem) {
    Run(SelectPieceToAdd, TypeInto(124, 118, "10") + "dump ten.dmp\n" + Step("key Escape"));
    const ScreenDump d = Dump("ten.dmp");
    EXPECT_TRUE(HasPicture(d, 119, 62, 16, 16, PiecePicture(SmallPiece)));
    // After a jump to 10 the PREVIOUS caption is no longer dashed, since 10 is above the start of
    // the range.
    EXPECT_TRUE(CaptionShows(d, 177, 56, 60, 11, "PREVIOUS"));
}

// Object 5 is 16 x 16 with 6 frames; its preview sits at (119, 62).
TEST_F(BrowserTest, ObjectAnimationStepsTenTimesASecondAndOneFrameStaysStill) {
    struct Case {
        int Frames;
        const char *Before, *AfterOne, *AfterTwo;
        int FrameOne, FrameTwo;
    } cases[] = {
        {6, "FRAME 00/06", "FRAME 02/06", "FRAME 03/06", 1, 2},
        {1, "FRAME 00/01", "FRAME 01/01", "FRAME 01/01", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Frames);
        // The set is reloaded for each case, so the frame count patched by the case before does
        // not carry over.
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        // Byte 3 of object 5's descriptor is set to the case's frame count after the load, so the
        // browser reads the patched value.
        GroundData[ObjectDescriptorOffset(5) + 3] = static_cast<uint8_t>(c.Frames);
        // The clock is reset so that the waits count from the moment the browser shows the object.
        ElapsedClock = ElapsedClockRecord{};
        Select(PartObject, 5, 0);
        // The clock starts with the item; steps come 10 ticks apart.
        Run(SelectObjectToAdd,
            "dump f0.dmp\nwait 13\ndump f1.dmp\nwait 10\ndump f2.dmp\n" + Step("key Escape"));
        const ScreenDump f0 = Dump("f0.dmp"), f1 = Dump("f1.dmp"), f2 = Dump("f2.dmp");
        EXPECT_TRUE(TextPixelsHave(f0, 83, 133, c.Before, ColLabelText));
        EXPECT_TRUE(HasPicture(f0, 119, 62, 16, 16, ObjectPicture(5, 0)));
        EXPECT_TRUE(TextPixelsHave(f1, 83, 133, c.AfterOne, ColLabelText));
        EXPECT_TRUE(HasPicture(f1, 119, 62, 16, 16, ObjectPicture(5, c.FrameOne)));
        EXPECT_TRUE(TextPixelsHave(f2, 83, 133, c.AfterTwo, ColLabelText));
        // With a single frame the picture stays on frame 0 while the label still changes, as the
        // second case records.
        EXPECT_TRUE(HasPicture(f2, 119, 62, 16, 16, ObjectPicture(5, c.FrameTwo)));
    }
}

TEST_F(BrowserTest, AddThisPutsTheItemInTheMiddleOfTheViewAndShowsItsKind) {
    struct Case {
        void (*Browser)();
        uint8_t Type;
        const char *Typed;
        int BoxX;
        uint8_t Flag;
    } cases[] = {
        {SelectPieceToAdd, PartTerrain, "10", 124, ShowTerrain},
        {SelectObjectToAdd, PartObject, "05", 135, ShowObjects},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Type));
        NewLevel();
        ClearSelection();
        // 333 is not a multiple of 8, so placement shows the rounding: the centre is 333 + 160 - 8
        // = 485, the terrain piece keeps 485, and the object drops to 480.
        EditorState.ViewX = 333;
        EditorState.EditorSettings.DisplayFlags = 0;
        // Set beforehand so the test can see that adding clears it.
        EditorState.DropSelectionRequest = 1;
        Run(c.Browser, TypeInto(c.BoxX, 118, c.Typed) + Step("key Enter"));
        const SelectionRecord &s = EditorState.Selection;
        EXPECT_EQ(s.Type, c.Type);
        EXPECT_EQ(s.Index, 0);
        EXPECT_EQ(s.Width, 16);
        EXPECT_EQ(s.Height, 16);
        EXPECT_EQ(s.Flags, 0);
        EXPECT_EQ(s.Y, 72); // 80 - 16 / 2
        EXPECT_EQ(EditorState.EditorSettings.DisplayFlags, c.Flag);
        EXPECT_EQ(EditorState.LevelRenderRequest, 1);
        EXPECT_EQ(EditorState.DropSelectionRequest, 0);
        EXPECT_EQ(DialogState.DialogCancelled, 0);
        if (c.Type == PartTerrain) {
            EXPECT_EQ(s.TypeNumber, 10);
            const TerrainEntry e = ReadTerrainEntry(LevelImage, 0);
            EXPECT_EQ(e.X, 333 + 160 - 8);
            EXPECT_EQ(e.Y, 72);
            EXPECT_EQ(e.PieceNumber, 10);
            EXPECT_EQ(e.Flags, 0);
            // The byte after the first 4-byte entry still holds the empty mark, so exactly one
            // terrain piece was written.
            EXPECT_EQ(LevelImage.Bytes[OffsetTerrainPieces + 4], EmptyTerrainMark);
        } else {
            EXPECT_EQ(s.TypeNumber, 5);
            ASSERT_TRUE(ObjectSlotUsed(LevelImage, 0));
            const ObjectEntry e = ReadObjectEntry(LevelImage, 0);
            EXPECT_EQ(e.X, 480); // 485 rounded down to a multiple of 8
            EXPECT_EQ(s.X, 480);
            EXPECT_EQ(e.Y, 72);
            EXPECT_EQ(e.ObjectNumber, 5);
            EXPECT_FALSE(ObjectSlotUsed(LevelImage, 1));
        }
    }
}

// A piece taller than the view is placed by its own height, not by the size
// of whatever was selected before.
TEST_F(BrowserTest, TallPieceIsPlacedByItsOwnHeight) {
    // Piece 0's descriptor is patched so that byte 1, the height, reads 180, which is taller than
    // the view. Enter then adds piece 0 at once, since the browser starts at 0.
    GroundData[TerrainDescriptorOffset(0)] = 16;
    GroundData[TerrainDescriptorOffset(0) + 1] = 180;
    // A previous selection height of 0 or 16 must not change the result: Y is always 80 - 180 / 2
    // = -10.
    for (const uint8_t height : {0, 16}) {
        SCOPED_TRACE(int(height));
        NewLevel();
        ClearSelection();
        EditorState.Selection.Height = height;
        Run(SelectPieceToAdd, Step("key Enter"));
        EXPECT_EQ(EditorState.Selection.Index, 0);
        EXPECT_EQ(EditorState.Selection.Y, -10); // 80 - 180 / 2
        EXPECT_EQ(EditorState.Selection.Height, 180);
        EXPECT_EQ(ReadTerrainEntry(LevelImage, 0).Y, -10);
    }
}

TEST_F(BrowserTest, FullTableShowsItsMessageAndLeavesLevelAndSelection) {
    struct Case {
        void (*Browser)();
        uint8_t Type;
        const char *Kind, *Maximum;
    } cases[] = {
        {SelectPieceToAdd, PartTerrain, "TERRAIN PIECE.", "THE MAXIMUM OF 400"},
        {SelectObjectToAdd, PartObject, "INTERACTIVE OBJECT.", "THE MAXIMUM OF 32"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Kind);
        NewLevel();
        // Both tables are filled to their maximum of 400 terrain pieces and 32 objects, so either
        // browser finds its own table full.
        for (int i = 0; i < 400; ++i)
            WriteTerrainEntry(LevelImage, i,
                              TerrainEntry{static_cast<int16_t>(i), 50, SmallPiece, 0});
        for (int i = 0; i < 32; ++i)
            WriteObjectEntry(LevelImage, i, ObjectEntry{static_cast<int16_t>(8 * i), 20, 5, 0});
        Select(c.Type, 5, 7);
        // A flag value that adding would reset to 0, so the memcmp shows that the refused add left
        // the selection alone.
        EditorState.Selection.Flags = 2;
        const SelectionRecord before = EditorState.Selection;
        const LevelImageRecord level = LevelImage;
        Run(c.Browser,
            Step("key Right") + Step("key Enter") + "dump full.dmp\n" + Step("key Enter"));
        const ScreenDump d = Dump("full.dmp");
        EXPECT_TRUE(ShowsLine(d, 70, 39, 179, 1, "UNABLE TO ADD A NEW"));
        EXPECT_TRUE(ShowsLine(d, 70, 39, 179, 3, c.Kind));
        EXPECT_TRUE(ShowsLine(d, 70, 39, 179, 7, c.Maximum));
        EXPECT_EQ(0, std::memcmp(&before, &EditorState.Selection, sizeof before));
        EXPECT_EQ(0, std::memcmp(level.Bytes, LevelImage.Bytes, LevelImageBytes));
        EXPECT_EQ(DialogState.DialogCancelled, 1);
    }
}

// Set 2 is set 0 with piece 5 taken out.
TEST_F(BrowserTest, ChangeSetShowsTheSameNumberOfTheNewSet) {
    // Set 2 is built from set 0's files with piece 5's descriptor zeroed, so the same number
    // becomes an empty slot in the new set.
    std::vector<uint8_t> ground = ReadFileBytes(Dir + "/ground0o.dat");
    ASSERT_EQ(ground.size(), static_cast<size_t>(GroundFileBytesVga));
    std::memset(ground.data() + TerrainDescriptorOffset(5), 0, TerrainDescriptorBytes);
    WriteFileBytes(Dir + "/ground2o.dat", ground);
    WriteFileBytes(Dir + "/vgagr2.dat", ReadFileBytes(Dir + "/vgagr0.dat"));

    Select(PartTerrain, 5, 0);
    // The s key starts the set change and typing 2 picks the set. The next Enter confirms it, the
    // later Enter attempts an add that is refused, and Escape closes the browser.
    Run(SelectPieceToAdd, "dump before.dmp\n" + Step("key s") + "type 2\n" + Step("key Enter") +
                              "dump after.dmp\n" + Step("key Enter") + Step("key Escape"));
    const ScreenDump before = Dump("before.dmp"), after = Dump("after.dmp");
    EXPECT_TRUE(TextPixelsHave(before, 149, 118, "GRAPHIC SET #0", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(after, 149, 118, "GRAPHIC SET #2", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(after, 129, 118, "05", ColEditedText));
    EXPECT_TRUE(TextPixelsHave(after, 106, 63, "INVALID", ColMessageText));
    EXPECT_TRUE(CaptionShows(after, 177, 32, 60, 11, "----"));
    // The panel is where it was.
    EXPECT_EQ(after.At(77, 15), ColLight);
    EXPECT_EQ(after.At(243, 146), ColShadow);
    // The browser leaves set 2 as the current graphic set after it closes.
    EXPECT_EQ(GraphicSetState.CurrentGraphicSet, 2);
    // Enter could not add the invalid piece.
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(LevelImage.Bytes[OffsetTerrainPieces], EmptyTerrainMark);
}

} // namespace
