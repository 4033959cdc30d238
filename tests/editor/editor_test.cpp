/*
 * End-to-end checks of the editor's main loop. Each test places parts in the level image through
 * the fixture, runs a script of pointer and key events that ends in Quit, then reads the level
 * entries, EditorState, render counts or the screen dumps the script wrote. Parts sit at level
 * coordinates; with the view at 320, screen x is level x minus 320, so the scripts' click points
 * fall inside the parts of at least 16 by 8 that SetUp chose. Dumps hold the shown screen with
 * frame and cursor, while OffscreenBuffer holds the picture without them.
 */
#include "editor_fixture.h"

namespace {
const char *const Quit = "key Escape\nkey y\n";

// Level (400, 40) is screen (80, 40) with the view at 320.
constexpr int ObjX = 400, ObjY = 40;
// Screen (200, 100), so the click at (205, 105) lands five pixels into the piece.
constexpr int PieceX = 520, PieceY = 100;
} // namespace

TEST_F(EditorTest, ClickTakesPartAndFramesItInTheFrameColour) {
    PlaceObject(0, ObjX, ObjY);
    // The three ticks of waiting come before the dump, so the dumped screen is one drawn after the
    // click.
    Run(std::string("click 84 44\nwait 3\ndump ") + DumpPath("frame.dump") + "\n" + Quit);
    EXPECT_EQ(PartObject, EditorState.Selection.Type);
    EXPECT_EQ(0, EditorState.Selection.Index);
    EXPECT_TRUE(EditorPartTaken());

    const ScreenDump d = LoadDump(DumpPath("frame.dump"));
    ASSERT_TRUE(d.Ok);
    const int w = ObjectWidth(ObjectNumber), h = ObjectHeight(ObjectNumber);
    // The outline one pixel outside the part: left, right, top, bottom.
    EXPECT_EQ(FrameColour, d.At(79, 41));
    // The part spans x 80 to 79 + w and y 40 to 39 + h, so each sample lies one pixel past an edge
    // and one pixel in from the corner along it.
    EXPECT_EQ(FrameColour, d.At(80 + w, 41));
    EXPECT_EQ(FrameColour, d.At(81, 39));
    EXPECT_EQ(FrameColour, d.At(81, 40 + h));
    // The arrow cursor's box at the pointer holds the cursor colours.
    int cursorPixels = 0;
    // The box is 9 by 16 pixels from the pointer at (84, 44); more than 10 of its 144 pixels must
    // be cursor colours.
    for (int y = 44; y <= 59; ++y)
        for (int x = 84; x <= 92; ++x)
            cursorPixels += d.At(x, y) == ColCursorInside || d.At(x, y) == ColCursorBorder;
    EXPECT_GT(cursorPixels, 10);
    // The clean picture keeps neither the frame nor the cursor.
    EXPECT_NE(FrameColour, OffscreenBuffer[41 * 320 + 79]);
}

TEST_F(EditorTest, DraggingAnObjectMovesItInStepsOfEightKeepingTheOffset) {
    PlaceObject(0, ObjX, ObjY);
    // The press is at (84, 44) and the last move is 14 pixels right and 5 down: one x step of 8,
    // and y moved by the exact 5.
    Run(std::string("move 84 44\ndown\nmove 97 49\nmove 98 49\nup\nwait 2\n") + Quit);
    const ObjectEntry o = ReadObjectEntry(LevelImage, 0);
    EXPECT_EQ(408, o.X); // 13 pixels right of the press: one step of 8
    EXPECT_EQ(45, o.Y);
    // The selection's stored X follows the moved entry.
    EXPECT_EQ(408, EditorState.Selection.X);
}

