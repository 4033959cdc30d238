// The level check, the usage statistics and the graphic set change in the
// real program, reached through the MISC menu; results are read back from a
// directly saved level and from screen dumps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "level_ops/scripted.h"
#include "platform/video.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "ui/color_scheme.h"

namespace {

// Escape followed by y to the question after it ends the program, so RunDravoli can report exit
// code 0.
constexpr const char *Quit = "key Escape\nkey y\n";

// A level of set 0 made in-process and written as a direct level file.
void WriteLevel(const std::string &path) {
    // The whole image, LevelImageBytes long, is written byte for byte, so the program loads
    // exactly what the test built.
    WriteFileBytes(path,
                   std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));
}

LevelImageRecord ReadLevel(const std::string &path) {
    LevelImageRecord level{};
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // A wrong size fails the test but still returns a zeroed record, which the later checks then
    // read.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(LevelImageBytes));
    if (bytes.size() == LevelImageBytes) std::memcpy(level.Bytes, bytes.data(), LevelImageBytes);
    return level;
}

// The first terrain descriptor of a ground file that is valid (or invalid).
int FirstPiece(const std::vector<uint8_t> &ground, int tableOffset, bool valid) {
    for (int n = 0; n < 64; ++n) {
        const int w = ground[tableOffset + n * 8], h = ground[tableOffset + n * 8 + 1];
        if ((h != 0 && w >= 8) == valid) return n;
    }
    return -1;
}

