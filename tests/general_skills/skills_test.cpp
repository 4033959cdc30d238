// The skills dialog in-process: the pictures of both colour variants from the
// data file and the letters without it, the name line, editing a count by key
// and by mouse, and the bytes CONFIRM and CANCEL leave in the level.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/skills.h"

namespace {

struct SkillPlace {
    int ButtonX;
    int PictureX, PictureY, Width, Height;
    int PictureOffset, SlotBytes; // in the block at 3040 of dravoli.dat
    const char *Letters;
    const char *Name;
};
constexpr SkillPlace Skills[8] = {
    {58, 62, 80, 14, 14, 1724, 200, "CM", "CLIMBERS"},
    {84, 88, 80, 14, 15, 2524, 214, "FT", "FLOATERS"},
    {110, 113, 79, 16, 16, 804, 260, "BM", "BOMBERS "},
    {136, 140, 80, 14, 14, 404, 200, "BK", "BLOCKERS"},
    {162, 166, 80, 14, 14, 1324, 200, "BD", "BUILDERS"},
    {188, 192, 80, 14, 14, 4, 200, "BS", "BASHERS "},
    {214, 218, 80, 14, 15, 2952, 214, "MN", "MINERS  "},
    {240, 244, 80, 14, 14, 2124, 200, "DG", "DIGGERS "},
};
constexpr const char *TitleLine = "PRESS BUTTON TO EDIT # OF ...     ";
constexpr const char *HintLine = " ENTER=ACCEPT , ESC=CANCEL :      ";
constexpr const char *Confirm = "click 130 105\n";
// The pointer on an empty part of the panel, then the screen.
std::string DumpAs(const std::string &name) {
    return "move 60 105\nwait 2\ndump " + name + "\n";
}

::testing::AssertionResult CountShows(const ScreenDump &d, int skill, const std::string &text) {
    return ShowsText(d, Skills[skill].ButtonX + 5, 71, text, ColEditedText, ColTextBack);
}
::testing::AssertionResult LineShows(const ScreenDump &d, const std::string &text) {
    return ShowsText(d, 56, 56, text, ColLabelText, ColPanelFace);
}

// Every pixel of the picture of `skill` in `variant`, 255 showing the button face.
::testing::AssertionResult PictureShown(const ScreenDump &d, const std::vector<uint8_t> &data,
                                        int skill, int variant) {
    const SkillPlace &s = Skills[skill];
    const uint8_t *picture = data.data() + 3040 + s.PictureOffset + variant * s.SlotBytes;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const uint8_t p = picture[y * s.Width + x];
            const uint8_t want = p == 255 ? ColButtonFace : p;
            if (d.At(s.PictureX + x, s.PictureY + y) != want)
                return ::testing::AssertionFailure()
                       << s.Name << " pixel (" << x << ", " << y << ") is "
                       << int(d.At(s.PictureX + x, s.PictureY + y)) << ", not " << int(want);
        }
    return ::testing::AssertionSuccess();
}

class SkillsDialog : public DialogTest {};

class SkillsVariant : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillsVariant, ShowsThePicturesOfTheCurrentVariantAndTheCounts) {
    const int variant = GetParam();
    const std::vector<uint8_t> data = ReadFileBytes(Dir + "/dravoli.dat");
    if (variant == 1) {
        // A set whose colour 1 is red rather than blue selects the other variant.
        ASSERT_EQ(16, GroundVariant);
        GroundData[1011] = 40;
        GroundData[1013] = 10;
    }
    Run("move 20 150\nwait 2\ndump open.dump\nkey Escape\n", EditSkills);
    ASSERT_EQ(variant, GraphicSetState.SkillIconVariant);
    const ScreenDump d = Dump("open.dump");
    EXPECT_TRUE(LineShows(d, TitleLine));
    for (int s = 0; s < 8; ++s) {
        EXPECT_TRUE(PictureShown(d, data, s, variant));
        EXPECT_TRUE(CountShows(d, s, "10"));
        // Where our two variants differ, the other one must not be what shows.
        const SkillPlace &p = Skills[s];
        const auto at = data.begin() + 3040 + p.PictureOffset;
        if (!std::equal(at, at + p.Width * p.Height, at + p.SlotBytes)) {
            EXPECT_FALSE(PictureShown(d, data, s, 1 - variant)) << p.Name;
        }
    }
    EXPECT_TRUE(ShowsText(d, 112, 103, "CONFIRM", ColButtonCaption, ColButtonFace));
    EXPECT_TRUE(ShowsText(d, 170, 103, "CANCEL", ColButtonCaption, ColButtonFace));
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillsVariant, ::testing::Values(0, 1));

// The data file put back after a test that took it away.
struct DataFileKept {
    std::string Path;
    std::vector<uint8_t> Bytes;
    explicit DataFileKept(const std::string &path) : Path(path), Bytes(ReadFileBytes(path)) {}
    ~DataFileKept() { WriteFileBytes(Path, Bytes); }
};

