// The part type browser in-process: the minimum panel, the dead arrows, the
// number box, CHANGE and CANCEL.
#include <cstring>

#include "browsers_fixture.h"
#include "dialogs/part_type_browser.h"

namespace {

// Piece 10 and object 5 of sample set 0 are 16 x 16; pieces 24..63 and
// objects 10..15 are empty slots. The minimum panel puts the buttons on row
// 116 and 130 and the number box's digits at (154, 119).
constexpr int Row = 116;

TEST_F(BrowserTest, TypeBrowserSmallItemGetsTheMinimumPanel) {
    // Piece 10 is 16 x 16, so the panel takes its minimum size and the picture is centred at x
    // 160: 152 + 16 / 2 = 160, halfway between the panel's 90 and 230.
    Select(PartTerrain, 10, 0);
    Run(ChoosePartType, "dump small.dmp\n" + Step("key Escape"));
    const ScreenDump d = Dump("small.dmp");
    ASSERT_TRUE(d.Ok);
    // 140 x 101 at (90, 44).
    EXPECT_EQ(d.At(90, 44), ColLight);
    // The shadow ends at (230, 145), and neither the next column nor the next row has it, which
    // pins the panel's right and bottom edges.
    EXPECT_EQ(d.At(230, 145), ColShadow);
    EXPECT_NE(d.At(231, 145), ColShadow);
    EXPECT_NE(d.At(230, 146), ColShadow);
    EXPECT_TRUE(HasPicture(d, 152, 72, 16, 16, PiecePicture(10)));
    // The picture lies in a sunken frame one pixel outside it: shadow at (151, 71) above and left,
    // light at (168, 88) below and right.
    EXPECT_EQ(d.At(151, 71), ColShadow);
    EXPECT_EQ(d.At(168, 88), ColLight);
    EXPECT_TRUE(TextPixelsHave(d, 154, 119, "10", ColEditedText));
    // At number 10 both neighbours exist, so both arrows show their live captions.
    EXPECT_TRUE(CaptionShows(d, 100, Row, 46, 10, "<----"));
    EXPECT_TRUE(CaptionShows(d, 173, Row, 46, 10, "---->"));
    EXPECT_TRUE(CaptionShows(d, 117, Row + 14, 40, 10, "CHANGE"));
    EXPECT_TRUE(CaptionShows(d, 161, Row + 14, 40, 10, "CANCEL"));
}

TEST_F(BrowserTest, TypeBrowserArrowsAreDeadAtTheEndsAndInvalidItemsCannotBeTaken) {
    struct Case {
        uint8_t Type;
        const char *Highest;
        const char *Name;
        int NameX;
    } cases[] = {
        {PartTerrain, "63", "PIECE#", 142},
        {PartObject, "15", "OBJECT#", 139},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Number 0 is the lowest, so Left and a click on the left arrow must change nothing;
        // still.dmp is compared only below y 100 because the preview of object 0 animates between
        // the dumps.
        Select(c.Type, 0, 3);
        std::string script =
            "dump first.dmp\n" + Step("key Left") + Click(120, Row + 5) + "dump still.dmp\n";
        // The highest number is an empty slot in sample set 0, so CHANGE is blanked and the
        // preview says INVALID; Right, a click on the right arrow, Enter and a click on CHANGE
        // must all leave the screen as last.dmp.
        script += TypeInto(155, Row + 5, c.Highest) + "dump last.dmp\n" + Step("key Right") +
                  Click(195, Row + 5) + Step("key Enter") + Click(135, Row + 19) +
                  "dump dead.dmp\n" + Step("key Escape");
        Run(ChoosePartType, script);
        const ScreenDump first = Dump("first.dmp");
        // At the lower end the left arrow's caption is reversed to mark it dead.
        EXPECT_TRUE(CaptionShows(first, 100, Row, 46, 10, ">----"));
        // Below the preview (object 0 is animated).
        EXPECT_TRUE(SameArea(first, Dump("still.dmp"), 0, 100, 319, 199));
        const ScreenDump last = Dump("last.dmp");
        EXPECT_TRUE(TextPixelsHave(last, 154, 119, c.Highest, ColEditedText));
        EXPECT_TRUE(CaptionShows(last, 173, Row, 46, 10, "----<"));
        EXPECT_TRUE(CaptionShows(last, 100, Row, 46, 10, "<----"));
        EXPECT_TRUE(CaptionShows(last, 117, Row + 14, 40, 10, "------"));
        EXPECT_TRUE(TextPixelsHave(last, 139, 73, "INVALID", ColMessageText));
        // OBJECT# is one letter longer than PIECE#, so its text starts 3 pixels further left.
        EXPECT_TRUE(TextPixelsHave(last, c.NameX, 82, c.Name, ColMessageText));
        EXPECT_EQ(last.At(127, 69), ColShadow);
        EXPECT_EQ(last.At(192, 90), ColLight);
        EXPECT_TRUE(SameScreen(last, Dump("dead.dmp")));
        // Only Escape ended the dialog, so the typed number is not kept and the selection stays at
        // 0.
        EXPECT_EQ(EditorState.Selection.TypeNumber, 0);
        EXPECT_EQ(DialogState.DialogCancelled, 1);
        EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    }
}

TEST_F(BrowserTest, TypeBrowserRefusesANumberAboveTheHighest) {
    struct Case {
        uint8_t Type;
        const char *Typed;
        const char *LastLine;
    } cases[] = {
        {PartTerrain, "64", "FROM 0 TO 63 ."},
        {PartObject, "16", "FROM 0 TO 15 ."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.LastLine);
        // One past the highest is refused with a three-line message; Enter dismisses it and the
        // box shows the previous number again, as the two digits 05.
        Select(c.Type, 5, 0);
        Run(ChoosePartType, TypeInto(155, Row + 5, c.Typed) + "dump refused.dmp\n" +
                                Step("key Enter") + "dump after.dmp\n" + Step("key Escape"));
        const ScreenDump refused = Dump("refused.dmp");
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 1, "INVALID NUMBER !"));
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 3, "PLEASE ENTER ONLY NUMBERS"));
        EXPECT_TRUE(ShowsLine(refused, 70, 65, 179, 5, c.LastLine));
        EXPECT_TRUE(TextPixelsHave(Dump("after.dmp"), 154, 119, "05", ColEditedText));
        EXPECT_EQ(EditorState.Selection.TypeNumber, 5);
    }
}