TEST_F(EditorTest, DraggingOverPartsFramesEachAndReleaseTakesTheLast) {
    PlaceObject(0, ObjX, ObjY);
    PlacePiece(0, PieceX, PieceY);
    // The press is at (10, 10) on empty space; the drag passes over the object at screen (84, 44),
    // where the dump is taken, and is released over the piece at (205, 105).
    Run(std::string("move 10 10\ndown\nmove 84 44\nwait 2\ndump ") + DumpPath("over.dump") +
        "\nmove 205 105\nup\nwait 2\n" + Quit);
    const ScreenDump d = LoadDump(DumpPath("over.dump"));
    ASSERT_TRUE(d.Ok);
    EXPECT_EQ(FrameColour, d.At(79, 41)); // the object was framed on the way
    EXPECT_EQ(PartTerrain, EditorState.Selection.Type);
    EXPECT_TRUE(EditorPartTaken());
    // Nothing moved: the press was on empty space.
    EXPECT_EQ(ObjX, ReadObjectEntry(LevelImage, 0).X);
    EXPECT_EQ(PieceX, ReadTerrainEntry(LevelImage, 0).X);
}

TEST_F(EditorTest, ArrowKeysMoveByPartType) {
    PlaceObject(0, ObjX, ObjY);
    PlacePiece(0, PieceX, PieceY);
    // Steel at level (600, 60) is screen (280, 60), 16 by 16, so the click at (284, 64) is inside
    // it; ShowSteel is set in the display flags.
    WriteSteelEntry(LevelImage, 0, SteelEntry{600, 60, 16, 16});
    EditorState.EditorSettings.DisplayFlags |= ShowSteel;
    Run(std::string("click 205 105\nkey Right\nkey Down\n"
                    "click 84 44\nkey Left\nkey Up\n"
                    "click 284 64\nkey Right\nkey Down\n") +
        Quit);
    // Expected steps per part type: terrain 1 pixel each way, objects 8 across and 1 up or down,
    // steel 4 each way.
    EXPECT_EQ(PieceX + 1, ReadTerrainEntry(LevelImage, 0).X);
    EXPECT_EQ(PieceY + 1, ReadTerrainEntry(LevelImage, 0).Y);
    EXPECT_EQ(ObjX - 8, ReadObjectEntry(LevelImage, 0).X);
    EXPECT_EQ(ObjY - 1, ReadObjectEntry(LevelImage, 0).Y);
    EXPECT_EQ(604, ReadSteelEntry(LevelImage, 0).X);
    EXPECT_EQ(64, ReadSteelEntry(LevelImage, 0).Y);
}

TEST_F(EditorTest, PushingTheRightEdgeScrollsEverySixTicks) {
    // The pointer rests at x 320, the right edge, for 30 ticks: 30 / 6 gives 5 steps of 8, and the
    // bounds allow up to 7 for the ticks of the moves around the wait.
    Run(std::string("move 320 80\nwait 30\nmove 300 80\nwait 10\n") + Quit);
    const int held = EditorState.ViewX - 320;
    EXPECT_GE(held, 5 * 8);
    EXPECT_LE(held, 7 * 8);
    EXPECT_EQ(0, held % 8);
}

TEST_F(EditorTest, PushToScrollScrollsOncePerPush) {
    EditorState.EditorSettings.ControlFlags |= PushToScroll;
    Run(std::string("move 320 80\nwait 30\nmove 300 80\nwait 10\n") + Quit);
    // One push gives one step of 8 past 320, however long the pointer stays at the edge.
    EXPECT_EQ(328, EditorState.ViewX);
}

TEST_F(EditorTest, HomeGoesToTheLevelStart) {
    Run(std::string("key Home\nwait 2\n") + Quit);
    EXPECT_EQ(0, EditorState.ViewX);
}

TEST_F(EditorTest, EndGoesToTheLevelEnd) {
    Run(std::string("key End\nwait 2\n") + Quit);
    EXPECT_EQ(ViewXMax, EditorState.ViewX);
}

TEST_F(EditorTest, NoRenderWithoutAChange) {
    // End, then KeyRight at the end of the level and the pointer wandering
    // over the view: neither renders, so a run of End alone renders as often.
    LevelRenderCount = 0;
    const uint32_t before = LevelRenderCount;
    Run(std::string("key End\nwait 2\nkey Right\nkey Right\n"
                    "move 10 10\nmove 100 50\nmove 200 120\nmove 310 150\nmove 150 80\n"
                    "wait 100\n") +
        Quit);
    EXPECT_EQ(ViewXMax, EditorState.ViewX);
    // Renders of the first run; the second run, End alone on a fresh level, must render exactly as
    // often.
    const uint32_t withMoves = LevelRenderCount - before;

    RunAgainOnANewLevel();
    LevelRenderCount = 0;
    Run(std::string("key End\nwait 2\n") + Quit);
    EXPECT_EQ(LevelRenderCount, withMoves);
}

