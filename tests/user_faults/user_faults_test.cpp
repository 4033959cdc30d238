// Faults found by using the editor as a designer would: levels with entries
// behind their terrain end mark, drags from the view into the panel, the
// pointer position shown for a part that was only picked, far-right objects
// and Alt shortcuts let go early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/graphic_set.h"
#include "level/edit_ops.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/picking.h"
#include "platform/keyboard.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/text_pixels.h"
#include "ui/color_scheme.h"

namespace {

constexpr const char *Quit = "key Escape\nkey y\n";

std::vector<uint8_t> Bytes(const LevelImageRecord &level) {
    return std::vector<uint8_t>(level.Bytes, level.Bytes + LevelImageBytes);
}

uint8_t *Terrain(LevelImageRecord &level, int slot) {
    return level.Bytes + OffsetTerrainPieces + slot * 4;
}

// Pieces in slots 0..2 and 4..5, slot 3 an end mark whose bytes 2-3 are not
// FF (as in a level shipped with the game), slot 6 a clean end mark and one
// more piece in slot 7.
LevelImageRecord GappedLevel() {
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    LevelImageRecord level = LevelImage;
    for (int slot : {0, 1, 2, 4, 5, 7})
        WriteTerrainEntry(level, slot,
                          TerrainEntry{static_cast<int16_t>(650 + slot * 20), 40, 1, 0});
    const uint8_t mark[4] = {0xFF, 0xFF, 0x22, 0xA6};
    std::memcpy(Terrain(level, 3), mark, 4);
    return level;
}

TEST(TerrainGap, EntriesBehindTheEndMarkMoveForwardInOrder) {
    LevelImageRecord level = GappedLevel();
    const LevelImageRecord before = level;
    ASSERT_EQ(TerrainCount(level), 3);
    EXPECT_TRUE(PackTerrainList(level));
    EXPECT_EQ(TerrainCount(level), 6);
    const int from[6] = {0, 1, 2, 4, 5, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            0, std::memcmp(Terrain(level, i), before.Bytes + OffsetTerrainPieces + from[i] * 4, 4))
            << "slot " << i;
    for (int slot = 6; slot < TerrainSlots; ++slot)
        for (int b = 0; b < 4; ++b)
            ASSERT_EQ(Terrain(level, slot)[b], 0xFF) << "slot " << slot;
    // Everything outside the terrain list is as it was.
    EXPECT_EQ(0, std::memcmp(level.Bytes, before.Bytes, OffsetTerrainPieces));
    EXPECT_EQ(0, std::memcmp(level.Bytes + OffsetSteelAreas, before.Bytes + OffsetSteelAreas,
                             LevelImageBytes - OffsetSteelAreas));
}

TEST(TerrainGap, AListWithNothingBehindItsMarkKeepsEveryByte) {
    LevelImageRecord level = GappedLevel();
    // Only marks behind the first one, even with odd bytes 2-3: nothing to move.
    for (int slot : {4, 5, 7})
        std::memcpy(Terrain(level, slot), "\xFF\xFF\x01\x02", 4);
    const std::vector<uint8_t> before = Bytes(level);
    EXPECT_FALSE(PackTerrainList(level));
    EXPECT_EQ(Bytes(level), before);
}

TEST(TerrainGap, HiddenEntriesAreNeitherPickedNorSelected) {
    LevelImage = GappedLevel();
    EditorState.EditorSettings.DisplayFlags = ShowTerrain | ShowObjects;
    ClearSelection();
    EditorState.Selection.Type = PartTerrain;
    EXPECT_FALSE(SelectByIndex(4));
    EXPECT_TRUE(SelectByIndex(2));
    PartRect r{};
    EXPECT_FALSE(PartRectangle(PartTerrain, 5, r));
}

TEST(TerrainGap, ALoadedLevelIsPackedAndEditedAsTheGameShowsIt) {
    TempDir dir;
    WriteSampleData(dir.Path());
    LevelImageRecord gapped = GappedLevel();
    WriteFileBytes(dir.File("gap.lvl"), Bytes(gapped));
    LevelImageRecord packed = gapped;
    ASSERT_TRUE(PackTerrainList(packed));

    RunResult r = RunDravoli(dir.Path(), LoadDirectly("gap.lvl") + SaveDirectly("out.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("out.lvl")), Bytes(packed));

    // The renderer tool draws the same level the same way from either file.
    WriteFileBytes(dir.File("packed.lvl"), Bytes(packed));
    RunResult a = RunTool("dravoli-render", {"gap.lvl", "a.png"}, dir.Path());
    RunResult b = RunTool("dravoli-render", {"packed.lvl", "b.png"}, dir.Path());
    ASSERT_EQ(a.ExitCode, 0) << a.Err;
    ASSERT_EQ(b.ExitCode, 0) << b.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("a.png")), ReadFileBytes(dir.File("b.png")));
}

TEST(FarRightObject, PickedByIndexItStaysWhereTheRendererPutsIt) {
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    WriteObjectEntry(LevelImage, 0, ObjectEntry{100, 40, 0, 0});
    SetLevelWord(LevelImage, OffsetObjects, 0x8010);
    const std::vector<uint8_t> before = Bytes(LevelImage);
    ClearSelection();
    EditorState.Selection.Type = PartObject;
    ASSERT_TRUE(SelectByIndex(0));
    // Far right of the level, not wrapped round to the left.
    EXPECT_GE(EditorState.Selection.X, LevelAreaWidth);
    StoreFlags();
    EXPECT_EQ(Bytes(LevelImage), before);
}

TEST(AltShortcut, TheModifierCountsAsItWasWhenTheKeyWentDown) {
    InstallKeyboard();
    OnKeyboardByte(0x38); // Alt down
    OnKeyboardByte(0x21); // F down
    OnKeyboardByte(0xB8); // Alt up before the program reads the key
    OnKeyboardByte(0xA1); // F up
    EXPECT_TRUE(KeyEventPending);
    EXPECT_EQ(ShiftState & 0x30, 0);
    EXPECT_NE(KeyShiftState & 0x30, 0);
    KeyEventPending = 0;
    OnKeyboardByte(0x21); // F alone
    EXPECT_EQ(KeyShiftState & 0x30, 0);
    RemoveKeyboard();
}

// A level with two pieces 1 at the top left of the view: A (upside down) in
// slot 0 at (640, 20), B in slot 1 at (700, 20); the view at 632.
class DragIntoPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteSampleData(Dir.Path());
        const std::vector<uint8_t> ground = ReadFileBytes(Dir.File("ground0o.dat"));
        ASSERT_GE(ground.size(), 1056u);
        Width = ground[448 + 8];
        Height = ground[448 + 9];
        ASSERT_GE(Width, 8);
        ASSERT_GT(Height, 0);
        GraphicSetState.CurrentGraphicSet = 0;
        NewLevel();
        WriteTerrainEntry(LevelImage, 0, TerrainEntry{640, 20, 1, UpsideDown});
        WriteTerrainEntry(LevelImage, 1, TerrainEntry{700, 20, 1, 0});
        WriteFileBytes(Dir.File("two.lvl"), Bytes(LevelImage));
    }
    std::string OnA() const {
        return std::to_string(640 - 632 + Width / 2) + " " + std::to_string(20 + Height / 2);
    }
    LevelImageRecord Saved() {
        LevelImageRecord level{};
        const std::vector<uint8_t> bytes = ReadFileBytes(Dir.File("out.lvl"));
        EXPECT_EQ(bytes.size(), static_cast<size_t>(LevelImageBytes));
        if (bytes.size() == LevelImageBytes)
            std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
        return level;
    }
    TempDir Dir;
    int Width = 0, Height = 0;
};