TEST_F(BrowserTest, TypeBrowserChangeTakesTheShownNumberAndCancelKeepsTheOld) {
    struct Case {
        const char *Name;
        std::string Script;
        uint8_t Number;
        uint8_t Cancelled;
    } cases[] = {
        {"keys, Escape",
         Step("key Right") + Step("key Right") + Step("key Left") + Step("key Right") +
             Step("key Escape"),
         10, 1},
        {"clicks, CANCEL", Click(195, Row + 5) + Click(195, Row + 5) + Click(180, Row + 19), 10, 1},
        {"keys, Enter", Step("key Right") + Step("key Right") + Step("key Enter"), 12, 0},
        {"typed, CHANGE", TypeInto(155, Row + 5, "03") + Click(135, Row + 19), 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Select(PartTerrain, 10, 0);
        Run(ChoosePartType, c.Script);
        EXPECT_EQ(EditorState.Selection.TypeNumber, c.Number);
        EXPECT_EQ(DialogState.DialogCancelled, c.Cancelled);
        // The browser only chooses: the level is the caller's business.
        EXPECT_EQ(LevelImage.Bytes[OffsetTerrainPieces], EmptyTerrainMark);
    }
}

TEST_F(BrowserTest, TypeBrowserAnimatesObjectsAndKeepsAFramelessOneStill) {
    struct Case {
        int Frames;
        bool Moves;
    } cases[] = {{6, true}, {0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Frames);
        // Reloading the set in each case undoes the previous case's edit of the descriptor.
        ASSERT_TRUE(LoadGraphicSet(0, TerrainImages, ObjectImages, DataFileBuffer));
        // Byte 3 of object 5's descriptor is set to the case's frame count before the browser
        // opens, and the clock is reset so the animation starts from frame 0.
        GroundData[ObjectDescriptorOffset(5) + 3] = static_cast<uint8_t>(c.Frames);
        ElapsedClock = ElapsedClockRecord{};
        Select(PartObject, 5, 0);
        Run(ChoosePartType,
            "dump f0.dmp\nwait 13\ndump f1.dmp\nwait 20\ndump f3.dmp\n" + Step("key Escape"));
        const ScreenDump f0 = Dump("f0.dmp"), f1 = Dump("f1.dmp"), f3 = Dump("f3.dmp");
        EXPECT_TRUE(HasPicture(f0, 152, 72, 16, 16, ObjectPicture(5, 0)));
        if (c.Moves) {
            EXPECT_TRUE(HasPicture(f1, 152, 72, 16, 16, ObjectPicture(5, 1)));
            EXPECT_TRUE(HasPicture(f3, 152, 72, 16, 16, ObjectPicture(5, 3)));
        } else {
            EXPECT_TRUE(SameScreen(f0, f1));
            EXPECT_TRUE(SameScreen(f0, f3));
        }
    }
}

} // namespace
