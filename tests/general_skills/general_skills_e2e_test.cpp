// The real program, headless: GENERAL and SKILL # (buttons and Alt keys) on a
// new level, the level saved directly afterwards, and the skill pictures of
// both colour variants as the graphic set selects them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "support/e2e.h"
#include "support/level_files.h"
#include "ui/color_scheme.h"

namespace {

// Escape and then y end every script, so the run can end with the exit code 0 that each test
// checks after RunDravoli.
constexpr const char *Quit = "key Escape\nkey y\n";

// Clicks the field, waits, types and accepts with Enter, then waits again so the next command sees
// the updated dialog; TypeInto(140, 75, "95") gives "click 140 75\nwait 2\ntype 95\nkey
// Enter\nwait 2\n".
std::string TypeInto(int x, int y, const std::string &text) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ntype " + text +
           "\nkey Enter\nwait 2\n";
}

// A new level of graphic set 0, as start-up makes it.
std::vector<uint8_t> NewLevelBytes() {
    // Every byte not set below stays zero, so a comparison against this image also catches stray
    // writes anywhere in the 2048 bytes.
    std::vector<uint8_t> level(2048, 0);
    const uint8_t head[32] = {0, 50, 0, 40, 0, 20, 0, 5,  0, 10,  0, 10, 0, 10, 0, 10,
                              0, 10, 0, 10, 0, 10, 0, 10, 2, 120, 0, 0,  0, 0,  1, 5};
    std::memcpy(level.data(), head, 32);
    // Bytes 288 to 1887 (1600 of them) are 0xFF.
    std::memset(level.data() + 288, 0xFF, 1600);
    // The name field is the last 32 bytes, 2016 to 2047, space-padded to its full width.
    std::memcpy(level.data() + 2016, " Dravoli generated Level        ", 32);
    return level;
}

// The dumps before and after the dialog, both taken with the pointer at the same spot, compare the
// level view; the saved file gives the stored fields.
TEST(GeneralSkillsE2E, GeneralButtonEditsAndConfirmStoresTheLevelsFeatures) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::string script =
        "move 100 80\nwait 5\ndump before.dump\nclick 110 170\nwait 5\n" +
        TypeInto(150, 44, "Hill") + TypeInto(140, 75, "95") + TypeInto(140, 89, "90") +
        TypeInto(267, 62, "09") + TypeInto(267, 80, "99") + TypeInto(267, 98, "1300") +
        TypeInto(143, 107, "9") + "click 130 128\nwait 5\nmove 100 80\nwait 5\ndump after.dump\n" +
        SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    std::vector<uint8_t> expected = NewLevelBytes();
    // The first four words, stored high byte first, take the values the dialog kept, which need
    // not be the text typed into the fields.
    const uint8_t head[8] = {0, 99, 0, 80, 0, 80, 0, 9};
    std::memcpy(expected.data(), head, 8);
    // The word at 24 is stored high byte first: 1264 / 256 = 4 and 1264 % 256 = 240.
    expected[24] = 1264 / 256;
    expected[25] = 1264 % 256;
    expected[27] = 9;
    // Only the first four name bytes change; the rest of the padded name keeps its bytes from the
    // new level.
    std::memcpy(expected.data() + 2016, "Hill", 4);
    EXPECT_EQ(ReadFileBytes(dir.File("out.lvl")), expected);
    // Only the number was stored: the view is drawn with the same set as before.
    const ScreenDump before = LoadDump(dir.File("before.dump"));
    const ScreenDump after = LoadDump(dir.File("after.dump"));
    ASSERT_TRUE(before.Ok && after.Ok);
    // Only the first 160 rows of 320 pixels are compared, which leaves out the panel the dialog
    // was drawn over.
    EXPECT_TRUE(
        std::equal(before.Pixels.begin(), before.Pixels.begin() + 160 * 320, after.Pixels.begin()));
}

// Key 3 edits the bombers and the click edits the floaters; key 8 with Escape drops its 42, so the
// diggers keep 10, and the final Enter confirms the dialog.
TEST(GeneralSkillsE2E, SkillCountsTypedByKeyAndMouseAreStored) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::string script = "key Alt+s\nwait 5\nkey 3\nwait 2\ntype 99\nkey Enter\nwait 2\n"
                               "click 94 90\nwait 2\ntype 0\nkey Enter\nwait 2\n"
                               "key 8\nwait 2\ntype 42\nkey Escape\nwait 2\n"
                               "key Enter\nwait 5\n" +
                               SaveDirectly("out.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    std::vector<uint8_t> expected = NewLevelBytes();
    // The skill counts are big-endian words from byte 8, so word 1 (floaters) has its low byte at
    // 11 and word 2 (bombers) at 13.
    expected[11] = 0;    // floaters: "00"
    expected[13] = 0x63; // bombers: 99
    EXPECT_EQ(ReadFileBytes(dir.File("out.lvl")), expected);
}

