// The context menu in the real program: where it opens, how it closes, and
// the parts it adds or copies at the clicked point.
#include <gtest/gtest.h>

#include <string>

#include "level/level_image.h"
#include "menus/menus_support.h"
#include "ui/color_scheme.h"

namespace {

std::string At(const char *command, int x, int y) {
    return std::string(command) + " " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\n";
}

// The menu's buttons: 114 x 9 at these offsets from its corner.
constexpr int ButtonOffsets[4] = {3, 14, 25, 38};

TEST(ContextMenuE2E, OpensInsideTheViewAndOnlyALeftPressOutsideClosesIt) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::string script = "wait 5\n" + At("move", 10, 10) + "dump before.dmp\n";
    // A right click at (300, 150) on empty space: no room right of or below it.
    script += At("rclick", 300, 150) + At("move", 10, 10) + "dump open.dmp\n";
    script += At("rclick", 10, 10) + "dump right.dmp\n";
    script += At("click", 10, 10) + "dump closed.dmp\n" + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    ASSERT_TRUE(open.Ok);
    EXPECT_EQ(open.At(180, 100), ColLight);
    EXPECT_EQ(open.At(300, 150), ColShadow);
    EXPECT_EQ(open.At(190, 113), ColPanelFace); // between two buttons
    EXPECT_NE(open.At(179, 99), ColLight);
    const char *const captions[4] = {"NEW INTER. OBJECT", "NEW TERRAIN PIECE", "NEW STEEL AREA",
                                     "FAST SCREEN JUMP"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(CaptionShows(open, 183, 100 + ButtonOffsets[i], 114, 9, captions[i]));
    EXPECT_TRUE(TextPixelsHave(open, 187, 134, "------------------", ColLabelText));

    // A right click outside does nothing; a left one closes the menu and
    // leaves the view as it was.
    EXPECT_TRUE(SameArea(open, LoadDump(dir.File("right.dmp")), 0, 0, 319, 199));
    EXPECT_TRUE(SameArea(LoadDump(dir.File("before.dmp")), LoadDump(dir.File("closed.dmp")), 0, 0,
                         319, 159));
}

TEST(ContextMenuE2E, NewSteelAreaGoesToTheClickedPointAlignedTo4) {
    TempDir dir;
    WriteSampleData(dir.Path());
    // The start's new level shows level x 632 at the left edge.
    std::string script = "wait 5\n" + At("rclick", 101, 47) + At("click", 104 + 57, 47 + 25 + 4);
    // Near the bottom-right corner the menu opens up and to the left of the pointer.
    script += At("rclick", 310, 155) + "dump second.dmp\n" + At("click", 193 + 57, 105 + 25 + 4);
    script += SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    EXPECT_TRUE(
        CaptionShows(LoadDump(dir.File("second.dmp")), 193, 105 + 25, 114, 9, "NEW STEEL AREA"));
    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    ASSERT_TRUE(SteelSlotUsed(saved, 0));
    ASSERT_TRUE(SteelSlotUsed(saved, 1));
    const SteelEntry first = ReadSteelEntry(saved, 0), second = ReadSteelEntry(saved, 1);
    EXPECT_EQ(first.X, 732); // 632 + 101
    EXPECT_EQ(first.Y, 44);  // 47
    EXPECT_EQ(first.Width, 32);
    EXPECT_EQ(first.Height, 32);
    EXPECT_EQ(second.X, 940); // 632 + 310
    EXPECT_EQ(second.Y, 152); // 155
    EXPECT_FALSE(SteelSlotUsed(saved, 2));
}

TEST(ContextMenuE2E, ReplicateObjectCopiesItToTheClickedPoint) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const SamplePart object = SampleObject(dir.Path(), 64, 60);
    ASSERT_GE(object.Number, 0);
    LevelImageRecord level = EmptyLevel();
    WriteObjectEntry(level, 0,
                     ObjectEntry{96, 20, static_cast<uint8_t>(object.Number), UpsideDown});
    WriteLevel(dir.File("in.lvl"), level);

    const int cx = 96 + object.Width / 2 + 1, cy = 20 + object.Height / 2;
    std::string script = LoadDirectly("in.lvl") + At("rclick", cx, cy) + "dump open.dmp\n";
    script += At("click", cx + 60, cy + 14 + 4) + SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    const ScreenDump open = LoadDump(dir.File("open.dmp"));
    EXPECT_TRUE(CaptionShows(open, cx + 3, cy + 3, 114, 9, "OBJECT PROPERTIES"));
    EXPECT_TRUE(CaptionShows(open, cx + 3, cy + 25, 114, 9, "REMOVE OBJECT"));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    ASSERT_TRUE(ObjectSlotUsed(saved, 1));
    const ObjectEntry copy = ReadObjectEntry(saved, 1);
    EXPECT_EQ(copy.X, cx / 8 * 8);
    EXPECT_EQ(copy.Y, cy);
    EXPECT_EQ(copy.ObjectNumber, object.Number);
    EXPECT_EQ(copy.Flags, UpsideDown);
    EXPECT_EQ(ReadObjectEntry(saved, 0).X, 96);
    EXPECT_FALSE(ObjectSlotUsed(saved, 2));
}

// Dismissing the menu with a press outside it and moving on with the button
// down is no drag: the part taken before stays where it was.
TEST(ContextMenuE2E, ThePressThatClosesTheMenuDragsNothing) {
    TempDir dir;
    WriteSampleData(dir.Path());
    std::string script = "wait 5\n" + At("rclick", 101, 47) + At("click", 104 + 57, 47 + 25 + 4);
    script += At("click", 110, 50) + At("rclick", 110, 50) + At("move", 250, 20);
    script += "down\nwait 5\n" + At("move", 270, 30) + At("move", 280, 40) + "up\nwait 5\n";
    script += SaveDirectly("out.lvl") + Quit;
    ASSERT_TRUE(RunScript(dir.Path(), script));

    LevelImageRecord saved{};
    ASSERT_TRUE(ReadLevel(dir.File("out.lvl"), saved));
    const SteelEntry steel = ReadSteelEntry(saved, 0);
    EXPECT_EQ(steel.X, 732);
    EXPECT_EQ(steel.Y, 44);
}

} // namespace