TEST(MiscToolsE2E, LevelCheckRemovesWhatItFindsAndTheStatisticsCountTheRest) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::vector<uint8_t> ground = ReadFileBytes(dir.File("ground0o.dat"));
    ASSERT_EQ(ground.size(), 1056u);
    // The terrain table is read at offset 448 of set 0's 1056-byte ground file; the
    // ChangeGraphicsE2E fixture reads set 1's 1040-byte file at 432.
    const int good = FirstPiece(ground, 448, true), bad = FirstPiece(ground, 448, false);
    ASSERT_GE(good, 0);
    ASSERT_GE(bad, 0) << "the sample set has no invalid piece";

    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    // Pieces are placed at X 640 + 8i; entries 5, 9 and 12 get the invalid piece and all others
    // the valid one.
    for (int i = 0; i < 15; ++i) {
        const bool invalid = i == 5 || i == 9 || i == 12;
        WriteTerrainEntry(LevelImage, i,
                          TerrainEntry{static_cast<int16_t>(640 + 8 * i), 60,
                                       static_cast<uint8_t>(invalid ? bad : good), 0});
    }
    // Object slot 4 is written by hand: the stored X word 1600 reads as 1584, the first column
    // outside. Byte 7 gets the 0x0F that WriteObjectEntry writes, so the slot counts as used, and
    // its number byte stays 0.
    SetLevelWord(LevelImage, OffsetObjects + 8 * 4, 1600); // x 1584: outside
    LevelImage.Bytes[OffsetObjects + 8 * 4 + 7] = 0x0F;
    // Steel 2 at Y 160 is outside; steel 3 at Y 156 starts on a row inside and stays.
    WriteSteelEntry(LevelImage, 2, SteelEntry{700, 160, 8, 8});
    WriteSteelEntry(LevelImage, 3, SteelEntry{700, 156, 8, 8});
    WriteLevel(dir.File("check.lvl"));

    // Three questions (invalid pieces, the object, the steel area), all YES;
    // then the box about play: the level has neither entrance nor exit.
    std::string script = LoadDirectly("check.lvl");
    // Alt+m opens the MISC menu, and l picks the level check; later u picks the statistics. Each
    // wait 5 comes before the next key or dump.
    script += "key Alt+m\nwait 5\nkey l\nwait 5\ndump dialog.dump\nkey Enter\nwait 5\n";
    // The three y keys answer, in order, the invalid pieces, the object outside and the steel area
    // outside.
    script += "dump question.dump\nkey y\nwait 5\nkey y\nwait 5\nkey y\nwait 5\n";
    script += "dump play.dump\nkey Enter\nwait 5\n";
    script += "key Alt+m\nwait 5\nkey u\nwait 5\ndump usage.dump\nkey Enter\nwait 5\n";
    script += SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump dialog = LoadDump(dir.File("dialog.dump"));
    ASSERT_TRUE(dialog.Ok);
    EXPECT_TRUE(ShowsText(dialog, 56, 20, "WHEN CHECKING LEVEL LOOK FOR :", ColLabelText));
    const ScreenDump question = LoadDump(dir.File("question.dump"));
    ASSERT_TRUE(question.Ok);
    EXPECT_TRUE(ShowsLine(question, 40, 50, 240, 1, "THERE ARE 3 INVALID"));
    EXPECT_TRUE(ShowsLine(question, 40, 50, 240, 3, "TERRAIN PIECES IN THE LEVEL."));
    const ScreenDump play = LoadDump(dir.File("play.dump"));
    ASSERT_TRUE(play.Ok);
    // Five lines: 51 rows, centred on the view's middle row.
    EXPECT_TRUE(ShowsLine(play, 50, 55, 220, 1, "THE LEVEL IS NOT READY TO PLAY :"));
    EXPECT_TRUE(ShowsLine(play, 50, 55, 220, 3, "NO ENTRANCE (OBJECT #1)"));
    EXPECT_TRUE(ShowsLine(play, 50, 55, 220, 4, "NO EXIT"));

    const LevelImageRecord out = ReadLevel(dir.File("out.lvl"));
    // Removing three invalid pieces from 15 leaves 12, and the list closes up: entry 5 now holds
    // the old entry 6 at 640 + 48, and entry 11 holds the old entry 14 at 640 + 112.
    ASSERT_EQ(TerrainCount(out), 12);
    for (int i = 0; i < 12; ++i) {
        const TerrainEntry t = ReadTerrainEntry(out, i);
        EXPECT_EQ(t.PieceNumber, good) << i;
    }
    EXPECT_EQ(ReadTerrainEntry(out, 5).X, 640 + 8 * 6);
    EXPECT_EQ(ReadTerrainEntry(out, 11).X, 640 + 8 * 14);
    EXPECT_FALSE(ObjectSlotUsed(out, 4));
    EXPECT_FALSE(SteelSlotUsed(out, 2));
    EXPECT_TRUE(SteelSlotUsed(out, 3));

    const ScreenDump usage = LoadDump(dir.File("usage.dump"));
    ASSERT_TRUE(usage.Ok);
    // The counts after removal: no objects, 12 of 400 pieces, and one steel slot (slot 3).
    EXPECT_TRUE(ShowsText(usage, 210, 61, "00 / 32", ColLabelText));
    EXPECT_TRUE(ShowsText(usage, 204, 80, "012 /400", ColLabelText));
    EXPECT_TRUE(ShowsText(usage, 210, 99, "01 / 32", ColLabelText));
}

class ChangeGraphicsE2E : public ::testing::Test {
  protected:
    // Static buffers of BigBufferBytes are handed to the loader in SetUp as DataFileBuffer,
    // TerrainImages and ObjectImages.
    static inline uint8_t Scratch[BigBufferBytes];
    static inline uint8_t Terrain[BigBufferBytes];
    static inline uint8_t Objects[BigBufferBytes];

    void SetUp() override {
        WriteSampleData(dir_.Path());
        ASSERT_NE(getcwd(savedCwd_, sizeof savedCwd_), nullptr);
        DataFileBuffer = Scratch;
        TerrainImages = Terrain;
        ObjectImages = Objects;
        // A level with a piece of both sets in view.
        const std::vector<uint8_t> g0 = ReadFileBytes(dir_.File("ground0o.dat"));
        const std::vector<uint8_t> g1 = ReadFileBytes(dir_.File("ground1o.dat"));
        ASSERT_EQ(g1.size(), 1040u);
        int piece = -1;
        // Takes the first piece that is valid in both ground files, each read at its own table
        // offset, so the same level can be drawn with either set.
        for (int n = 0; n < 64 && piece < 0; ++n)
            if (g0[448 + n * 8 + 1] != 0 && g0[448 + n * 8] >= 8 && g1[432 + n * 8 + 1] != 0 &&
                g1[432 + n * 8] >= 8)
                piece = n;
        ASSERT_GE(piece, 0);
        GraphicSetState.CurrentGraphicSet = 0;
        NewLevel();
        // Eight pieces go diagonally from X 640, spaced 36 columns across and 8 rows down.
        for (int i = 0; i < 8; ++i)
            WriteTerrainEntry(LevelImage, i,
                              TerrainEntry{static_cast<int16_t>(640 + 36 * i),
                                           static_cast<int16_t>(40 + 8 * i),
                                           static_cast<uint8_t>(piece), 0});
        WriteLevel(dir_.File("set.lvl"));
    }