// first.lvl is saved before any dialog; both dialogs are then edited and left by Escape or CANCEL,
// so second.lvl must equal first.lvl, which must equal a new level.
TEST(GeneralSkillsE2E, CancelledDialogsLeaveTheLevelAsItWas) {
    TempDir dir;
    WriteSampleData(dir.Path());
    const std::string script =
        SaveDirectly("first.lvl") + "key Alt+g\nwait 5\n" + TypeInto(150, 44, "X") +
        TypeInto(140, 75, "10") + TypeInto(267, 98, "0000") + TypeInto(143, 107, "7") +
        "click 220 111\nwait 2\nkey Escape\nwait 5\nclick 110 186\nwait 5\n"
        "key 1\nwait 2\ntype 55\nkey Enter\nwait 2\nclick 185 105\nwait 5\n" +
        SaveDirectly("second.lvl") + Quit;
    const RunResult r = RunDravoli(dir.Path(), script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::vector<uint8_t> first = ReadFileBytes(dir.File("first.lvl"));
    EXPECT_EQ(first, NewLevelBytes());
    EXPECT_EQ(ReadFileBytes(dir.File("second.lvl")), first);
}

// Screen place and size of one skill picture; Offset counts from byte 3040 of dravoli.dat, and
// SlotBytes steps from variant 0 to variant 1, e.g. 14 * 14 + 4 = 200.
struct PictureSlot {
    int X, Y, Width, Height, Offset, SlotBytes;
};
constexpr PictureSlot Pictures[8] = {
    {62, 80, 14, 14, 1724, 200},  {88, 80, 14, 15, 2524, 214},  {113, 79, 16, 16, 804, 260},
    {140, 80, 14, 14, 404, 200},  {166, 80, 14, 14, 1324, 200}, {192, 80, 14, 14, 4, 200},
    {218, 80, 14, 15, 2952, 214}, {244, 80, 14, 14, 2124, 200},
};

// The parameter is the colour variant the changed set file should select.
class SkillPicturesE2E : public ::testing::TestWithParam<int> {};

// Variant 1 comes from a set whose colour 1 is red rather than blue.
TEST_P(SkillPicturesE2E, TheSetsVariantIsShown) {
    const int variant = GetParam();
    TempDir dir;
    WriteSampleData(dir.Path());
    std::vector<uint8_t> ground = ReadFileBytes(dir.File("ground0o.dat"));
    ASSERT_EQ(ground.size(), 1056u);
    // For variant 1 the set file is written back before the run, so the program reads the changed
    // bytes at start-up.
    if (variant == 1) {
        ground[1011] = 40;
        ground[1013] = 10;
        WriteFileBytes(dir.File("ground0o.dat"), ground);
    }
    const RunResult r =
        RunDravoli(dir.Path(), "key Alt+s\nwait 5\nmove 20 150\nwait 2\ndump skills.dump\n"
                               "key Escape\nwait 5\n" +
                                   std::string(Quit));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::vector<uint8_t> data = ReadFileBytes(dir.File("dravoli.dat"));
    ASSERT_EQ(data.size(), 7704u);
    const ScreenDump d = LoadDump(dir.File("skills.dump"));
    ASSERT_TRUE(d.Ok);
    EXPECT_TRUE(
        ShowsText(d, 56, 56, "PRESS BUTTON TO EDIT # OF ...     ", ColLabelText, ColPanelFace));
    // The count boxes are 26 pixels apart, with the text 5 pixels in from x = 58, and show the new
    // level's 10.
    for (int i = 0; i < 8; ++i) // the count boxes
        EXPECT_TRUE(ShowsText(d, 58 + 26 * i + 5, 71, "10", ColEditedText, ColTextBack));
    EXPECT_TRUE(ShowsText(d, 112, 103, "CONFIRM", ColButtonCaption, ColButtonFace));
    EXPECT_TRUE(ShowsText(d, 170, 103, "CANCEL", ColButtonCaption, ColButtonFace));
    for (const PictureSlot &p : Pictures) {
        // For the first slot in variant 1 the picture starts at 3040 + 1724 + 200 = 4964.
        const uint8_t *picture = data.data() + 3040 + p.Offset + variant * p.SlotBytes;
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x) {
                // A picture byte of 255 is drawn as the button face, not as colour 255.
                const uint8_t want =
                    picture[y * p.Width + x] == 255 ? ColButtonFace : picture[y * p.Width + x];
                // ASSERT stops at the first wrong pixel, so one bad picture gives one message, not
                // hundreds.
                ASSERT_EQ(d.At(p.X + x, p.Y + y), want)
                    << "picture at " << p.X << ": pixel (" << x << ", " << y << ")";
            }
    }
}

// Each picture check runs for both variants, 0 and 1.
INSTANTIATE_TEST_SUITE_P(Skills, SkillPicturesE2E, ::testing::Values(0, 1));

} // namespace
