// The general level features dialog in-process: what it shows, how it keeps
// the numbers in range while they are typed, and the bytes CONFIRM and CANCEL
// leave in the level.
#include <ostream>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/general_features.h"

namespace {

// Click a box, type, Enter.
std::string TypeInto(int x, int y, const std::string &text) {
    // Script for the headless back end: click inside the box, wait, type, then Enter to commit the
    // text, and wait again.
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\ntype " + text +
           "\nkey Enter\nwait 2\n";
}

struct Box {
    int ClickX, ClickY; // inside the box
    int TextX, TextY;   // where its text starts
};
// Click points lie inside each box; Text points are where BoxShows expects the first glyph, in the
// dump's pixel coordinates.
constexpr Box TitleBox{150, 44, 93, 42};
constexpr Box LetOutBox{140, 75, 135, 73};
constexpr Box SavedBox{140, 89, 135, 87};
constexpr Box TimeBox{267, 62, 262, 60};
constexpr Box RateBox{267, 80, 262, 78};
constexpr Box StartBox{267, 98, 256, 96};
constexpr Box SetBox{143, 107, 141, 105};

std::string TypeInto(const Box &box, const std::string &text) {
    return TypeInto(box.ClickX, box.ClickY, text);
}

constexpr const char *SetToCurrent = "click 220 111\nwait 2\n";
constexpr const char *Confirm = "click 130 128\n";
constexpr const char *Cancel = "click 185 128\n";
// The pointer off every text, then the screen.
std::string DumpAs(const std::string &name) {
    // Moving the pointer away first keeps it out of the text cells the checks compare.
    return "move 30 150\nwait 2\ndump " + name + "\n";
}

::testing::AssertionResult BoxShows(const ScreenDump &d, const Box &box, const std::string &text) {
    return ShowsText(d, box.TextX, box.TextY, text, ColEditedText, ColTextBack);
}

class GeneralFeatures : public DialogTest {};

TEST_F(GeneralFeatures, ShowsItsLabelsUnderlinesButtonsAndTheLevelsValues) {
    // Escape after the dump leaves the dialog, so Run returns.
    Run(DumpAs("open.dump") + "key Escape\n", EditGeneralFeatures);
    const ScreenDump d = Dump("open.dump");
    const struct {
        int X, Y;
        const char *Text;
        int LineEnd; // underline one row below the text, from X; 0 for none
    } labels[] = {
        {33, 25, "SET GENERAL LEVEL FEATURES :", 0},
        {39, 41, "TITLE :", 80},
        {39, 59, "NUMBER OF LEMMINGS:", 152},
        {42, 73, "- TO LET OUT :", 0},
        {42, 87, "- TO BE SAVED:", 0},
        {166, 59, "PLAYING TIME :", 249},
        {166, 77, "RELEASE RATE :", 249},
        {166, 95, "SCREEN START :", 249},
        {39, 104, "GRAPHIC SET # :", 128},
    };
    // An underline must cover every pixel from X to LineEnd on row Y + 7, with face colour just
    // outside both ends; TITLE : runs from 39 to 80, with 38 and 81 face.
    for (const auto &l : labels) {
        EXPECT_TRUE(ShowsText(d, l.X, l.Y, l.Text, ColLabelText, ColPanelFace));
        if (l.LineEnd == 0) continue;
        for (int x = l.X; x <= l.LineEnd; ++x)
            ASSERT_EQ(d.At(x, l.Y + 7), ColLabelText) << l.Text << " underline at x " << x;
        EXPECT_EQ(d.At(l.LineEnd + 1, l.Y + 7), ColPanelFace) << l.Text;
        EXPECT_EQ(d.At(l.X - 1, l.Y + 7), ColPanelFace) << l.Text;
    }
    EXPECT_TRUE(BoxShows(d, TitleBox, " Dravoli generated Level        "));
    EXPECT_TRUE(BoxShows(d, LetOutBox, "40"));
    EXPECT_TRUE(BoxShows(d, SavedBox, "20"));
    EXPECT_TRUE(BoxShows(d, TimeBox, "05"));
    EXPECT_TRUE(BoxShows(d, RateBox, "50"));
    EXPECT_TRUE(BoxShows(d, StartBox, "0632"));
    EXPECT_TRUE(BoxShows(d, SetBox, "0"));
    EXPECT_TRUE(ShowsText(d, 112, 126, "CONFIRM", ColButtonCaption, ColButtonFace));
    EXPECT_TRUE(ShowsText(d, 170, 126, "CANCEL", ColButtonCaption, ColButtonFace));
    EXPECT_TRUE(ShowsText(d, 182, 109, "SET TO CURRENT", ColButtonCaption, ColButtonFace));
    // The panel's outer ring.
    EXPECT_EQ(d.At(25, 20), ColLight);
    EXPECT_EQ(d.At(295, 139), ColShadow);
    EXPECT_EQ(d.At(24, 20), ColBackground);
}

struct LemmingCase {
    const char *Name;
    int Lemmings, Saved;       // in the level
    const char *LetOut, *ToBe; // typed, "" for none
    const char *ShownLemmings, *ShownSaved;
};

void PrintTo(const LemmingCase &c, std::ostream *os) {
    *os << c.Name;
}

class LemmingCounts : public DialogTest, public ::testing::WithParamInterface<LemmingCase> {};

TEST_P(LemmingCounts, StayInRangeAsTheyAreTypedAndAreStored) {
    const LemmingCase &c = GetParam();
    // Bytes 3 and 5 are the low bytes of the lemming and saved words, stored high byte first as
    // the ConfirmStores test shows; every count here fits in one byte.
    LevelImage.Bytes[3] = static_cast<uint8_t>(c.Lemmings);
    LevelImage.Bytes[5] = static_cast<uint8_t>(c.Saved);
    std::string script;
    if (*c.LetOut) script += TypeInto(LetOutBox, c.LetOut);
    if (*c.ToBe) script += TypeInto(SavedBox, c.ToBe);
    Run(script + DumpAs("counts.dump") + Confirm, EditGeneralFeatures);
    const ScreenDump d = Dump("counts.dump");
    EXPECT_TRUE(BoxShows(d, LetOutBox, c.ShownLemmings));
    EXPECT_TRUE(BoxShows(d, SavedBox, c.ShownSaved));
    EXPECT_EQ(0, DialogState.DialogCancelled);
    // The stored words must match what the boxes show once the dialog has brought them into range.
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetLemmingCount), std::stoi(c.ShownLemmings));
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetRescueCount), std::stoi(c.ShownSaved));
}