TEST_F(DragIntoPanel, ReleasingOverPanelControlsWorksNone) {
    struct Case {
        const char *Name;
        int X, Y; // a control of the part layout
    };
    for (const Case &c : {Case{"order up", 241, 190}, Case{"X sign", 211, 168}}) {
        // Take A with a click and visit the panel, then drag A from the view
        // onto the control.
        std::string script = LoadDirectly("two.lvl") + "click " + OnA() + "\nwait 5\n";
        script += "move 120 190\nwait 5\n";
        script += "move " + OnA() + "\ndown\nwait 5\nmove 160 150\nwait 5\nmove " +
                  std::to_string(c.X) + " " + std::to_string(c.Y) + "\nwait 5\nup\nwait 5\n";
        script += "move 160 80\nwait 5\n" + SaveDirectly("out.lvl") + Quit;
        std::remove(Dir.File("out.lvl").c_str());
        RunResult r = RunDravoli(Dir.Path(), script);
        ASSERT_EQ(r.ExitCode, 0) << c.Name << ": " << r.Err;
        LevelImageRecord saved = Saved();
        ASSERT_EQ(TerrainCount(saved), 2) << c.Name;
        // A is still drawn first and still right of the level's left edge.
        EXPECT_EQ(ReadTerrainEntry(saved, 0).Flags, UpsideDown) << c.Name;
        EXPECT_EQ(ReadTerrainEntry(saved, 1).Flags, 0) << c.Name;
        EXPECT_GE(ReadTerrainEntry(saved, 0).X, 0) << c.Name;
    }
}

