// Groups of parts in the real program: built with Shift+click, the rubber
// band and Ctrl+A, moved by drag and keys, removed, replicated, and carried
// through the clipboard between levels; checked in the saved level bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "group_e2e_fixture.h"
#include "support/screen_checks.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

// Shift+click adds pieces 0, 1 and 2, and a second Shift+click on piece 0 takes it out again, so
// the group is slots 1 and 2. Delete asks once for both and y confirms. A single Ctrl+z then
// brings back the whole base level.
TEST_F(GroupE2e, ShiftClickAddsAndTakesOutDeleteAsksOnceAndIsOneStep) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 100, 20);
    AddPiece(Base, 2, 200, 60);
    const RunResult r =
        Run("hold LShift\n" + ClickPiece(20, 20) + ClickPiece(100, 20) + ClickPiece(200, 60) +
            ClickPiece(20, 20) + "release LShift\nmove 160 150\nwait 5\ndump group.dump\n" +
            "key Delete\nwait 5\ndump question.dump\nkey y\nwait 5\n" + SaveDirectly("after.lvl") +
            "key Ctrl+z\nwait 5\n" + SaveDirectly("undone.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump group = LoadDump(Dir.File("group.dump"));
    ASSERT_TRUE(group.Ok);
    // Piece 0 was clicked twice, so it shows no frame, while the two members do.
    EXPECT_FALSE(Framed(group, 20, 20, Piece.Width, Piece.Height));
    EXPECT_TRUE(Framed(group, 100, 20, Piece.Width, Piece.Height));
    EXPECT_TRUE(Framed(group, 200, 60, Piece.Width, Piece.Height));
    // The panel: the group's edges and its parts by kind.
    EXPECT_TRUE(TextPixelsHave(group, 195, 188, "GROUP", ColLabelText));
    EXPECT_TRUE(TextPixelsHave(group, 250, 177, "T:", ColLabelText));

    const ScreenDump question = LoadDump(Dir.File("question.dump"));
    EXPECT_TRUE(MessageLineShows(question, 80, 55, 159, 1, "REMOVE 2 PARTS ?"));

    LevelImageRecord want = Base;
    // Terrain entries here are 4 bytes each, so the 8 bytes from offset 4 are slots 1 and 2. They
    // become 0xFF, the value the fixture's unused slots hold.
    std::memset(want.Bytes + OffsetTerrainPieces + 4, 0xFF, 8);
    EXPECT_TRUE(SameLevel(Saved("after.lvl"), want));
    EXPECT_TRUE(SameLevel(Saved("undone.lvl"), Base));
}

// The band runs from (10, 10) to (140, 140) with Shift held. It takes piece 0 and the object, but
// not piece 1, whose right edge passes 140, and not the hidden steel. With an object in the group,
// Right steps 8 and Down steps 1. The drag is one undo step, and each key is another.
TEST_F(GroupE2e, RubberBandKeysAndDragMoveOnTheGroupsGridOneStepEach) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 130, 20); // reaches past the band's right edge
    AddObject(Base, 0, 48, 90);
    WriteSteelEntry(Base, 0, {40, 120, 8, 8}); // inside, but steel is not shown
    const int ax = 28, ay = 21;                // A after Right (8: an object is in) and Down (1)
    const RunResult r = Run(
        "hold LShift\nmove 10 10\nwait 2\ndown\nmove 60 60\nmove 140 140\nwait 2\ndump band.dump\n"
        "up\nrelease LShift\nwait 5\nkey Right\nwait 5\nkey Down\nwait 5\n" +
        SaveDirectly("keys.lvl") + "move " + Mid(ax, ay, Piece) + "\nwait 2\ndown\nwait 2\n" +
        "move " + std::to_string(ax + Piece.Width / 2 + 15) + " " +
        std::to_string(ay + Piece.Height / 2 + 2) + "\nwait 2\nmove " +
        std::to_string(ax + Piece.Width / 2 + 30) + " " +
        std::to_string(ay + Piece.Height / 2 + 5) + "\nwait 2\nup\nwait 5\n" +
        SaveDirectly("drag.lvl") + "key Ctrl+z\nwait 5\n" + SaveDirectly("undo1.lvl") +
        "key Ctrl+z\nwait 5\n" + SaveDirectly("undo2.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump band = LoadDump(Dir.File("band.dump"));
    ASSERT_TRUE(band.Ok);
    // Three points on the band's top and left edges are in the frame colour while the button is
    // still down.
    EXPECT_EQ(band.At(10, 10), FrameColour);
    EXPECT_EQ(band.At(75, 10), FrameColour);
    EXPECT_EQ(band.At(10, 75), FrameColour);

    // Builds the expected level: piece 0 and object 0 shifted by the same (dx, dy), with piece 1
    // left where it was.
    auto moved = [&](int dx, int dy) {
        LevelImageRecord level = Base;
        AddPiece(level, 0, 20 + dx, 20 + dy);
        AddObject(level, 0, 48 + dx, 90 + dy);
        return level;
    };
    EXPECT_TRUE(SameLevel(Saved("keys.lvl"), moved(8, 1)));
    // 30 to the right is 24 on the object grid.
    EXPECT_TRUE(SameLevel(Saved("drag.lvl"), moved(32, 6)));
    // The first undo takes back the whole drag. The second takes back only Down and keeps Right's
    // 8.
    EXPECT_TRUE(SameLevel(Saved("undo1.lvl"), moved(8, 1)));
    EXPECT_TRUE(SameLevel(Saved("undo2.lvl"), moved(8, 0)));
}

// With only terrain in the group each key moves 1 pixel. The whole group stops when one member
// meets a limit. Piece 1 at (1550, 120) reaches 1583 after 33 steps and 159 after 39, so piece 0
// moves the same (33, 39).
TEST_F(GroupE2e, CtrlAGroupIsClampedAsAWholeAtEachEdge) {
    AddPiece(Base, 0, 10, 10);
    AddPiece(Base, 1, 1550, 120);
    const RunResult r =
        Run("key Ctrl+a\nwait 5\n" + Repeat("key Right\n", 60) + Repeat("key Down\n", 60) +
            "wait 5\n" + SaveDirectly("rd.lvl") + Repeat("key Left\n", 120) +
            Repeat("key Up\n", 120) + "wait 5\n" + SaveDirectly("lu.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Right and down: the second piece stops at column 1583 and row 159.
    LevelImageRecord want = Base;
    AddPiece(want, 0, 10 + 33, 10 + 39);
    AddPiece(want, 1, 1583, 159);
    EXPECT_TRUE(SameLevel(Saved("rd.lvl"), want));
    // Left and up: the first piece stops at -16 (or one column in) and with one row in.
    const int left = std::max(-16, 1 - Piece.Width), top = 1 - Piece.Height;
    AddPiece(want, 0, left, top);
    AddPiece(want, 1, 1583 - (43 - left), 159 - (49 - top));
    EXPECT_TRUE(SameLevel(Saved("lu.lvl"), want));
}

// Ctrl+a and Ctrl+c copy the three parts, the File menu opens level000.dat, and Ctrl+v pastes at
// the pointer. One Ctrl+z removes every pasted part.
TEST_F(GroupE2e, CopyInOneLevelPasteInALevelOfAPackAtThePointer) {
    AddPiece(Base, 0, 21, 30, UpsideDown);
    AddPiece(Base, 1, 60, 50, BlackArea);
    AddObject(Base, 3, 40, 70);
    const RunResult r =
        Run("key Ctrl+a\nwait 5\nkey Ctrl+c\nwait 5\nclipsave clip.txt\n"
            "key Alt+f\nwait 5\nkey l\nwait 5\ntype level000.dat\nkey Enter\nwait 5\n"
            "key Enter\nwait 5\nkey Home\nwait 5\n" +
            SaveDirectly("before.lvl") + "move 200 40\nwait 5\nkey Ctrl+v\nwait 5\n" +
            SaveDirectly("pasted.lvl") + "key Ctrl+z\nwait 5\n" + SaveDirectly("unpasted.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The clipboard text lists the object first, then the pieces in slot order, each relative to
    // (16, 30). That gives 21 - 16 = 5 and 60 - 16 = 44 for the pieces and 40 - 16 = 24 for the
    // object, with the flags written as 2 and 4.
    const std::string o = std::to_string(Object.Number), p = std::to_string(Piece.Number);
    // The top-left (16, 30) on the object grid: (16, 30).
    EXPECT_EQ(ReadFileText(Dir.File("clip.txt")),
              "DRAVOLI PARTS 1\nO 24 40 " + o + " 0\nT 5 0 " + p + " 2\nT 44 20 " + p + " 4\n");

    const LevelImageRecord before = Saved("before.lvl");
    const LevelImageRecord pasted = Saved("pasted.lvl");
    // The pasted pieces are appended after the loaded level's own pieces.
    const int n = TerrainCount(before);
    ASSERT_EQ(TerrainCount(pasted), n + 2);
    // The pointer at (200, 40) is on the object grid: the top-left goes there.
    const TerrainEntry a = ReadTerrainEntry(pasted, n), b = ReadTerrainEntry(pasted, n + 1);
    // Clipboard offset plus pointer: 5 + 200 = 205 and 0 + 40 = 40. The second piece gets 44 + 200
    // and 20 + 40.
    EXPECT_EQ(a.X, 205);
    EXPECT_EQ(a.Y, 40);
    EXPECT_EQ(a.PieceNumber, Piece.Number);
    EXPECT_EQ(a.Flags, UpsideDown);
    EXPECT_EQ(b.X, 244);
    EXPECT_EQ(b.Y, 60);
    EXPECT_EQ(b.Flags, BlackArea);
    // The pasted object takes the first object slot the loaded level leaves unused.
    int slot = 0;
    while (ObjectSlotUsed(before, slot))
        ++slot;
    const ObjectEntry obj = ReadObjectEntry(pasted, slot);
    // 24 + 200 and 40 + 40.
    EXPECT_EQ(obj.X, 224);
    EXPECT_EQ(obj.Y, 80);
    EXPECT_EQ(obj.ObjectNumber, Object.Number);
    EXPECT_TRUE(SameLevel(Saved("unpasted.lvl"), before));
}

// A plain click selects piece 0 alone, so Ctrl+x cuts only it. Then Ctrl+a and Insert copy both
// pieces with their top-left at the pointer (200, 100). One undo removes both copies.
TEST_F(GroupE2e, CutThenUndoAndInsertReplicatesTheGroup) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 100, 40);
    const RunResult r =
        Run(ClickPiece(20, 20) + "key Ctrl+x\nwait 5\n" + SaveDirectly("cut.lvl") +
            "key Ctrl+z\nwait 5\n" + SaveDirectly("uncut.lvl") +
            "key Ctrl+a\nwait 5\nmove 200 100\nwait 5\nkey Insert\nwait 5\n" +
            SaveDirectly("insert.lvl") + "key Ctrl+z\nwait 5\n" + SaveDirectly("uninsert.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    LevelImageRecord cut = Base;
    // Piece 1 moves up into slot 0, and slot 1's 4 bytes become 0xFF.
    AddPiece(cut, 0, 100, 40);
    std::memset(cut.Bytes + OffsetTerrainPieces + 4, 0xFF, 4);
    EXPECT_TRUE(SameLevel(Saved("cut.lvl"), cut));
    EXPECT_TRUE(SameLevel(Saved("uncut.lvl"), Base));
    LevelImageRecord inserted = Base;
    // The copies keep their distance of (80, 20) and follow the originals in slots 2 and 3.
    AddPiece(inserted, 2, 200, 100);
    AddPiece(inserted, 3, 280, 120);
    EXPECT_TRUE(SameLevel(Saved("insert.lvl"), inserted));
    EXPECT_TRUE(SameLevel(Saved("uninsert.lvl"), Base));
}

// bad.txt names piece 99, so the paste shows a message and the level stays as it was. good.txt,
// with carriage-return line ends, is pasted at (200, 80) into slots 1 and 2.
TEST_F(GroupE2e, DesktopTextFromAnotherEditorMalformedTextAndAFullTable) {
    AddPiece(Base, 0, 20, 20);
    const std::string p = std::to_string(Piece.Number);
    WriteFileText(Dir.File("good.txt"),
                  "DRAVOLI PARTS 1\r\nT 0 0 " + p + " 2\r\nT 30 10 " + p + " 0\r\n");
    WriteFileText(Dir.File("bad.txt"), "DRAVOLI PARTS 1\nT 0 0 99 0\n");
    const RunResult r = Run(
        "clipboard bad.txt\nmove 200 80\nwait 5\nkey Ctrl+v\nwait 5\ndump bad.dump\n"
        "key Enter\nwait 5\n" +
        SaveDirectly("bad.lvl") + "clipboard good.txt\nmove 200 80\nwait 5\nkey Ctrl+v\nwait 5\n" +
        SaveDirectly("good.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump bad = LoadDump(Dir.File("bad.dump"));
    EXPECT_TRUE(MessageLineShows(bad, 70, 49, 179, 1, "THE CLIPBOARD HOLDS"));
    EXPECT_TRUE(MessageLineShows(bad, 70, 49, 179, 3, "DAMAGED PARTS."));
    EXPECT_TRUE(SameLevel(Saved("bad.lvl"), Base));
    LevelImageRecord good = Base;
    // Flags 2 in the text is UpsideDown, and the offset (30, 10) from the pointer gives (230, 90).
    AddPiece(good, 1, 200, 80, UpsideDown);
    AddPiece(good, 2, 230, 90);
    EXPECT_TRUE(SameLevel(Saved("good.lvl"), good));

    // A table that can take one more piece takes none of two.
    for (int i = 1; i < 399; ++i)
        AddPiece(Base, i, 300 + i, 100);
    const RunResult full = Run("clipboard good.txt\nmove 300 150\nwait 5\nkey Ctrl+v\nwait 5\n"
                               "dump full.dump\nkey Enter\nwait 5\n" +
                               SaveDirectly("full.lvl"));
    ASSERT_EQ(full.ExitCode, 0) << full.Err;
    const ScreenDump shown = LoadDump(Dir.File("full.dump"));
    // Enter dismisses the message, and the saved level equals the fuller base.
    EXPECT_TRUE(MessageLineShows(shown, 70, 39, 179, 3, "TERRAIN PIECE."));
    EXPECT_TRUE(MessageLineShows(shown, 70, 39, 179, 7, "THE MAXIMUM OF 400"));
    EXPECT_TRUE(SameLevel(Saved("full.lvl"), Base));
}

} // namespace