// 95 is shown and stored as 80; saved 90 over 80 lemmings is cut to 80; lowering lemmings from 40
// to 10 pulls saved 20 down to 10; raising them to 60 keeps saved at 20.
INSTANTIATE_TEST_SUITE_P(
    GeneralFeatures, LemmingCounts,
    ::testing::Values(LemmingCase{"NinetyFiveLemmingsShowEighty", 40, 20, "95", "", "80", "20"},
                      LemmingCase{"SavedAboveLemmingsIsCut", 80, 20, "", "90", "80", "80"},
                      LemmingCase{"FewerLemmingsLowerTheSaved", 40, 20, "10", "", "10", "10"},
                      LemmingCase{"MoreLemmingsKeepTheSaved", 40, 20, "60", "", "60", "20"}),
    [](const auto &info) { return std::string(info.param.Name); });

struct StartCase {
    const char *Name;
    std::string Input; // script lines
    int ViewX;
    const char *Shown;
};

void PrintTo(const StartCase &c, std::ostream *os) {
    *os << c.Name;
}

class ScreenStart : public DialogTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ScreenStart, IsAMultipleOfEightUpTo1264) {
    const StartCase &c = GetParam();
    // ViewX is the value SET TO CURRENT copies into the box.
    EditorState.ViewX = static_cast<int16_t>(c.ViewX);
    Run(c.Input + DumpAs("start.dump") + Confirm, EditGeneralFeatures);
    EXPECT_TRUE(BoxShows(Dump("start.dump"), StartBox, c.Shown));
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetScreenStart), std::stoi(c.Shown));
}

