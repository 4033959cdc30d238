// The group as a designer uses it, end to end in the real program: a
// structure taken with the rubber band, dragged across the level, copied,
// and pasted into a level of another pack, checked in the stored packs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "group_e2e_fixture.h"
#include "level/settings_file.h"
#include "support/screen_checks.h"
#include "support/text_pixels.h"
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

namespace {

// One group operation, after Ctrl+A took every part of the base level.
struct StepCase {
    const char *Name;
    const char *Script;
};

class GroupStep : public GroupE2e, public ::testing::WithParamInterface<StepCase> {
  protected:
    void SetUp() override {
        GroupE2e::SetUp();
        AddPiece(Base, 0, 20, 20);
        AddPiece(Base, 1, 100, 40);
        AddObject(Base, 0, 48, 90);
        const std::string p = std::to_string(Piece.Number);
        WriteFileText(Dir.File("desktop.txt"), "DRAVOLI PARTS 1\nT 0 0 " + p + " 0\n");
    }
    // The script of the case with "PRESS" put in: the middle of piece 0.
    std::string Operation() const {
        std::string s = GetParam().Script;
        const size_t at = s.find("PRESS");
        if (at != std::string::npos) s.replace(at, 5, "move " + Mid(20, 20, Piece));
        return "key Ctrl+a\nwait 5\n" + s + "wait 5\n";
    }
};

TEST_P(GroupStep, IsOneUndoStepThatTheGuardAndTheRecoveryFileSee) {
    // A plain click on empty space ends any group, so Escape asks to quit.
    const RunResult r =
        Run(Operation() +
            "click 5 150\nwait 5\nkey Escape\nwait 5\ndump quit.dump\nkey n\n"
            "wait 5\n" +
            SaveDirectly("op.lvl") + "key Ctrl+z\nwait 5\n" + SaveDirectly("undone.lvl") +
            "key Ctrl+y\nwait 5\n" + SaveDirectly("redone.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const LevelImageRecord op = Saved("op.lvl");
    EXPECT_FALSE(SameLevel(op, Base)) << "the operation changed nothing";
    EXPECT_TRUE(SameLevel(Saved("undone.lvl"), Base));
    EXPECT_TRUE(SameLevel(Saved("redone.lvl"), op));
    const ScreenDump quit = LoadDump(Dir.File("quit.dump"));
    EXPECT_TRUE(MessageLineShows(quit, 60, 55, 199, 1, "THE LEVEL HAS UNSAVED CHANGES."));

    // The recovery file holds the changed level once the program stops unasked.
    WriteLevel(Dir.File("base.lvl"), Base);
    const RunResult stopped =
        RunDravoli(Dir.Path(), "move 160 150\nwait 20\n" + LoadDirectly("base.lvl") + Operation());
    EXPECT_EQ(stopped.ExitCode, 3) << stopped.Err;
    EXPECT_EQ(ReadFileBytes(Dir.File("dravoli.rec")),
              std::vector<uint8_t>(op.Bytes, op.Bytes + LevelImageBytes));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, GroupStep,
    ::testing::Values(StepCase{"RightKey", "key Right\n"}, StepCase{"DownKey", "key Down\n"},
                      StepCase{"Drag", "PRESS\nwait 2\ndown\nwait 2\nmove 40 30\nwait 2\n"
                                       "move 60 35\nwait 2\nmove 75 37\nwait 2\nup\n"},
                      StepCase{"Delete", "key Delete\nwait 5\nkey y\n"},
                      StepCase{"Insert", "move 200 100\nwait 5\nkey Insert\n"},
                      StepCase{"Cut", "key Ctrl+x\n"},
                      StepCase{"Paste", "key Ctrl+c\nwait 5\nmove 200 100\nwait 5\nkey Ctrl+v\n"},
                      StepCase{"DesktopPaste",
                               "clipboard desktop.txt\nmove 200 100\nwait 5\nkey Ctrl+v\n"}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.Name); });

} // namespace

namespace {

// The parts of the pick-settings level, by name: T0 with the steel area S0
// on its top-left corner, the object O0 over the piece T1, and T2 further off.
struct Members {
    bool T0, T1, T2, O0, S0;
};

struct PickCase {
    const char *Name;
    uint8_t DisplayFlags, SelectingPriority;
    Members Clicked, Banded, All;
};

class GroupPickSettings : public GroupE2e, public ::testing::WithParamInterface<PickCase> {
  protected:
    void SetUp() override {
        GroupE2e::SetUp();
        Base = Without({});
        EditorSettingsRecord settings{0x2B, 0x2D, 8, 2};
        settings.DisplayFlags = GetParam().DisplayFlags;
        settings.SelectingPriority = GetParam().SelectingPriority;
        WriteFileText(Dir.File("dravoli.ini"), SettingsFileText(settings));
    }
    // The level without the parts named (what a cut of them leaves).
    LevelImageRecord Without(const Members &m) const {
        LevelImageRecord level = EmptyLevel();
        int slot = 0;
        if (!m.T0) AddPiece(level, slot++, 20, 20);
        if (!m.T1) AddPiece(level, slot++, 100, 56);
        if (!m.T2) AddPiece(level, slot++, 200, 100);
        if (!m.O0) AddObject(level, 0, 104, 60);
        if (!m.S0) WriteSteelEntry(level, 0, {20, 20, 8, 8});
        return level;
    }
};

TEST_P(GroupPickSettings, ShiftClickRubberBandAndCtrlATakeOnlyWhatAClickMayPick) {
    const std::string cut = "key Ctrl+x\nwait 5\n";
    const std::string undo = "key Ctrl+z\nwait 5\n";
    const RunResult r =
        Run("hold LShift\nclick 23 23\nwait 5\nclick 106 62\nwait 5\nrelease LShift\n" + cut +
            SaveDirectly("click.lvl") + undo +
            "hold LShift\nmove 10 10\nwait 2\ndown\nmove 100 100\nmove 180 120\nwait 2\nup\n"
            "release LShift\nwait 5\n" +
            cut + SaveDirectly("band.lvl") + undo + "key Ctrl+a\nwait 5\n" + cut +
            SaveDirectly("all.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(SameLevel(Saved("click.lvl"), Without(GetParam().Clicked)));
    EXPECT_TRUE(SameLevel(Saved("band.lvl"), Without(GetParam().Banded)));
    EXPECT_TRUE(SameLevel(Saved("all.lvl"), Without(GetParam().All)));
}

//                    T0     T1     T2     O0     S0
constexpr Members Everything{true, true, true, true, true};
constexpr uint8_t ObjectsSteelTerrain = 1 | 3 << 2 | 2 << 4;
constexpr uint8_t TerrainObjectsSteel = 2 | 1 << 2 | 3 << 4;

INSTANTIATE_TEST_SUITE_P(Settings, GroupPickSettings,
                         ::testing::Values(
                             // The start-up settings: steel is hidden, so it is never taken.
                             PickCase{"SteelHidden",
                                      0x2B,
                                      ObjectsSteelTerrain,
                                      {true, false, false, true, false},
                                      {true, true, false, true, false},
                                      {true, true, true, true, false}},
                             PickCase{"SteelShown",
                                      0x2F,
                                      ObjectsSteelTerrain,
                                      {false, false, false, true, true},
                                      {true, true, false, true, true},
                                      Everything},
                             PickCase{"ObjectsHidden",
                                      0x2E,
                                      ObjectsSteelTerrain,
                                      {false, true, false, false, true},
                                      {true, true, false, false, true},
                                      {true, true, true, false, true}},
                             PickCase{"TerrainHidden",
                                      0x2D,
                                      ObjectsSteelTerrain,
                                      {false, false, false, true, true},
                                      {false, false, false, true, true},
                                      {false, false, false, true, true}},
                             // The order of the kinds decides what a click on two parts takes.
                             PickCase{"TerrainFirst",
                                      0x2F,
                                      TerrainObjectsSteel,
                                      {true, true, false, false, false},
                                      {true, true, false, true, true},
                                      Everything}),
                         [](const ::testing::TestParamInfo<PickCase> &info) {
                             return std::string(info.param.Name);
                         });

} // namespace

namespace {

// A paste or replication that a table of the level cannot take whole.
struct FullCase {
    const char *Name;
    int Objects, Pieces, Steel; // parts the level holds
    const char *Clipboard;      // {o}, {p}: the object's and the piece's number
    const char *Script;
    int BoxX, BoxWidth;
    const char *Line3, *Line7;
};

class GroupTableFull : public GroupE2e, public ::testing::WithParamInterface<FullCase> {};

TEST_P(GroupTableFull, AddsNothingAndSaysWhichTableIsFull) {
    const FullCase &c = GetParam();
    for (int i = 0; i < c.Objects; ++i)
        AddObject(Base, i, 16 * i, 10);
    for (int i = 0; i < c.Pieces; ++i)
        AddPiece(Base, i, 300 + i, 100);
    for (int i = 0; i < c.Steel; ++i)
        WriteSteelEntry(Base, i, {static_cast<int16_t>(8 * i), 140, 4, 4});
    std::string clip = c.Clipboard;
    for (const auto &[mark, number] : {std::pair<std::string, int>{"{o}", Object.Number},
                                       std::pair<std::string, int>{"{p}", Piece.Number}})
        for (size_t at = clip.find(mark); at != std::string::npos; at = clip.find(mark))
            clip.replace(at, mark.size(), std::to_string(number));
    WriteFileText(Dir.File("clip.txt"), clip);
    const RunResult r =
        Run(std::string("clipboard clip.txt\nmove 270 140\nwait 5\n") + c.Script +
            "wait 5\ndump full.dump\nkey Enter\nwait 5\n" + SaveDirectly("after.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump shown = LoadDump(Dir.File("full.dump"));
    EXPECT_TRUE(MessageLineShows(shown, c.BoxX, 39, c.BoxWidth, 3, c.Line3));
    EXPECT_TRUE(MessageLineShows(shown, c.BoxX, 39, c.BoxWidth, 7, c.Line7));
    EXPECT_TRUE(SameLevel(Saved("after.lvl"), Base));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GroupTableFull,
    ::testing::Values(FullCase{"Objects", 31, 0, 0, "DRAVOLI PARTS 1\nO 0 0 {o} 0\nO 40 0 {o} 0\n",
                               "key Ctrl+v\n", 70, 179, "INTERACTIVE OBJECT.", "THE MAXIMUM OF 32"},
                      FullCase{"Terrain", 0, 399, 0, "DRAVOLI PARTS 1\nT 0 0 {p} 0\nT 30 0 {p} 0\n",
                               "key Ctrl+v\n", 70, 179, "TERRAIN PIECE.", "THE MAXIMUM OF 400"},
                      FullCase{"Steel", 0, 0, 31, "DRAVOLI PARTS 1\nS 0 0 17\nS 8 0 17\n",
                               "key Ctrl+v\n", 85, 150, "NEW STEEL AREA.", "THE MAXIMUM OF 32"},
                      // Room for the object, none for the second steel area: neither is added.
                      FullCase{"OneKindOfSeveral", 10, 5, 31,
                               "DRAVOLI PARTS 1\nO 0 0 {o} 0\nT 8 0 {p} 0\n"
                               "S 0 20 0\nS 8 20 0\n",
                               "key Ctrl+v\n", 85, 150, "NEW STEEL AREA.", "THE MAXIMUM OF 32"},
                      // Insert replicates the group of 31 objects into the 32nd slot only.
                      FullCase{"InsertObjects", 31, 0, 0, "", "key Ctrl+a\nwait 5\nkey Insert\n",
                               70, 179, "INTERACTIVE OBJECT.", "THE MAXIMUM OF 32"}),
    [](const ::testing::TestParamInfo<FullCase> &info) { return std::string(info.param.Name); });

TEST_F(GroupE2e, EscapeEndsTheGroupBeforeItAsksToQuit) {
    AddPiece(Base, 0, 20, 20);
    AddObject(Base, 0, 48, 90);
    const RunResult r = Run("move 200 120\nwait 5\ndump plain.dump\nkey Ctrl+a\nwait 5\n"
                            "key Escape\nwait 5\ndump dropped.dump\nkey Escape\nwait 5\n"
                            "dump asked.dump\nkey n\nwait 5\n" +
                            SaveDirectly("kept.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump plain = LoadDump(Dir.File("plain.dump"));
    // The first Escape only ends the group: the screen is as before it.
    EXPECT_TRUE(SameScreen(LoadDump(Dir.File("dropped.dump")), plain));
    const ScreenDump asked = LoadDump(Dir.File("asked.dump"));
    EXPECT_TRUE(MessageLineShows(asked, 80, 55, 159, 1, "DO YOU REALLY WANT TO"));
    EXPECT_TRUE(MessageLineShows(asked, 80, 55, 159, 3, "QUIT Dravoli ?"));
    EXPECT_TRUE(SameLevel(Saved("kept.lvl"), Base));
}

} // namespace

namespace {

TEST_F(GroupE2e, TheDesktopTextCarriesEveryPartToAnotherEditorUnchanged) {
    // Every flag of both kinds, and steel, shown for the copy.
    WriteFileText(Dir.File("dravoli.ini"),
                  SettingsFileText(EditorSettingsRecord{0x2F, 0x2D, 8, 2}));
    AddPiece(Base, 0, 44, 20, NoOverwrite);
    AddPiece(Base, 1, 90, 33, UpsideDown | BlackArea);
    AddPiece(Base, 2, 61, 70);
    WriteObjectEntry(Base, 0,
                     {48, 50, static_cast<uint8_t>(Object.Number), NoOverwrite | UpsideDown});
    WriteObjectEntry(Base, 1, {120, 24, static_cast<uint8_t>(Object.Number), OnTerrainOnly});
    WriteSteelEntry(Base, 0, {40, 100, 16, 8});
    const RunResult first = Run("key Ctrl+a\nwait 5\nkey Ctrl+c\nwait 5\nclipsave desktop.txt\n");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;

    // The other editor starts on an empty level and pastes at the same place.
    const LevelImageRecord source = Base;
    Base = EmptyLevel();
    const RunResult second = Run("clipboard desktop.txt\nmove 40 20\nwait 5\nkey Ctrl+v\nwait 5\n" +
                                 SaveDirectly("b.lvl"));
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_TRUE(SameLevel(Saved("b.lvl"), source));
}

} // namespace

namespace {

TEST_F(GroupE2e, TheSavedNoteShowsOverAGroup) {
    AddPiece(Base, 0, 20, 60);
    const RunResult r = Run("key Ctrl+a\nwait 5\nkey Ctrl+s\nwait 5\ndump note.dump\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string text = "SAVED AS base.lvl";
    const int width = 6 * static_cast<int>(text.size()) + 8;
    const ScreenDump note = LoadDump(Dir.File("note.dump"));
    EXPECT_TRUE(TextPixelsHave(note, (320 - width) / 2 + 4, 7, text, ColLabelText));
    // The group is still framed.
    EXPECT_TRUE(Framed(note, 20, 60, Piece.Width, Piece.Height));
}

TEST_F(GroupE2e, ThePointerPositionFollowsTheRubberBand) {
    const RunResult r = Run("hold LShift\nmove 30 20\nwait 2\ndown\nmove 90 80\nwait 2\n"
                            "move 140 95\nwait 2\ndump band.dump\nup\nrelease LShift\nwait 5\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump band = LoadDump(Dir.File("band.dump"));
    EXPECT_TRUE(OpaqueTextShows(band, 222, 166, "0140", ColEditedText, ColTextBack));
    EXPECT_TRUE(OpaqueTextShows(band, 222, 177, "0095", ColEditedText, ColTextBack));
}

TEST_F(GroupE2e, UndoWhileTheGroupIsInHandWaitsForTheDragToEnd) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 100, 40);
    const RunResult r =
        Run("key Ctrl+a\nwait 5\nmove " + Mid(20, 20, Piece) +
            "\nwait 2\ndown\nwait 2\nmove 60 40\nwait 2\nkey Ctrl+z\nwait 2\n"
            "key Ctrl+s\nwait 2\nmove 80 45\nwait 2\nup\nwait 5\n" +
            SaveDirectly("dragged.lvl") + "key Ctrl+z\nwait 5\n" + SaveDirectly("undone.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const int dx = 80 - (20 + Piece.Width / 2), dy = 45 - (20 + Piece.Height / 2);
    LevelImageRecord moved = Base;
    AddPiece(moved, 0, 20 + dx, 20 + dy);
    AddPiece(moved, 1, 100 + dx, 40 + dy);
    EXPECT_TRUE(SameLevel(Saved("dragged.lvl"), moved));
    EXPECT_TRUE(SameLevel(Saved("undone.lvl"), Base));
}

} // namespace

namespace {

TEST_F(GroupE2e, AShiftClickWhileAPartIsTakenMakesBothTheGroup) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 100, 40);
    AddPiece(Base, 2, 200, 60);
    const RunResult r =
        Run(ClickPiece(20, 20) + "hold LShift\n" + ClickPiece(100, 40) +
            "release LShift\nkey Ctrl+x\nwait 5\n" + SaveDirectly("two.lvl") +
            "key Ctrl+z\nwait 5\n" + ClickPiece(20, 20) + "hold LShift\n" + ClickPiece(20, 20) +
            "release LShift\nkey Ctrl+x\nwait 5\n" + SaveDirectly("one.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    LevelImageRecord two = EmptyLevel();
    AddPiece(two, 0, 200, 60);
    EXPECT_TRUE(SameLevel(Saved("two.lvl"), two));
    // A Shift+click on the taken part keeps it: it joins, it is not taken out.
    LevelImageRecord one = EmptyLevel();
    AddPiece(one, 0, 100, 40);
    AddPiece(one, 1, 200, 60);
    EXPECT_TRUE(SameLevel(Saved("one.lvl"), one));
}

// A press that ends the group then works as it would with no group at all.
struct DropCase {
    const char *Name;
    const char *Gesture;
    // A context menu opens over the view before the panel is drawn again.
    bool ViewOnly = false;
};

class GroupDropped : public GroupE2e, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GroupDropped, ThePressThenWorksAsWithoutAGroup) {
    AddPiece(Base, 0, 20, 20);
    AddPiece(Base, 1, 100, 40);
    AddObject(Base, 0, 48, 90);
    const std::string gesture = std::string(GetParam().Gesture) + "wait 5\n";
    const std::string group = "hold LShift\n" + ClickPiece(20, 20) + "release LShift\nwait 5\n";
    // A press far from the parts closes a context menu.
    const std::string close = "click 310 150\nwait 5\n";
    const RunResult plainRun = Run(gesture + "dump plain.dump\n" + close);
    ASSERT_EQ(plainRun.ExitCode, 0) << plainRun.Err;
    const RunResult groupedRun = Run(group + gesture + "dump grouped.dump\n" + close);
    ASSERT_EQ(groupedRun.ExitCode, 0) << groupedRun.Err;
    const ScreenDump grouped = LoadDump(Dir.File("grouped.dump"));
    const ScreenDump plain = LoadDump(Dir.File("plain.dump"));
    if (GetParam().ViewOnly)
        EXPECT_TRUE(SameArea(grouped, plain, 0, 0, 319, 159));
    else
        EXPECT_TRUE(SameScreen(grouped, plain));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, GroupDropped,
    ::testing::Values(DropCase{"ClickOnAnotherPart", "click 110 44\n"},
                      DropCase{"ClickOnEmptySpace", "click 250 120\n"},
                      DropCase{"RightClickOnAMember", "rclick 24 24\n", true},
                      DropCase{"RightClickOnEmptySpace", "rclick 250 120\n", true},
                      DropCase{"DragFromEmptySpaceOverParts",
                               "move 5 5\nwait 2\ndown\nwait 2\nmove 60 50\nwait 2\nmove 110 44\n"
                               "wait 2\n"}),
    [](const ::testing::TestParamInfo<DropCase> &info) { return std::string(info.param.Name); });

TEST_F(GroupE2e, TheViewFollowsAGroupThatLeavesIt) {
    AddPiece(Base, 0, 290, 50);
    const RunResult r = Run("key Ctrl+a\nwait 5\n" + Repeat("key Right\n", 40) +
                            "wait 5\nkey Escape\nwait 5\ndump view.dump\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The step that put the piece at 320, wholly out of the view, centred it.
    const int viewX = 320 + Piece.Width / 2 - 160;
    const ScreenDump view = LoadDump(Dir.File("view.dump"));
    // The Sp box shows the view's left edge.
    char sp[16];
    std::snprintf(sp, sizeof sp, "%04d", viewX);
    EXPECT_TRUE(OpaqueTextShows(view, 272, 172, sp, ColEditedText, ColTextBack));
}

} // namespace

namespace {

TEST_F(GroupE2e, APasteStaysInTheLevelAsAWholeAndOverThePanelGoesToTheViewsMiddle) {
    const std::string p = std::to_string(Piece.Number);
    WriteFileText(Dir.File("two.txt"), "DRAVOLI PARTS 1\nT 0 0 " + p + " 0\nT 30 10 " + p + " 0\n");
    const RunResult r = Run("clipboard two.txt\nkey End\nwait 5\nmove 315 150\nwait 5\n"
                            "key Ctrl+v\nwait 5\nkey Home\nwait 5\nmove 100 180\nwait 5\n"
                            "key Ctrl+v\nwait 5\n" +
                            SaveDirectly("pasted.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    LevelImageRecord want = Base;
    // At (1579, 150) the second piece would pass column 1583 and row 159:
    // both pieces move back together.
    AddPiece(want, 0, 1553, 149);
    AddPiece(want, 1, 1583, 159);
    // Over the panel: the top-left goes to the middle of the view.
    AddPiece(want, 2, 144, 64);
    AddPiece(want, 3, 174, 74);
    EXPECT_TRUE(SameLevel(Saved("pasted.lvl"), want));
}

} // namespace

namespace {

TEST_F(GroupE2e, MembersOfAKindThatIsNoLongerShownLeaveTheGroup) {
    WriteFileText(Dir.File("dravoli.ini"),
                  SettingsFileText(EditorSettingsRecord{0x2F, 0x2D, 8, 2}));
    AddPiece(Base, 0, 21, 20);
    WriteSteelEntry(Base, 0, {60, 40, 8, 8});
    // PREFS: SHOW STEEL off, CONFIRM; then one step to the right.
    const RunResult r = Run("key Ctrl+a\nwait 5\nclick 24 187\nwait 5\nclick 37 52\nwait 2\n"
                            "click 130 146\nwait 5\nkey Right\nwait 5\nmove 200 120\nwait 5\n"
                            "dump group.dump\n" +
                            SaveDirectly("moved.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Without the steel area the group moves by the terrain's step.
    LevelImageRecord want = Base;
    AddPiece(want, 0, 22, 20);
    EXPECT_TRUE(SameLevel(Saved("moved.lvl"), want));
    const ScreenDump group = LoadDump(Dir.File("group.dump"));
    EXPECT_TRUE(OpaqueTextShows(group, 264, 188, "000", ColEditedText, ColTextBack));
}

} // namespace

namespace {

TEST_F(GroupE2e, TheClipboardOutlivesAClearAnUndoAndAChangeOfGraphicSet) {
    AddPiece(Base, 0, 21, 30, UpsideDown);
    AddPiece(Base, 1, 60, 50);
    AddObject(Base, 0, 40, 70);
    const std::string paste = "key Home\nwait 5\nmove 100 40\nwait 5\nkey Ctrl+v\nwait 5\n";
    const RunResult r = Run("key Ctrl+a\nwait 5\nkey Ctrl+c\nwait 5\nkey Escape\nwait 5\n"
                            "key Alt+e\nwait 5\nkey c\nwait 5\nkey y\nwait 5\n" +
                            paste + SaveDirectly("cleared.lvl") + "key Ctrl+z\nwait 5\n" +
                            "key Alt+m\nwait 5\nkey G\nwait 5\ntype 1\nkey Enter\nwait 5\n" +
                            paste + SaveDirectly("otherset.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The top-left (16, 30) of the copy goes to (96, 40), on the object grid.
    for (const char *name : {"cleared.lvl", "otherset.lvl"}) {
        SCOPED_TRACE(name);
        const LevelImageRecord level = Saved(name);
        ASSERT_EQ(TerrainCount(level), 2);
        const TerrainEntry a = ReadTerrainEntry(level, 0), b = ReadTerrainEntry(level, 1);
        EXPECT_EQ(a.X, 101);
        EXPECT_EQ(a.Y, 40);
        EXPECT_EQ(a.PieceNumber, Piece.Number);
        EXPECT_EQ(a.Flags, UpsideDown);
        EXPECT_EQ(b.X, 140);
        EXPECT_EQ(b.Y, 60);
        ASSERT_TRUE(ObjectSlotUsed(level, 0));
        EXPECT_EQ(ReadObjectEntry(level, 0).X, 120);
        EXPECT_EQ(ReadObjectEntry(level, 0).Y, 80);
    }
    EXPECT_EQ(GetLevelWord(Saved("otherset.lvl"), OffsetGraphicSetNumber), 1);
}

} // namespace

namespace {

TEST_F(GroupE2e, AQuestionOverTheGroupLeavesTheFramesUnderThePointer) {
    AddPiece(Base, 0, 150, 120);
    // The pointer rests on the frame's top edge, below the question box.
    const RunResult r = Run("key Ctrl+a\nwait 5\nmove 155 119\nwait 5\nkey Delete\nwait 5\n"
                            "dump question.dump\nkey n\nwait 5\n");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump question = LoadDump(Dir.File("question.dump"));
    ASSERT_TRUE(MessageLineShows(question, 80, 55, 159, 1, "REMOVE 1 PARTS ?"));
    for (int x = 160; x <= 163; ++x)
        EXPECT_EQ(question.At(x, 119), FrameColour) << x;
}

} // namespace

namespace {

TEST_F(GroupE2e, APasteShowsTheKindsItAdds) {
    // The start-up settings hide steel; the paste brings a steel area.
    const std::string p = std::to_string(Piece.Number);
    WriteFileText(Dir.File("clip.txt"), "DRAVOLI PARTS 1\nT 0 0 " + p + " 0\nS 40 0 17\n");
    const RunResult r = Run("clipboard clip.txt\nmove 100 40\nwait 5\nkey Ctrl+v\nwait 5\n"
                            "key Right\nwait 5\nmove 200 120\nwait 5\ndump pasted.dump\n" +
                            SaveDirectly("pasted.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Both moved on the steel grid, as one group.
    LevelImageRecord want = Base;
    AddPiece(want, 0, 104, 40);
    WriteSteelEntry(want, 0, {144, 40, 8, 8});
    EXPECT_TRUE(SameLevel(Saved("pasted.lvl"), want));
    const ScreenDump pasted = LoadDump(Dir.File("pasted.dump"));
    EXPECT_EQ(pasted.At(148, 44), SteelPatternColour);
}

} // namespace

namespace {

TEST_F(GroupE2e, OtherTextOnTheDesktopLeavesTheSessionsClipboardToPaste) {
    AddPiece(Base, 0, 20, 20, UpsideDown);
    WriteFileText(Dir.File("hello.txt"), "hello from another program\n");
    const RunResult r = Run("key Ctrl+a\nwait 5\nkey Ctrl+c\nwait 5\nclipboard hello.txt\n"
                            "move 200 100\nwait 5\nkey Ctrl+v\nwait 5\n" +
                            SaveDirectly("pasted.lvl"));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    LevelImageRecord want = Base;
    AddPiece(want, 1, 200, 100, UpsideDown);
    EXPECT_TRUE(SameLevel(Saved("pasted.lvl"), want));
}

} // namespace
