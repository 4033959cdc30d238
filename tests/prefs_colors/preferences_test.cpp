// The preferences dialog inside the editor's own loop: PREFS opens it, the
// clicks change the controls, and CONFIRM or CANCEL decides what reaches the
// settings, the view and the selection.
#include <string>
#include <vector>

#include "editor/editor_fixture.h"

namespace {

// Escape asks to leave the editor and y answers yes.
const char *const Quit = "key Escape\nkey y\n";
const char *const OpenPrefs = "click 24 187\n";
const char *const Confirm = "click 130 146\n";

// The squares of the nine check boxes (a click at their middle).
struct Spot {
    int X, Y;
};
// Each spot is a click at the middle of a check box's square, in 320×200 screen coordinates.
constexpr Spot ShowObjectsBox{37, 41}, ShowSteelBox{37, 52}, ShowTerrainBox{37, 63},
    DrawSelectBoxBox{37, 91}, IgnoreGroundBox{177, 41}, ObjectOverdrawBox{177, 52},
    ShowBlackBox{177, 79}, TerrainOverdrawBox{177, 90}, PushToScrollBox{177, 131};
// The caption of a box counts as the box.
constexpr Spot ShowTerrainCaption{90, 63};
// ListLine1 lies on the priority list's second line, 8-pixel lines from y 111, which holds STEEL
// AREAS at the start.
constexpr Spot ListLine1{80, 121}, UpButton{136, 115}, DownButton{136, 128}, ShiftBox{252, 118};

std::string Click(Spot s) {
    // For example {37, 41} gives "click 37 41\n".
    return "click " + std::to_string(s.X) + " " + std::to_string(s.Y) + "\n";
}

// Clicks are joined in order; an empty list gives an empty script.
std::string Clicks(const std::vector<Spot> &spots) {
    std::string script;
    for (Spot s : spots)
        script += Click(s);
    return script;
}

constexpr int PieceX = 520, PieceY = 100; // screen (200, 100) with the view at 320
// The object sits with the view at 320 as well.
constexpr int ObjX = 400, ObjY = 40;      // screen (80, 40)

} // namespace

TEST_F(EditorTest, MovingAKindDownTwiceKeepsItAtTheBottomAndStoresTheOrder) {
    // The list starts INTERACTIVE O., STEEL AREAS, TERRAIN PIECES (0x2D).
    Run(std::string(OpenPrefs) + Clicks({ListLine1, DownButton, DownButton}) + Confirm + Quit);
    // SelectingPriority holds three 2-bit codes, top line in the lowest bits: INTERACTIVE O. 1,
    // STEEL AREAS 3, TERRAIN PIECES 2, so 1 | 3<<2 | 2<<4 = 0x2D. STEEL AREAS reaches the bottom
    // on the first press and the second has nowhere to go: 1 | 2<<2 | 3<<4 = 57.
    EXPECT_EQ(1 | 2 << 2 | 3 << 4, EditorState.EditorSettings.SelectingPriority);
}

TEST_F(EditorTest, MovingAKindUpCarriesItsCodeToTheTop) {
    Run(std::string(OpenPrefs) + Clicks({ListLine1, UpButton, UpButton}) + Confirm + Quit);
    // STEEL AREAS reaches the top on the first press; the second changes nothing: 3 | 1<<2 | 2<<4
    // = 39.
    EXPECT_EQ(3 | 1 << 2 | 2 << 4, EditorState.EditorSettings.SelectingPriority);
}

// Flags written before the run, the boxes clicked, and the flags expected after CONFIRM.
struct BoxCase {
    const char *Name;
    uint8_t Display, Control;
    std::vector<Spot> Boxes;
    uint8_t WantDisplay, WantControl;
};
class PrefsBoxes : public EditorTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(PrefsBoxes, WriteTheirBitsAndKeepTheOthers) {
    const BoxCase &c = GetParam();
    EditorState.EditorSettings.DisplayFlags = c.Display;
    EditorState.EditorSettings.ControlFlags = c.Control;
    Run(std::string(OpenPrefs) + Clicks(c.Boxes) + Confirm + Quit);
    EXPECT_EQ(c.WantDisplay, EditorState.EditorSettings.DisplayFlags);
    EXPECT_EQ(c.WantControl, EditorState.EditorSettings.ControlFlags);
    // Priority and shift size keep their start-up values, so only the clicked boxes reach the
    // settings.
    EXPECT_EQ(0x2D, EditorState.EditorSettings.SelectingPriority);
    EXPECT_EQ(8, EditorState.EditorSettings.ShiftSize);
}

// Each click flips one bit: 0x2B to 0x23 clears 0x08, to 0x0B clears 0x20, the caption clears
// 0x02; 0xAB ^ 0x7F = 0xD4 and 0xFE ^ 0x03 = 0xFD.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PrefsBoxes,
    ::testing::Values(
        // Checking IGNORE GROUND FLAG clears HonourGroundFlag.
        BoxCase{"IgnoreGround", 0x2B, 2, {IgnoreGroundBox}, 0x23, 2},
        // Checking SHOW BLACK PIECES clears EraseWithBlack; unchecking sets it.
        BoxCase{"ShowBlack", 0x2B, 2, {ShowBlackBox}, 0x0B, 2},
        BoxCase{"HideBlack", 0x0B, 2, {ShowBlackBox}, 0x2B, 2},
        // Every display box once: the seven bits flip, bit 7 stays.
        BoxCase{"AllDisplay",
                0xAB,
                2,
                {ShowObjectsBox, ShowSteelBox, ShowTerrainBox, IgnoreGroundBox, ObjectOverdrawBox,
                 ShowBlackBox, TerrainOverdrawBox},
                0xD4,
                2},
        BoxCase{"Caption", 0x2B, 2, {ShowTerrainCaption}, 0x29, 2},
        // The two control bits flip; bits 2..7 stay.
        BoxCase{"Control", 0x2B, 0xFE, {PushToScrollBox, DrawSelectBoxBox}, 0x2B, 0xFD}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.Name); });

