// The real program, headless: direct level files through the FILES menu, and
// picking and replicating a part with the mouse and the Insert key.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "support/e2e.h"
#include "support/level_files.h"

namespace {

constexpr const char *Quit = "key Escape\nkey y\n";

TEST(LevelFilesE2E, LoadAndSaveDirectlyKeepEveryByte) {
    TempDir dir;
    WriteSampleData(dir.Path());
    // A level with a version mark and a title of its own.
    std::vector<uint8_t> mine = ReadFileBytes(dir.File("sample.lvl"));
    ASSERT_EQ(mine.size(), 2048u);
    mine[30] = 0x01;
    mine[31] = 0x02;
    std::memcpy(mine.data() + 2016, "OLDER EDITOR'S LEVEL            ", 32);
    WriteFileBytes(dir.File("mine.lvl"), mine);

    RunResult r = RunDravoli(dir.Path(), LoadDirectly("mine.lvl") + SaveDirectly("out.lvl") + Quit);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("out.lvl")), mine);
}

TEST(LevelFilesE2E, OverwriteAnsweredNoKeepsTheFile) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::vector<uint8_t> sample = ReadFileBytes(dir.File("sample.lvl"));
    // The menu stays open after NO; Escape closes it.
    RunResult r = RunDravoli(dir.Path(), "key Alt+f\nwait 5\nkey v\nwait 5\ntype sample.lvl\n"
                                         "key Enter\nwait 5\nkey n\nwait 5\nkey Escape\nwait 5\n" +
                                             std::string(Quit));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("sample.lvl")), sample);
}

TEST(LevelFilesE2E, ClickAPieceAndReplicateItWithInsert) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::vector<uint8_t> ground = ReadFileBytes(dir.File("ground0o.dat"));
    ASSERT_EQ(ground.size(), 1056u);
    const int width = ground[448 + 8], height = ground[448 + 8 + 1]; // piece 1
    ASSERT_GE(width, 8);
    ASSERT_GT(height, 0);

    // One upside-down piece 1 at (700, 60) of graphic set 0, the view at 632.
    GraphicSetState.CurrentGraphicSet = 0;
    NewLevel();
    WriteTerrainEntry(LevelImage, 0, TerrainEntry{700, 60, 1, UpsideDown});
    WriteFileBytes(dir.File("one.lvl"),
                   std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes));

    std::string script = LoadDirectly("one.lvl");
    script += "click " + std::to_string(700 - 632 + width / 2) + " " +
              std::to_string(60 + height / 2) + "\nwait 5\n";
    script += "move 200 100\nwait 5\nkey Insert\nwait 5\n";
    script += SaveDirectly("two.lvl") + Quit;
    RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    std::vector<uint8_t> two = ReadFileBytes(dir.File("two.lvl"));
    ASSERT_EQ(two.size(), 2048u);
    LevelImageRecord saved{};
    std::memcpy(saved.Bytes, two.data(), LevelImageBytes);
    ASSERT_EQ(TerrainCount(saved), 2);
    TerrainEntry original = ReadTerrainEntry(saved, 0);
    TerrainEntry copy = ReadTerrainEntry(saved, 1);
    EXPECT_EQ(original.X, 700);
    EXPECT_EQ(original.Y, 60);
    EXPECT_EQ(copy.X, 632 + 200); // the copy's corner at the pointer
    EXPECT_EQ(copy.Y, 100);
    EXPECT_EQ(copy.PieceNumber, 1);
    EXPECT_EQ(copy.Flags, UpsideDown);
}

} // namespace