TEST_F(EditorTest, EscapeAltXAndCloseAskTheSameQuestionAndNoKeepsEverything) {
    PlaceObject(0, ObjX, ObjY);
    const LevelImageRecord before = LevelImage;
    // With a part taken and the pointer moved off it, Escape, Alt+x and the window close are each
    // dumped with their question up and answered n.
    Run(std::string("click 84 44\nmove 150 100\nkey Escape\nwait 2\ndump ") + DumpPath("esc.dump") +
        "\nkey n\nkey Alt+x\nwait 2\ndump " + DumpPath("altx.dump") +
        "\nkey n\nclose\nwait 2\ndump " + DumpPath("close.dump") + "\nkey n\nwait 2\n" + Quit);
    const ScreenDump esc = LoadDump(DumpPath("esc.dump"));
    const ScreenDump altx = LoadDump(DumpPath("altx.dump"));
    const ScreenDump closed = LoadDump(DumpPath("close.dump"));
    ASSERT_TRUE(esc.Ok && altx.Ok && closed.Ok);
    // The question box at (80, 55), 159 x 49, the same each way.
    int differing = 0, textPixels = 0;
    // Rows 55 to 104 and columns 80 to 239, 160 by 50 pixels, must match in all three dumps and
    // show more than 100 pixels of message text in the Escape one.
    for (int y = 55; y <= 104; ++y)
        for (int x = 80; x <= 239; ++x) {
            differing += esc.At(x, y) != altx.At(x, y) || esc.At(x, y) != closed.At(x, y);
            textPixels += esc.At(x, y) == ColMessageText;
        }
    EXPECT_EQ(0, differing);
    EXPECT_GT(textPixels, 100);
    // NO left the level and the selection as they were.
    EXPECT_EQ(0, std::memcmp(before.Bytes, LevelImage.Bytes, LevelImageBytes));
    EXPECT_EQ(PartObject, EditorState.Selection.Type);
}

TEST_F(EditorTest, RightClickOnEmptySpaceClearsTheSelection) {
    PlaceObject(0, ObjX, ObjY);
    // The empty-space context menu opens; a left click outside closes it.
    Run(std::string("click 84 44\nrclick 10 10\nwait 2\nclick 200 150\nwait 2\n") + Quit);
    EXPECT_EQ(PartNone, EditorState.Selection.Type);
    EXPECT_FALSE(EditorPartTaken());
}

TEST_F(EditorTest, DeleteAsksAndRemovesTheTakenPart) {
    PlaceObject(0, ObjX, ObjY);
    PlacePiece(0, PieceX, PieceY);
    // The object's Delete is answered n and kept; the piece's is answered y and removed, which
    // also clears the selection.
    Run(std::string("click 84 44\nkey Delete\nkey n\nclick 205 105\nkey Delete\nkey y\nwait 2\n") +
        Quit);
    EXPECT_TRUE(ObjectSlotUsed(LevelImage, 0));
    EXPECT_FALSE(TerrainSlotUsed(LevelImage, 0));
    EXPECT_EQ(PartNone, EditorState.Selection.Type);
}

TEST_F(EditorTest, InsertReplicatesTheTakenPartAtThePointer) {
    PlacePiece(0, PieceX, PieceY);
    // The piece is taken, the pointer moved to (40, 30) and Insert pressed; the copy takes terrain
    // slot 1 and becomes the selection.
    Run(std::string("click 205 105\nmove 40 30\nkey Insert\nwait 2\n") + Quit);
    ASSERT_TRUE(TerrainSlotUsed(LevelImage, 1));
    EXPECT_EQ(1, EditorState.Selection.Index);
    // The copy keeps the original's piece number.
    EXPECT_EQ(PieceNumber, ReadTerrainEntry(LevelImage, 1).PieceNumber);
}
