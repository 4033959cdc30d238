// The group as a designer uses it, end to end in the real program: a
// structure taken with the rubber band, dragged across the level, copied,
// and pasted into a level of another pack, checked in the stored packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group_e2e_fixture.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"

namespace {

// The level of section n (from 1) of a pack, as dravoli-pack decodes it.
LevelImageRecord PackLevel(const TempDir &dir, const std::string &pack, int n) {
    const std::string out = "section" + std::to_string(n) + ".lvl";
    const RunResult r =
        RunTool("dravoli-pack", {"decompress", pack, out, std::to_string(n)}, dir.Path());
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    LevelImageRecord level{};
    EXPECT_TRUE(ReadLevel(dir.File(out), level));
    return level;
}

std::string LoadFromPack(const std::string &pack, int downs) {
    std::string s = "key Alt+f\nwait 5\nkey l\nwait 5\ntype " + pack + "\nkey Enter\nwait 5\n";
    for (int i = 0; i < downs; ++i)
        s += "key Down\n";
    return s + "key Enter\nwait 20\n";
}

TEST_F(GroupE2e, BandAStructureDragItAcrossCopyItIntoALevelOfAnotherPackAndStoreBoth) {
    // Pack A: one level with a structure of two pieces and an object, and a
    // piece beside it that stays where it is.
    AddPiece(Base, 0, 40, 30, UpsideDown);
    AddPiece(Base, 1, 75, 50, BlackArea);
    AddObject(Base, 2, 56, 70);
    AddPiece(Base, 2, 200, 100);
    WriteLevel(Dir.File("a.lvl"), Base);
    ASSERT_EQ(RunTool("dravoli-pack", {"compress", "a.lvl", "packa.dat"}, Dir.Path()).ExitCode, 0);
    // Pack B: a copy of the sample pack; its third level takes the structure.
    WriteFileBytes(Dir.File("packb.dat"), ReadFileBytes(Dir.File("level000.dat")));
    std::vector<LevelImageRecord> b;
    for (int n = 1; n <= 4; ++n)
        b.push_back(PackLevel(Dir, "packb.dat", n));

    // The press on the first piece; the pointer then pushes against the
    // view's right edge, so the view scrolls under the dragged group.
    const int px = 40 + Piece.Width / 2, py = 30 + Piece.Height / 2;
    const std::string press = "move " + std::to_string(px) + " " + std::to_string(py) + "\n";
    const RunResult r = RunDravoli(
        Dir.Path(),
        "move 160 150\nwait 20\n" + LoadFromPack("packa.dat", 0) + "key Home\nwait 5\n" +
            "hold LShift\nmove 30 20\nwait 2\ndown\nmove 90 80\nmove 125 110\nwait 2\nup\n"
            "release LShift\nwait 5\n" +
            press + "wait 2\ndown\nwait 2\nmove 200 " + std::to_string(py + 6) + "\nmove 320 " +
            std::to_string(py + 6) + "\nwait 90\nmove 250 " + std::to_string(py + 6) +
            "\nwait 2\nup\nwait 5\nkey Ctrl+s\nwait 5\n" +
            "key Ctrl+c\nwait 5\nclipsave clip.txt\n" + LoadFromPack("packb.dat", 2) +
            "key Home\nwait 5\nmove 160 40\nwait 5\nkey Ctrl+v\nwait 5\nkey Ctrl+s\nwait 5\n"
            "key Escape\nwait 5\nkey Escape\nwait 5\nkey y\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    // Pack A holds the structure moved as one, far to the right.
    const LevelImageRecord a = PackLevel(Dir, "packa.dat", 1);
    const TerrainEntry first = ReadTerrainEntry(a, 0);
    const int dx = first.X - 40, dy = first.Y - 30;
    EXPECT_GE(dx, 300);
    EXPECT_EQ(dx % 8, 0) << "the object keeps its 8-pixel columns";
    EXPECT_EQ(dy, 6);
    LevelImageRecord movedA = Base;
    AddPiece(movedA, 0, 40 + dx, 30 + dy, UpsideDown);
    AddPiece(movedA, 1, 75 + dx, 50 + dy, BlackArea);
    AddObject(movedA, 2, 56 + dx, 70 + dy);
    SetLevelWord(movedA, OffsetVersionMark, ProgramVersion);
    EXPECT_TRUE(SameLevel(a, movedA));

    // The clipboard: places from the structure's top-left (40, 30) on the
    // object grid (40), kinds, numbers and flags.
    const std::string o = std::to_string(Object.Number), p = std::to_string(Piece.Number);
    EXPECT_EQ(ReadFileText(Dir.File("clip.txt")),
              "DRAVOLI PARTS 1\nO 16 40 " + o + " 0\nT 0 0 " + p + " 2\nT 35 20 " + p + " 4\n");

    // Pack B: its third level holds the structure with its top-left at the
    // pointer (160, 40); the other levels are as they were.
    LevelImageRecord wantB = b[2];
    const int n = TerrainCount(wantB);
    AddPiece(wantB, n, 160, 40, UpsideDown);
    AddPiece(wantB, n + 1, 195, 60, BlackArea);
    int slot = 0;
    while (ObjectSlotUsed(wantB, slot))
        ++slot;
    AddObject(wantB, slot, 176, 80);
    SetLevelWord(wantB, OffsetVersionMark, ProgramVersion);
    EXPECT_TRUE(SameLevel(PackLevel(Dir, "packb.dat", 3), wantB));
    for (int k : {1, 2, 4})
        EXPECT_TRUE(SameLevel(PackLevel(Dir, "packb.dat", k), b[k - 1])) << "level " << k;
}

} // namespace

namespace {

// Where the group panel's boxes put their texts.
constexpr int EdgeTextX = 209, CountTextX = 264;

TEST_F(GroupE2e, MembersAreFramedClippedToTheViewAndThePanelShowsCountsAndEdges) {
    AddPiece(Base, 0, -10, 155);              // past the view's left edge and into the panel's rows
    AddPiece(Base, 1, 100, 20);               // in the view
    AddPiece(Base, 2, 310, 80);               // past the view's right edge
    AddPiece(Base, 3, 700, 50);               // out of the view
    AddObject(Base, 0, 160, 60);              // in the view
    WriteSteelEntry(Base, 0, {40, 80, 8, 8}); // steel is not shown: no member
    const RunResult r =
        Run("move 200 120\nwait 5\ndump plain.dump\nkey Ctrl+a\nwait 5\ndump group.dump\n"
            "move 290 196\nwait 5\ndump panel.dump\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump plain = LoadDump(Dir.File("plain.dump"));
    const ScreenDump group = LoadDump(Dir.File("group.dump"));
    ASSERT_TRUE(plain.Ok && group.Ok);

    // The frames as a taken part's frame, each cut at the view's edges.
    EXPECT_TRUE(Framed(group, 100, 20, Piece.Width, Piece.Height));
    EXPECT_TRUE(Framed(group, 160, 60, Object.Width, Object.Height));
    const int top = 155 - 1;
    EXPECT_EQ(group.At(0, top), FrameColour);
    EXPECT_EQ(group.At(-10 + Piece.Width, top), FrameColour);
    EXPECT_EQ(group.At(-10 + Piece.Width, 159), FrameColour);
    EXPECT_EQ(group.At(309, 79), FrameColour);
    EXPECT_EQ(group.At(319, 79), FrameColour);
    EXPECT_EQ(group.At(309, 80 + Piece.Height), FrameColour);
    EXPECT_TRUE(AreaLacks(group, 0, 160, 319, 199, FrameColour));
    // Nothing else of the view changed: every pixel that differs from the
    // view without a group is a frame pixel.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x)
            if (group.At(x, y) != plain.At(x, y) && !(x >= 190 && x < 210 && y >= 105 && y < 136)) {
                ASSERT_EQ(group.At(x, y), FrameColour) << x << ", " << y;
            }

    // The panel: the group's left and top edge and its parts by kind, in
    // the panel's boxes; the same with the pointer over the panel.
    for (const char *name : {"group.dump", "panel.dump"}) {
        SCOPED_TRACE(name);
        const ScreenDump d = LoadDump(Dir.File(name));
        EXPECT_TRUE(TextPixelsHave(d, 195, 166, "X:", ColLabelText));
        EXPECT_TRUE(TextPixelsHave(d, 195, 177, "Y:", ColLabelText));
        EXPECT_TRUE(TextPixelsHave(d, 195, 188, "GROUP", ColLabelText));
        EXPECT_TRUE(OpaqueTextShows(d, EdgeTextX, 166, "-0010", ColEditedText, ColTextBack));
        EXPECT_TRUE(OpaqueTextShows(d, EdgeTextX, 177, "+0020", ColEditedText, ColTextBack));
        const char *labels[] = {"O:", "T:", "S:"};
        const char *counts[] = {"001", "004", "000"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(TextPixelsHave(d, 250, 166 + 11 * k, labels[k], ColLabelText));
            EXPECT_TRUE(OpaqueTextShows(d, CountTextX, 166 + 11 * k, counts[k], ColEditedText,
                                        ColTextBack));
        }
        // The menu bar and EXIT as the Parts draw them.
        EXPECT_TRUE(SameArea(d, plain, 0, 160, 193, 199));
        EXPECT_TRUE(SameArea(d, plain, 298, 160, 319, 199));
    }
}

} // namespace
