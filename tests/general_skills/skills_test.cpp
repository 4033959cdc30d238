// The skills dialog in-process: the letters when the data file has no
// pictures, the name line, editing a count by key
// and by mouse, and the bytes CONFIRM and CANCEL leave in the level.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/skills.h"

namespace {

struct SkillPlace {
    int ButtonX;
    const char *Letters;
    const char *Name;
};
// The buttons are 26 pixels apart, and the names are padded to 8 characters so each name line is
// as wide as TitleLine, 34 characters.
constexpr SkillPlace Skills[8] = {
    {58, "CM", "CLIMBERS"},  {84, "FT", "FLOATERS"},  {110, "BM", "BOMBERS "},
    {136, "BK", "BLOCKERS"}, {162, "BD", "BUILDERS"}, {188, "BS", "BASHERS "},
    {214, "MN", "MINERS  "}, {240, "DG", "DIGGERS "},
};
constexpr const char *TitleLine = "PRESS BUTTON TO EDIT # OF ...     ";
// Same width as TitleLine, so comparing the line checks that the whole row was redrawn.
constexpr const char *HintLine = " ENTER=ACCEPT , ESC=CANCEL :      ";
constexpr const char *Confirm = "click 130 105\n";
// The pointer on an empty part of the panel, then the screen.
std::string DumpAs(const std::string &name) {
    // The pointer is moved off every skill button so the name line is back to TitleLine, as
    // NameLineFollowsThePointer checks with away.dump.
    return "move 60 105\nwait 2\ndump " + name + "\n";
}

::testing::AssertionResult CountShows(const ScreenDump &d, int skill, const std::string &text) {
    // The count text starts 5 pixels right of the button's x, on row 71, in the edited-text
    // colours.
    return ShowsText(d, Skills[skill].ButtonX + 5, 71, text, ColEditedText, ColTextBack);
}
::testing::AssertionResult LineShows(const ScreenDump &d, const std::string &text) {
    return ShowsText(d, 56, 56, text, ColLabelText, ColPanelFace);
}

class SkillsDialog : public DialogTest {};

// The data file put back after a test that took it away.
struct DataFileKept {
    std::string Path;
    std::vector<uint8_t> Bytes;
    explicit DataFileKept(const std::string &path) : Path(path), Bytes(ReadFileBytes(path)) {}
    ~DataFileKept() { WriteFileBytes(Path, Bytes); }
};

class SkillsWithoutPictures : public DialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillsWithoutPictures, ShowTheLettersAndStillWork) {
    // -1 deletes the file; any other value truncates it to that many bytes.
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
    // Key 1 and "07" set word 0, the climbers, to 7, so editing works without the pictures too.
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

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const KeyEditCase &c, std::ostream *os) {
    *os << c.Name;
}

class SkillsKeyEdit : public DialogTest, public ::testing::WithParamInterface<KeyEditCase> {};

// Enter keeps the typed count; Escape restores 10, and the floaters' word must stay 10 either way.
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

// The test names come from each case's Name, e.g. "Enter" and "Escape".
INSTANTIATE_TEST_SUITE_P(Skills, SkillsKeyEdit,
                         ::testing::Values(KeyEditCase{"Enter", "42", "Enter", "42"},
                                           KeyEditCase{"Escape", "7", "Escape", "10"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The pointer at ButtonX + 10, row 88, is over each button in turn, and the line shows that
// skill's padded name.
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
    // Only the low byte is shown, as two digits: 0x0196 has low byte 150, shown as "50"; 0x4400
    // has low byte 0, shown as "00".
    SetLevelWord(LevelImage, OffsetSkillCounts, 0x0196);      // climbers: low byte 150
    SetLevelWord(LevelImage, OffsetSkillCounts + 2, 0x0305);  // floaters
    SetLevelWord(LevelImage, OffsetSkillCounts + 14, 0x4400); // diggers
    std::vector<uint8_t> expected = LevelBytes();
    // The floaters' button clicked with the mouse.
    Run(DumpAs("loaded.dump") + "click 94 90\nwait 2\ntype 99\nkey Enter\nwait 2\n" + Confirm,
        EditSkills);
    EXPECT_TRUE(CountShows(Dump("loaded.dump"), 0, "50"));
    EXPECT_TRUE(CountShows(Dump("loaded.dump"), 7, "00"));
    // On CONFIRM each word is written back as high byte 0 and the shown two-digit value, so 0x0196
    // becomes 50, the floaters' typed 99 becomes 0x63 and 0x4400 becomes 0.
    const uint8_t stored[16] = {0, 50, 0, 0x63, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 0};
    std::memcpy(expected.data() + OffsetSkillCounts, stored, 16);
    EXPECT_EQ(LevelBytes(), expected);
    EXPECT_EQ(0, DialogState.DialogCancelled);
}

class CancelSkills : public DialogTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(CancelSkills, AfterEditingCountsLeavesTheLevel) {
    SetLevelWord(LevelImage, OffsetSkillCounts, 0x0196);
    SetLevelWord(LevelImage, OffsetSkillCounts + 6, 0x1203);
    const std::vector<uint8_t> before = LevelBytes();
    // Key 1 edits the climbers and the click at 150, 90 edits the blockers; neither change reaches
    // the level when the dialog is cancelled.
    Run("key 1\nwait 2\ntype 33\nkey Enter\nwait 2\nclick 150 90\nwait 2\ntype 44\nkey "
        "Enter\nwait 2\n" +
            DumpAs("edited.dump") + GetParam() + "\n",
        EditSkills);
    EXPECT_TRUE(CountShows(Dump("edited.dump"), 0, "33"));
    EXPECT_TRUE(CountShows(Dump("edited.dump"), 3, "44"));
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(1, DialogState.DialogCancelled);
    // Both ways of cancelling set the cancelled flag and ask for a screen refresh.
    EXPECT_EQ(1, DialogState.ScreenRefreshRequest);
}

INSTANTIATE_TEST_SUITE_P(Skills, CancelSkills, ::testing::Values("click 185 105", "key Escape"));

} // namespace