TEST_F(DragIntoPanel, APickedPartThatWasNotTakenShowsNoPointerPosition) {
    // Hovering over A picks it; the pointer then goes into the panel.
    std::string script = LoadDirectly("two.lvl") + "move " + OnA() + "\nwait 5\n";
    script += "move 120 175\nwait 5\ndump panel.dump\n" + std::string(Quit);
    RunResult r = RunDravoli(Dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump d = LoadDump(Dir.File("panel.dump"));
    ASSERT_TRUE(d.Ok);
    // CuX and CuY boxes of the general layout.
    for (int by : {164, 175}) {
        const int tx = 220 + (26 - 24) / 2 + 1, ty = by + (8 - 4) / 2;
        for (int i : TextPixels(tx, ty, "----"))
            EXPECT_EQ(d.Pixels[i], ColEditedText) << "box at y " << by;
    }
}

} // namespace

namespace {

TEST(RunDemo, LevelsAUserStoredInTheDemoDirectoryAreKept) {
    TempDir dir;
    const std::string demo = dir.File("demo");
    const std::string bin = DRAVOLI_BIN;
    const std::string build = bin.substr(0, bin.rfind('/'));
    const std::string script = std::string(DRAVOLI_SOURCE_DIR) + "/tools/run_demo.sh";
    WriteFileText(dir.File("quit.txt"), "key Escape\nkey y\n");
    const EnvList env = {{"DRAVOLI_SCRIPT", dir.File("quit.txt")}};

    RunResult first = RunProgram(script, {build, demo}, dir.Path(), env);
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    ASSERT_TRUE(FileExists(demo + "/dravoli.dat"));
    // The user stores a level and changes the sample pack; a lost sample
    // file comes back.
    const std::vector<uint8_t> mine(LevelImageBytes, 0x5A);
    WriteFileBytes(demo + "/mine.lvl", mine);
    std::vector<uint8_t> pack = ReadFileBytes(demo + "/level000.dat");
    ASSERT_FALSE(pack.empty());
    pack.push_back(0);
    WriteFileBytes(demo + "/level000.dat", pack);
    std::remove((demo + "/sample.lvl").c_str());

    RunResult second = RunProgram(script, {build, demo}, dir.Path(), env);
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(ReadFileBytes(demo + "/mine.lvl"), mine);
    EXPECT_EQ(ReadFileBytes(demo + "/level000.dat"), pack);
    EXPECT_TRUE(FileExists(demo + "/sample.lvl"));
}

} // namespace

namespace {

TEST(OneNumbering, ToolsCountAPacksLevelsFromZeroAsTheEditorLists) {
    TempDir dir;
    WriteSampleData(dir.Path());
    // The list's # column starts at 0, like the editor's "#0".
    RunResult list = RunTool("dravoli-pack", {"list", "level000.dat"}, dir.Path());
    ASSERT_EQ(list.ExitCode, 0) << list.Err;
    EXPECT_NE(list.Out.find("\n  0   2048"), std::string::npos) << list.Out;
    // Level #0 by extract and by PACK:0 (the name in capitals as the game ships it).
    ASSERT_EQ(
        RunTool("dravoli-pack", {"extract", "level000.dat", "0", "first.lvl"}, dir.Path()).ExitCode,
        0);
    RunResult fromPack = RunTool("dravoli-render", {"LEVEL000.DAT:0", "a.png"}, dir.Path());
    RunResult fromFile = RunTool("dravoli-render", {"first.lvl", "b.png"}, dir.Path());
    ASSERT_EQ(fromPack.ExitCode, 0) << fromPack.Err;
    ASSERT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
    EXPECT_EQ(LoadPng(dir.File("a.png")).Rgb, LoadPng(dir.File("b.png")).Rgb);
    // One past the last level is refused with the levels there are.
    RunResult past = RunTool("dravoli-render", {"level000.dat:4", "c.png"}, dir.Path());
    EXPECT_NE(past.ExitCode, 0);
    EXPECT_NE(past.Err.find("#0..#3"), std::string::npos) << past.Err;
}

} // namespace
