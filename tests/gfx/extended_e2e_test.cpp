// Our sample level of an extended set in the real program and in
// dravoli-render: drawn with its picture when vgaspec0.dat is there, through
// undo and redo, and a notice naming the file when it is not.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/codec.h"
#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "level/renderer.h"
#include "sim/play_state.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "support/screen_checks.h"
#include "ui/color_scheme.h"

namespace {

constexpr const char *Quit = "key Escape\nwait 5\nkey y\n";

class SpecialSampleTest : public ::testing::Test {
  protected:
    TempDir Dir;
    std::filesystem::path Previous = std::filesystem::current_path();
    std::vector<uint8_t> Terrain = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Objects = std::vector<uint8_t>(ImageStoreBytes, 0);
    std::vector<uint8_t> Work = std::vector<uint8_t>(ImageStoreBytes, 0);
    LevelImageRecord Level{};

    void SetUp() override {
        WriteSampleData(Dir.Path());
        std::filesystem::current_path(Dir.Path());
        const std::vector<uint8_t> bytes = ReadFileBytes("extended.lvl");
        ASSERT_EQ(bytes.size(), 2048u);
        std::copy(bytes.begin(), bytes.end(), Level.Bytes);
        ASSERT_EQ(Level.Bytes[27], 0);
        ASSERT_EQ(Level.Bytes[29], 1); // extended set 0
        ASSERT_TRUE(LoadGraphicSet(0, Terrain.data(), Objects.data(), Work.data()));
    }
    void TearDown() override { std::filesystem::current_path(Previous); }

    // The view at viewX as the editor's renderer draws it, with the picture
    // or without.
    std::vector<uint8_t> View(int viewX, bool picture) {
        std::vector<uint8_t> out(RenderBytes);
        RenderLevel(Level, static_cast<int16_t>(viewX), Terrain.data(), Objects.data(), out.data(),
                    0x2B, SteelPatternColour, picture ? LevelSpecialPicture(Level) : nullptr);
        return out;
    }
    // Pixels of the view rows of a dump that differ from a render (the pointer
    // and the selection frame may account for a few).
    static int Differences(const ScreenDump &d, const std::vector<uint8_t> &view) {
        int n = 0;
        for (int i = 0; i < RenderBytes; ++i)
            n += d.Pixels[i] != view[i];
        return n;
    }
    static int PictureColours(const ScreenDump &d) {
        int n = 0;
        for (int i = 0; i < RenderBytes; ++i)
            n += d.Pixels[i] >= SpecialColourBase && d.Pixels[i] < SpecialColourBase + 8;
        return n;
    }
};

TEST_F(SpecialSampleTest, EditorDrawsThePictureAndKeepsItInStepWithUndo) {
    const RunResult r = RunDravoli(Dir.Path(), LoadDirectly("extended.lvl") + "dump loaded.bin\n" +
                                                   "key Ctrl+z\nwait 5\ndump undone.bin\n" +
                                                   "key Ctrl+y\nwait 5\ndump redone.bin\n" + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ASSERT_EQ(LoadSpecialPicture(1), SpecialPictureStatus::Loaded);
    const std::vector<uint8_t> view = View(304, true);
    const ScreenDump loaded = LoadDump(Dir.File("loaded.bin"));
    ASSERT_TRUE(loaded.Ok);
    // No notice: the view is the render, up to the pointer.
    EXPECT_LT(Differences(loaded, view), 31 * 31);
    EXPECT_GT(PictureColours(loaded), 10000);
    for (int v = 0; v < 8; ++v)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(loaded.Palette[SpecialColourBase + v][c],
                      SpecialPictureState.Picture.Palette[3 * v + c]);
    // The set's colours stay the set's.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(loaded.Palette[9][c], GroundData[CustomPaletteOffset() + 3 + c]);
    // Undone past the load: a new level, no picture; redone: the picture again.
    const ScreenDump undone = LoadDump(Dir.File("undone.bin"));
    ASSERT_TRUE(undone.Ok);
    EXPECT_EQ(PictureColours(undone), 0);
    const ScreenDump redone = LoadDump(Dir.File("redone.bin"));
    ASSERT_TRUE(redone.Ok);
    EXPECT_LT(Differences(redone, view), 31 * 31);
}

// The fast screen jump draws the level behind its panel as the view moves.
TEST_F(SpecialSampleTest, ScreenJumpShowsThePicture) {
    const RunResult r =
        RunDravoli(Dir.Path(), LoadDirectly("extended.lvl") + "key Alt+m\nwait 5\nkey j\nwait 5\n" +
                                   "key Right\nwait 5\ndump jump.bin\nkey Escape\nwait 5\n" + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump jump = LoadDump(Dir.File("jump.bin"));
    ASSERT_TRUE(jump.Ok);
    // Below the panel (rows 72..159) the view at 314 with its picture.
    const std::vector<uint8_t> view = View(314, true);
    int differences = 0, picture = 0;
    for (int i = 72 * 320; i < RenderBytes; ++i) {
        differences += jump.Pixels[i] != view[i];
        picture += view[i] >= SpecialColourBase;
    }
    EXPECT_GT(picture, 10000);
    EXPECT_LT(differences, 31 * 31);
}

// The play-test's terrain is the level as the renderer draws it: the
// picture's pixels are ground the lemmings walk on.
TEST_F(SpecialSampleTest, PlayTerrainHoldsThePicture) {
    static PlayRecord play;
    ASSERT_NE(LevelSpecialPicture(Level), nullptr);
    StartPlay(play, Level, Terrain.data());
    const std::vector<uint8_t> view = View(640, true);
    for (int y = 0; y < RenderHeight; ++y)
        for (int c = 0; c < RenderWidth; ++c)
            ASSERT_EQ(play.Terrain[y * WorldWidth + 640 + c], view[y * RenderWidth + c])
                << c << ", " << y;
}

// dravoli-play plays on the picture; without its file it warns.
TEST_F(SpecialSampleTest, PlayToolWarnsWithoutThePicture) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "missing");
        if (!present) std::filesystem::remove(Dir.File("vgaspec0.dat"));
        const RunResult r = RunTool("dravoli-play", {"extended.lvl", "--frames", "1"}, Dir.Path());
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Err.find("vgaspec0.dat") != std::string::npos, !present) << r.Err;
    }
}