class SkillsWithoutPictures : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillsWithoutPictures, ShowTheLettersAndStillWork) {
    const int keptBytes = GetParam(); // -1: no file at all
    DataFileKept kept(Dir + "/dravoli.dat");
    if (keptBytes < 0)
        std::remove(kept.Path.c_str());
    else
        WriteFileBytes(kept.Path,
                       std::vector<uint8_t>(kept.Bytes.begin(), kept.Bytes.begin() + keptBytes));
    Run(DumpAs("letters.dump") + "key 1\nwait 2\ntype 07\nkey Enter\nwait 2\n" + Confirm,
        EditSkills);
    const ScreenDump d = Dump("letters.dump");
    for (const SkillPlace &s : Skills)
        EXPECT_TRUE(ShowsText(d, s.ButtonX + 5, 84, s.Letters, ColButtonCaption, ColButtonFace))
            << s.Name;
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetSkillCounts), 7);
}

// No file; a file that ends one byte before the block does.
INSTANTIATE_TEST_SUITE_P(Skills, SkillsWithoutPictures, ::testing::Values(-1, 3040 + 3407));

struct KeyEditCase {
    const char *Name;
    const char *Typed;
    const char *EndKey;
    const char *Shown;
};

class SkillsKeyEdit : public DialogTest, public ::testing::WithParamInterface<KeyEditCase> {};

TEST_P(SkillsKeyEdit, KeyThreeEditsTheBombersUnderTheHintLine) {
    const KeyEditCase &c = GetParam();
    Run(DumpAs("idle.dump") + "key 3\nwait 5\ndump editing.dump\ntype " + c.Typed + "\nkey " +
            c.EndKey + "\nwait 5\ndump after.dump\nkey Enter\n",
        EditSkills);
    EXPECT_TRUE(LineShows(Dump("idle.dump"), TitleLine));
    EXPECT_TRUE(LineShows(Dump("editing.dump"), HintLine));
    const ScreenDump after = Dump("after.dump");
    EXPECT_TRUE(LineShows(after, TitleLine));
    EXPECT_TRUE(CountShows(after, 2, c.Shown));
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetSkillCounts + 4), std::stoi(c.Shown));
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetSkillCounts + 2), 10);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillsKeyEdit,
                         ::testing::Values(KeyEditCase{"Enter", "42", "Enter", "42"},
                                           KeyEditCase{"Escape", "7", "Escape", "10"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SkillsDialog, NameLineFollowsThePointer) {
    std::string script;
    for (int s = 0; s < 8; ++s)
        script += "move " + std::to_string(Skills[s].ButtonX + 10) + " 88\nwait 2\ndump over" +
                  std::to_string(s) + ".dump\n";
    Run(script + DumpAs("away.dump") + "key Escape\n", EditSkills);
    for (int s = 0; s < 8; ++s)
        EXPECT_TRUE(LineShows(Dump("over" + std::to_string(s) + ".dump"),
                              std::string("PRESS BUTTON TO EDIT # OF ") + Skills[s].Name));
    EXPECT_TRUE(LineShows(Dump("away.dump"), TitleLine));
}

TEST_F(SkillsDialog, ConfirmStoresTwoDigitsWithHighByteZero) {
    SetLevelWord(LevelImage, OffsetSkillCounts, 0x0196);      // climbers: low byte 150
    SetLevelWord(LevelImage, OffsetSkillCounts + 2, 0x0305);  // floaters
    SetLevelWord(LevelImage, OffsetSkillCounts + 14, 0x4400); // diggers
    std::vector<uint8_t> expected = Level();
    // The floaters' button clicked with the mouse.
    Run(DumpAs("loaded.dump") + "click 94 90\nwait 2\ntype 99\nkey Enter\nwait 2\n" + Confirm,
        EditSkills);
    EXPECT_TRUE(CountShows(Dump("loaded.dump"), 0, "50"));
    EXPECT_TRUE(CountShows(Dump("loaded.dump"), 7, "00"));
    const uint8_t stored[16] = {0, 50, 0, 0x63, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 0};
    std::memcpy(expected.data() + OffsetSkillCounts, stored, 16);
    EXPECT_EQ(Level(), expected);
    EXPECT_EQ(0, DialogState.DialogCancelled);
}

class CancelSkills : public DialogTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(CancelSkills, AfterEditingCountsLeavesTheLevel) {
    SetLevelWord(LevelImage, OffsetSkillCounts, 0x0196);
    SetLevelWord(LevelImage, OffsetSkillCounts + 6, 0x1203);
    const std::vector<uint8_t> before = Level();
    Run("key 1\nwait 2\ntype 33\nkey Enter\nwait 2\nclick 150 90\nwait 2\ntype 44\nkey "
        "Enter\nwait 2\n" +
            DumpAs("edited.dump") + GetParam() + "\n",
        EditSkills);
    EXPECT_TRUE(CountShows(Dump("edited.dump"), 0, "33"));
    EXPECT_TRUE(CountShows(Dump("edited.dump"), 3, "44"));
    EXPECT_EQ(Level(), before);
    EXPECT_EQ(1, DialogState.DialogCancelled);
    EXPECT_EQ(1, DialogState.ScreenRefreshRequest);
}

INSTANTIATE_TEST_SUITE_P(Skills, CancelSkills, ::testing::Values("click 185 105", "key Escape"));

} // namespace
