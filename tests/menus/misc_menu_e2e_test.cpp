// The miscellaneous menu in the real program: its keys, and the menu taken off
// and put back around the change of graphic set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_image.h"
#include "menus/menus_support.h"
#include "ui/color_scheme.h"

namespace {

constexpr int MenuX1 = 30, MenuY1 = 40, MenuX2 = 290, MenuY2 = 122;

TEST(MiscMenuE2E, OnlyItsKeysActCancelledDialogsReturnToItAChangedSetClosesIt) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::string script = "wait 5\nkey Alt+m\nwait 5\ndump open.dmp\n";
    // USAGE STATISTICS answers to u and S only.
    script += "key s\nkey U\nkey x\nwait 5\ndump keys.dmp\n";
    script += "key l\nwait 5\ndump checking.dmp\nkey Escape\nwait 5\ndump checked.dmp\n";
    script += "key g\nwait 5\nkey Escape\nwait 5\ndump cancelled.dmp\n";
    script += "key G\nwait 5\ntype 1\nkey Enter\nwait 5\ndump changed.dmp\n";
    script += SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    EXPECT_TRUE(
        TextPixelsHave(open, 38, 45, "CHOOSE ONE OF MISCELLANEOUS ACTIONS :", ColLabelText));
    EXPECT_TRUE(CaptionShows(open, 165, 73, 110, 11, "USAGE STATISTICS"));
    EXPECT_TRUE(CaptionShows(open, 45, 88, 110, 11, "CHANGE GRAPHICS"));
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("keys.dmp")), 0, 0, 319, 199));
    // The level check's dialog runs without the menu under it; cancelled, the menu returns.
    EXPECT_TRUE(AreaLacks(LoadDump(dir.File("checking.dmp")), MenuX1, MenuY1, MenuX1 + 15, MenuY2,
                          ColPanelFace));
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("checked.dmp")), 0, 0, 319, 199));
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("cancelled.dmp")), 0, 0, 319, 199));
    EXPECT_TRUE(
        AreaLacks(LoadDump(dir.File("changed.dmp")), MenuX1, MenuY1, MenuX2, MenuY2, ColPanelFace));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    EXPECT_EQ(saved.Bytes[OffsetGraphicSetNumber + 1], 1);
}

// A set whose picture file holds only its first section passes the presence
// test but fails to load, after the loader has worked in its buffer; the
// menu that returns after Escape must be the menu, not those bytes.
TEST(MiscMenuE2E, AFailedLoadThenEscapeBringsTheMenuBackClean) {
    TempDir dir;
    WriteSampleData(dir.Path());
    WriteFileBytes(dir.File("ground2o.dat"), ReadFileBytes(dir.File("ground0o.dat")));
    std::vector<uint8_t> pictures = ReadFileBytes(dir.File("vgagr0.dat"));
    ASSERT_GT(pictures.size(), 10u);
    const size_t firstSection = static_cast<size_t>(pictures[8]) << 8 | pictures[9];
    ASSERT_LT(firstSection, pictures.size());
    pictures.resize(firstSection);
    WriteFileBytes(dir.File("vgagr2.dat"), pictures);

    std::string script = "wait 5\nkey Alt+m\nwait 5\ndump open.dmp\n";
    script += "key g\nwait 5\ntype 2\nkey Enter\nwait 5\ndump refused.dmp\n";
    script += "key Enter\nwait 5\nkey Escape\nwait 5\ndump back.dmp\n";
    script += "key Escape\nwait 5\n" + std::string(Quit);
    ASSERT_TRUE(RunScript(dir.Path(), script));

    EXPECT_TRUE(TextPixelsHave(LoadDump(dir.File("refused.dmp")), 70 + (180 - 6 * 26) / 2,
                               70 + 4 + 6, "CAN NOT LOAD LEVEL GRAPHIC", ColMessageText));
    EXPECT_TRUE(
        SameArea(LoadDump(dir.File("open.dmp")), LoadDump(dir.File("back.dmp")), 0, 0, 319, 199));
}

// A set whose pictures the decoder refuses ends the program through the
// failure screen; the menu must not hold it open.
TEST(MiscMenuE2E, ACodecFailureWhileChangingTheSetEndsTheProgram) {
    TempDir dir;
    WriteSampleData(dir.Path());
    WriteFileBytes(dir.File("ground3o.dat"), ReadFileBytes(dir.File("ground0o.dat")));
    std::vector<uint8_t> pictures = ReadFileBytes(dir.File("vgagr0.dat"));
    ASSERT_GT(pictures.size(), 10u);
    pictures[0] = 8; // more final bits than a byte holds
    WriteFileBytes(dir.File("vgagr3.dat"), pictures);

    // The failure screen's Escape, then Escape for the offered save's name.
    const RunResult r =
        RunDravoli(dir.Path(), "wait 5\nkey Alt+m\nwait 5\nkey g\nwait 5\ntype 3\n"
                               "key Enter\nwait 5\nkey Escape\nwait 5\nkey Escape\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
}

} // namespace