// The digits typed into the shift field and the value they must store.
struct ShiftCase {
    const char *Typed;
    int Want;
};
class PrefsShift : public EditorTest, public ::testing::WithParamInterface<ShiftCase> {};

// Enter confirms; the arrow key then scrolls the view by the new step.
TEST_P(PrefsShift, IsStoredAndScrollsByIt) {
    const ShiftCase &c = GetParam();
    Run(std::string(OpenPrefs) + Click(ShiftBox) + "type " + c.Typed +
        "\nkey Enter\nkey Enter\nkey Right\n" + Quit);
    EXPECT_EQ(c.Want, EditorState.EditorSettings.ShiftSize);
    EXPECT_EQ(320 + c.Want, EditorState.ViewX);
}

INSTANTIATE_TEST_SUITE_P(Preferences, PrefsShift,
                         ::testing::Values(ShiftCase{"00", 0}, ShiftCase{"12", 12},
                                           ShiftCase{"99", 99}));

// The click that selects something, and the selection type left after SHOW TERRAIN is unchecked.
struct HideCase {
    const char *Name;
    const char *Pick;
    uint8_t WantType;
};
class PrefsHideTerrain : public EditorTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PrefsHideTerrain, DropsASelectedPieceButNotASelectedObject) {
    const HideCase &c = GetParam();
    PlacePiece(0, PieceX, PieceY);
    PlaceObject(0, ObjX, ObjY);
    const int w = TerrainWidth(PieceNumber), h = TerrainHeight(PieceNumber);
    // Counts pixels in the piece's screen rectangle at (200, 100) that are neither 0 nor the
    // selection frame.
    auto piecePixels = [&](const ScreenDump &d) {
        int n = 0;
        for (int y = 100; y < 100 + h; ++y)
            for (int x = 200; x < 200 + w; ++x)
                n += d.At(x, y) != 0 && d.At(x, y) != FrameColour;
        return n;
    };
    Run(std::string(c.Pick) + "wait 2\ndump " + DumpPath("before.dump") + "\n" + OpenPrefs +
        Click(ShowTerrainBox) + Confirm + "wait 3\ndump " + DumpPath("after.dump") + "\n" + Quit);
    EXPECT_EQ(c.WantType, EditorState.Selection.Type);
    // The start-up flags 0x2B without the terrain bit.
    EXPECT_EQ(ShowObjects | HonourGroundFlag | EraseWithBlack,
              EditorState.EditorSettings.DisplayFlags);
    const ScreenDump before = LoadDump(DumpPath("before.dump"));
    const ScreenDump after = LoadDump(DumpPath("after.dump"));
    ASSERT_TRUE(before.Ok && after.Ok);
    EXPECT_GT(piecePixels(before), 0);
    EXPECT_EQ(0, piecePixels(after)) << "the piece is still drawn";
    EXPECT_NE(0, after.At(80 + ObjectWidth(ObjectNumber) / 2, 40 + ObjectHeight(ObjectNumber) / 2))
        << "the object is no longer drawn";
}

INSTANTIATE_TEST_SUITE_P(Preferences, PrefsHideTerrain,
                         ::testing::Values(HideCase{"Piece", "click 205 105\n", PartNone},
                                           HideCase{"Object", "click 84 44\n", PartObject}),
                         [](const ::testing::TestParamInfo<HideCase> &info) {
                             return std::string(info.param.Name);
                         });

// The parameter is the way out: the CANCEL button or Escape.
class PrefsCancel : public EditorTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(PrefsCancel, AfterChangingEverythingKeepsEverySetting) {
    PlacePiece(0, PieceX, PieceY);
    // Every box flips, STEEL AREAS moves down and 55 is typed, so any setting leaking through
    // would show.
    const std::string changes =
        Clicks({ShowObjectsBox, ShowSteelBox, ShowTerrainBox, DrawSelectBoxBox, IgnoreGroundBox,
                ObjectOverdrawBox, ShowBlackBox, TerrainOverdrawBox, PushToScrollBox, ListLine1,
                DownButton}) +
        Click(ShiftBox) + "type 55\nkey Enter\n";
    Run(std::string("click 205 105\nwait 2\n") + OpenPrefs + changes + GetParam() +
        "wait 2\ndump " + DumpPath("cancelled.dump") + "\n" + Quit);
    const EditorSettingsRecord &s = EditorState.EditorSettings;
    // All four are the start-up values despite every change.
    EXPECT_EQ(0x2B, s.DisplayFlags);
    EXPECT_EQ(0x2D, s.SelectingPriority);
    EXPECT_EQ(8, s.ShiftSize);
    EXPECT_EQ(2, s.ControlFlags);
    // The piece selected before opening PREFS stays selected and, with SHOW TERRAIN still on,
    // stays drawn.
    EXPECT_EQ(PartTerrain, EditorState.Selection.Type);
    const ScreenDump d = LoadDump(DumpPath("cancelled.dump"));
    ASSERT_TRUE(d.Ok);
    EXPECT_NE(0, d.At(200 + TerrainWidth(PieceNumber) / 2, 100 + TerrainHeight(PieceNumber) / 2));
}

INSTANTIATE_TEST_SUITE_P(Preferences, PrefsCancel,
                         ::testing::Values("click 185 146\n", "key Escape\n"));