TEST_F(SpecialSampleTest, EditorNamesAMissingFileAndShowsTheLevelWithoutIt) {
    std::filesystem::remove(Dir.File("vgaspec0.dat"));
    const RunResult r = RunDravoli(Dir.Path(), LoadDirectly("extended.lvl") + "dump notice.bin\n" +
                                                   "key Enter\nwait 5\ndump after.bin\n" + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const ScreenDump notice = LoadDump(Dir.File("notice.bin"));
    ASSERT_TRUE(notice.Ok);
    EXPECT_TRUE(MessageLineShows(notice, 70, 45, 180, 1, "THIS LEVEL USES EXTENDED"));
    EXPECT_TRUE(MessageLineShows(notice, 70, 45, 180, 3, "GRAPHIC SET #0 . ITS FILE"));
    EXPECT_TRUE(MessageLineShows(notice, 70, 45, 180, 5, "VGASPEC0.DAT"));
    EXPECT_TRUE(MessageLineShows(notice, 70, 45, 180, 7, "COULD NOT BE READ."));
    const ScreenDump after = LoadDump(Dir.File("after.bin"));
    ASSERT_TRUE(after.Ok);
    EXPECT_EQ(PictureColours(after), 0);
    EXPECT_LT(Differences(after, View(304, false)), 31 * 31);
}

// dravoli-render draws the picture in its colours, in the whole level and in
// a view, and only with the terrain shown; without the file it warns and
// draws the level with the normal set.
TEST_F(SpecialSampleTest, RenderToolDrawsThePictureOrWarns) {
    ASSERT_EQ(LoadSpecialPicture(1), SpecialPictureStatus::Loaded);
    const SpecialPictureRecord &picture = SpecialPictureState.Picture;
    const struct {
        const char *Name;
        std::vector<std::string> Options;
        int Left; // level x of the picture's column 0
        bool Present, Shown;
    } cases[] = {
        {"whole level", {}, 0, true, true},
        {"view at 304", {"--view", "304"}, 304, true, true},
        {"view at 1000", {"--view", "1000"}, 1000, true, true},
        {"terrain hidden", {"--flags", "29"}, 0, true, false},
        {"file missing", {}, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Present) std::filesystem::remove(Dir.File("vgaspec0.dat"));
        std::vector<std::string> args = c.Options;
        args.insert(args.end(), {"extended.lvl", "out.png"});
        const RunResult r = RunTool("dravoli-render", args, Dir.Path());
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Err.find("vgaspec0.dat") != std::string::npos, !c.Present) << r.Err;
        const RgbImage png = LoadPng(Dir.File("out.png"));
        ASSERT_TRUE(png.Ok);
        // The picture's pixels in the picture: all but those parts cover.
        int matches = 0, shown = 0;
        for (int y = 0; y < SpecialPictureHeight; ++y)
            for (int px = 0; px < png.Width; ++px) {
                const int x = c.Left + px - SpecialPictureLeft;
                if (x < 0 || x >= SpecialPictureWidth) continue;
                const uint8_t v = picture.Pixels[y * SpecialPictureWidth + x];
                if (v == 0) continue;
                ++shown;
                const uint8_t *rgb = &png.Rgb[(y * png.Width + px) * 3];
                bool same = true;
                for (int k = 0; k < 3; ++k) {
                    const int six = picture.Palette[3 * v + k];
                    same = same && rgb[k] == (six << 2 | six >> 4);
                }
                matches += same;
            }
        ASSERT_GT(shown, 1000);
        if (c.Shown)
            EXPECT_GT(matches, shown * 9 / 10);
        else
            EXPECT_LT(matches, shown / 10);
    }
}

} // namespace