    // The view of the saved level as set n draws it, and that set's palette.
    void RenderWithSet(int n, const LevelImageRecord &level, std::vector<uint8_t> &view,
                       uint8_t (&palette)[16][3]) {
        // LoadGraphicSet is run from the data directory, and the old working directory is restored
        // before the result is checked, so a failed load still leaves the directory restored.
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
        const bool loaded = LoadGraphicSet(n, TerrainImages, ObjectImages, DataFileBuffer);
        ASSERT_EQ(chdir(savedCwd_), 0);
        ASSERT_TRUE(loaded);
        ApplySetPalette();
        std::memcpy(palette, Palette, sizeof palette);
        // The saved level is put into the global LevelImage before RenderLevel runs, and drawing
        // starts at the level's screen-start word.
        LevelImage = level;
        view.assign(RenderBytes, 0);
        RenderLevel(static_cast<int16_t>(GetLevelWord(level, OffsetScreenStart)), TerrainImages,
                    ObjectImages, view.data(), 0x2B);
    }

    TempDir dir_;
    char savedCwd_[4096];
};

// Escape in the set dialog must return to the MISC menu, whose text is dumped; g then reopens the
// dialog, and set 1 is confirmed.
TEST_F(ChangeGraphicsE2E, CancelledReturnsToTheMenuConfirmedDrawsTheNewSet) {
    // The pointer waits on the control panel so the view is clean in the dumps.
    std::string script = LoadDirectly("set.lvl") + "move 300 195\nwait 5\n";
    script += "key Alt+m\nwait 5\nkey g\nwait 5\nkey Escape\nwait 5\ndump menu.dump\n";
    script += "key g\nwait 5\ntype 1\nkey Enter\nwait 5\ndump view.dump\n";
    script += SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir_.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const ScreenDump menu = LoadDump(dir_.File("menu.dump"));
    ASSERT_TRUE(menu.Ok);
    EXPECT_TRUE(ShowsText(menu, 38, 45, "CHOOSE ONE OF MISCELLANEOUS ACTIONS :", ColLabelText));

    const LevelImageRecord out = ReadLevel(dir_.File("out.lvl"));
    // The saved level keeps 0 at OffsetGraphicSetNumber and holds the new set 1 in the byte after
    // it.
    EXPECT_EQ(out.Bytes[OffsetGraphicSetNumber], 0);
    EXPECT_EQ(out.Bytes[OffsetGraphicSetNumber + 1], 1);

    std::vector<uint8_t> set0, set1;
    uint8_t palette0[16][3], palette1[16][3];
    RenderWithSet(0, out, set0, palette0);
    RenderWithSet(1, out, set1, palette1);
    // The two sets must draw the level differently, or a match with set 1 would prove nothing.
    ASSERT_NE(set0, set1);
    const ScreenDump view = LoadDump(dir_.File("view.dump"));
    ASSERT_TRUE(view.Ok);
    // Only the first RenderBytes pixels of the dump, the level view, are compared with set 1's
    // drawing; the dumped palette is compared with set 1's palette below.
    EXPECT_TRUE(std::equal(set1.begin(), set1.end(), view.Pixels.begin()))
        << "the view is not the level drawn with set 1";
    EXPECT_EQ(std::memcmp(palette1, view.Palette, sizeof palette1), 0);
}

} // namespace