// 1300 is cut to 1264; 0007 rounds down to 0000; a view at 613 gives 0608, the multiple of eight
// below it, since 613 = 76 × 8 + 5.
INSTANTIATE_TEST_SUITE_P(
    GeneralFeatures, ScreenStart,
    ::testing::Values(StartCase{"TooFarRight", TypeInto(StartBox, "1300"), 0, "1264"},
                      StartCase{"RoundedDown", TypeInto(StartBox, "0007"), 0, "0000"},
                      StartCase{"SetToCurrentView", SetToCurrent, 613, "0608"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Every word starts with a non-zero high byte. After rate 50 and time 05 are typed and confirmed,
// all four words have high byte 0: 0x1263 becomes 0x0032, and the untouched counts 0x3428 and
// 0x5614 keep 0x28 and 0x14 but lose 0x34 and 0x56.
TEST_F(GeneralFeatures, ConfirmStoresTheNumbersAsTypedWithClearHighBytes) {
    const uint8_t head[8] = {0x12, 0x63, 0x34, 0x28, 0x56, 0x14, 0x78, 0x09};
    std::memcpy(LevelImage.Bytes, head, 8);
    std::vector<uint8_t> expected = LevelBytes();
    Run(TypeInto(RateBox, "50") + TypeInto(TimeBox, "05") + TypeInto(TitleBox, "My level") +
            Confirm,
        EditGeneralFeatures);
    const uint8_t stored[8] = {0x00, 50, 0x00, 0x28, 0x00, 0x14, 0x00, 5};
    std::memcpy(expected.data(), stored, 8);
    // Typing overwrites the title from its first character on.
    std::memcpy(expected.data() + OffsetTitle, "My level", 8);
    EXPECT_EQ(LevelBytes(), expected);
    EXPECT_EQ(0, DialogState.DialogCancelled);
    EXPECT_EQ(1, DialogState.ScreenRefreshRequest);
}

// The first Enter commits 9 and the second leaves the dialog with its changes. Only the byte after
// OffsetGraphicSetNumber takes the 9, and the 0x03 before it stays. No set is loaded: the current
// set stays 0, the ground data keeps its bytes and no render is requested.
TEST_F(GeneralFeatures, GraphicSetNineChangesByte27OnlyAndLoadsNothing) {
    LevelImage.Bytes[OffsetGraphicSetNumber] = 0x03;
    std::vector<uint8_t> expected = LevelBytes();
    const std::vector<uint8_t> ground(GroundData, GroundData + GroundDataBytes);
    Run(TypeInto(SetBox, "9") + "key Enter\n", EditGeneralFeatures);
    expected[OffsetGraphicSetNumber + 1] = 9;
    EXPECT_EQ(LevelBytes(), expected);
    EXPECT_EQ(0, GraphicSetState.CurrentGraphicSet);
    EXPECT_EQ(std::vector<uint8_t>(GroundData, GroundData + GroundDataBytes), ground);
    EXPECT_EQ(0, EditorState.LevelRenderRequest);
}

class CancelGeneral : public DialogTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(CancelGeneral, AfterEditingEveryFieldLeavesAllBytes) {
    // Values the dialog would bring into range if it wrote them.
    const uint8_t head[8] = {0x12, 0x63, 0x01, 0x96, 0x00, 0x90, 0x00, 0x05};
    std::memcpy(LevelImage.Bytes, head, 8);
    SetLevelWord(LevelImage, OffsetScreenStart, 0x0FFF);
    LevelImage.Bytes[OffsetGraphicSetNumber] = 0x07;
    std::memcpy(LevelImage.Bytes + OffsetTitle, "lower case title, kept as it is.", TitleLength);
    const std::vector<uint8_t> before = LevelBytes();
    EditorState.ViewX = 613;
    // Every field is typed, then SET TO CURRENT replaces the typed 1300 with 0608 from ViewX 613;
    // the parameter then leaves by the Cancel button or by Escape.
    Run(TypeInto(TitleBox, "CHANGED") + TypeInto(LetOutBox, "95") + TypeInto(SavedBox, "90") +
            TypeInto(RateBox, "01") + TypeInto(TimeBox, "99") + TypeInto(StartBox, "1300") +
            TypeInto(SetBox, "9") + SetToCurrent + DumpAs("edited.dump") + GetParam() + "\n",
        EditGeneralFeatures);
    // Every field was edited before the dialog was left.
    const ScreenDump d = Dump("edited.dump");
    // The boxes show the edits brought into range, 95 as 80, yet none of them reaches the level.
    EXPECT_TRUE(BoxShows(d, LetOutBox, "80"));
    EXPECT_TRUE(BoxShows(d, StartBox, "0608"));
    EXPECT_TRUE(BoxShows(d, SetBox, "9"));
    EXPECT_EQ(LevelBytes(), before);
    EXPECT_EQ(1, DialogState.DialogCancelled);
    EXPECT_EQ(1, DialogState.ScreenRefreshRequest);
}

INSTANTIATE_TEST_SUITE_P(GeneralFeatures, CancelGeneral,
                         ::testing::Values(Cancel, "key Escape"));

} // namespace
