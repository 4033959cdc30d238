// The part layout (interactive objects and terrain pieces): typed and signed
// positions, the drawing order, the flag switches and the move buttons.
#include "level/edit_ops.h"
#include "level/level_image.h"
#include "level_ops/fixture.h"
#include "panel_fixture.h"
#include "ui/color_scheme.h"

namespace {

using PartLayout = PanelTest;

// Places of the part layout's controls (centres).
constexpr int SignX[2] = {211, 168}, SignY[2] = {211, 179};
// Each pair is the (x, y) given to Click, Hold or Pass. The four arrows sit around the restore
// button at (262, 179).
constexpr int LeftAt[2] = {251, 179}, RightAt[2] = {273, 179};
constexpr int UpAt[2] = {262, 169}, DownAt[2] = {262, 189};
constexpr int RestoreAt[2] = {262, 179};
constexpr int OrderDownAt[2] = {232, 190}, OrderUpAt[2] = {241, 190};
// SwitchA, SwitchB and SwitchC form one column at x 289. Their captions are "No", "Ud" and "Gr"
// for an object, with "Bc" in SwitchC's place for a terrain piece.
constexpr int SwitchAAt[2] = {289, 169}, SwitchBAt[2] = {289, 179}, SwitchCAt[2] = {289, 189};

TEST_F(PartLayout, DrawsLabelsBoxesSwitchesAndIcons) {
    // An object at (104, 30) is the first part, so its Z (drawing order) index is 0. X and Y show
    // as four zero-padded digits, Z as three.
    TakeNew(PartObject, 0, 104, 30);
    const PanelControlsRecord &c = PanelControls;
    EXPECT_TRUE(TextAt(195, 166, ColLabelText, "X:"));
    EXPECT_TRUE(TextAt(195, 177, ColLabelText, "Y:"));
    EXPECT_TRUE(TextAt(195, 188, ColLabelText, "Z:"));
    EXPECT_EQ(c.XBox.X, 217);
    EXPECT_TRUE(BoxShows(c.XBox, "0104"));
    EXPECT_TRUE(BoxShows(c.YBox, "0030"));
    EXPECT_TRUE(BoxShows(c.ZBox, "000"));
    EXPECT_TRUE(TextAt(209, 166, ColButtonCaption, "+"));
    EXPECT_TRUE(TextAt(209, 177, ColButtonCaption, "+"));
    // Switch captions centred on 16 x 8 switches: 281 + (16 - 12) / 2 + 1.
    EXPECT_TRUE(TextAt(284, 167, ColSwitchCaption, "No"));
    EXPECT_TRUE(TextAt(284, 177, ColSwitchCaption, "Ud"));
    EXPECT_TRUE(TextAt(284, 187, ColSwitchCaption, "Gr"));
    // Icons: up, down, restore (inset 2, 1), order-down and order-up (inset 1).
    EXPECT_EQ(At(259 + 3, 166 + 3), IconColour + 0);
    EXPECT_EQ(At(259 + 3, 186 + 3), IconColour + 1);
    EXPECT_EQ(At(259 + 6, 176 + 6), IconColour + 6);
    EXPECT_EQ(At(229 + 6, 187 + 6), IconColour + 4);
    EXPECT_EQ(At(238 + 6, 187 + 6), IconColour + 5);
    // The left and right arrows use icons 2 and 3, with the same inset of 3 as up and down.
    EXPECT_EQ(At(248 + 3, 176 + 3), IconColour + 2);
    EXPECT_EQ(At(270 + 3, 176 + 3), IconColour + 3);

    // Taking a terrain piece redraws the layout, and the third switch becomes "Bc".
    TakeNew(PartTerrain, 1, 10, 10);
    EXPECT_TRUE(TextAt(284, 187, ColSwitchCaption, "Bc"));
}

TEST_F(PartLayout, TerrainLeftOfTheLevelShowsItsSignAndTakesATypedX) {
    const int slot = TakeNew(PartTerrain, 0, -5, 30);
    // The box holds only the magnitude of x -5; the sign is on its own button.
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "0005"));
    EXPECT_EQ(PanelControls.XSignButton.Caption, "-");
    EXPECT_TRUE(TextAt(209, 166, ColButtonCaption, "-"));

    // Typed digits replace only the magnitude, so the existing "-" stays and 0012 gives -12.
    TypeInto(PanelControls.XBox, "0012\n");
    EXPECT_EQ(EditorState.Selection.X, -12);
    // TerrainX reads the level image, so the typed value reached the stored piece as well as the
    // selection.
    EXPECT_EQ(TerrainX(slot), -12);
    EXPECT_TRUE(EditorState.LevelRenderRequest);
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "0012"));

    // A typed Y takes the Y sign (+ here); Escape changes nothing.
    TypeInto(PanelControls.YBox, "0099\n");
    EXPECT_EQ(EditorState.Selection.Y, 99);
    // Escape after typing 5 leaves both the value and the box at 99.
    TypeInto(PanelControls.YBox, "5\x1b");
    EXPECT_EQ(EditorState.Selection.Y, 99);
    EXPECT_TRUE(BoxShows(PanelControls.YBox, "0099"));
}

TEST_F(PartLayout, SignButtonsNegateThroughStorePosition) {
    struct {
        int X;
        int NewX;
        uint16_t Word;
        const char *Sign;
    } cases[] = {
        {0, 0, 16, "+"},
        {16, -16, 1, "-"}, // x + 16 = 0 is stored as 1
        {-8, 8, 24, "+"},
    };
    // Each case starts from a reset editor. The object's first word is x + 16 (0 gives 16, 8 gives
    // 24), except that -16 + 16 = 0 is stored as 1. Negating 0 leaves 0 with "+".
    for (const auto &k : cases) {
        ResetEditor();
        const int slot = TakeNew(PartObject, 0, k.X, 40);
        Click(SignX[0], SignX[1]);
        EXPECT_EQ(EditorState.Selection.X, k.NewX) << k.X;
        EXPECT_EQ(GetLevelWord(LevelImage, OffsetObjects + slot * 8), k.Word) << k.X;
        EXPECT_EQ(PanelControls.XSignButton.Caption, k.Sign) << k.X;
        EXPECT_TRUE(TextAt(209, 166, ColButtonCaption, k.Sign)) << k.X;
    }
    // Y of a terrain piece: 20 high at y 10 becomes -10.
    TakeNew(PartTerrain, 0, 50, 10);
    Click(SignY[0], SignY[1]);
    EXPECT_EQ(EditorState.Selection.Y, -10);
    // The Y box still shows the magnitude 0010, and the minus sign moves to YSignButton.
    EXPECT_TRUE(BoxShows(PanelControls.YBox, "0010"));
    EXPECT_EQ(PanelControls.YSignButton.Caption, "-");
}

TEST_F(PartLayout, OrderButtonsAndTheZBoxMoveThroughTheDrawingOrder) {
    TakeNew(PartTerrain, 0, 10, 10);
    TakeNew(PartTerrain, 1, 20, 10);
    TakeNew(PartTerrain, 5, 30, 10);
    // The last piece taken is appended, so it is index 2 of three.
    ASSERT_EQ(EditorState.Selection.Index, 2);

    Hold(OrderUpAt[0], OrderUpAt[1], 3); // already last: stays last
    EXPECT_EQ(EditorState.Selection.Index, 2);
    // The low six bits of byte 3 equal the number the piece was added with. They show which piece
    // is in each slot.
    EXPECT_EQ(TerrainBytesAt(2)[3] & 0x3F, 5);
    EXPECT_TRUE(BoxShows(PanelControls.ZBox, "002"));

    Hold(OrderDownAt[0], OrderDownAt[1], 1);
    // One order-down swaps the piece with the one before it: numbers 5 and 1 trade slots, and
    // Selection.Index follows to 1.
    EXPECT_EQ(EditorState.Selection.Index, 1);
    EXPECT_EQ(TerrainBytesAt(1)[3] & 0x3F, 5);
    EXPECT_EQ(TerrainBytesAt(2)[3] & 0x3F, 1);
    EXPECT_TRUE(BoxShows(PanelControls.ZBox, "001"));

    Hold(OrderDownAt[0], OrderDownAt[1], 3); // stops at the front
    EXPECT_EQ(EditorState.Selection.Index, 0);
    EXPECT_EQ(TerrainBytesAt(0)[3] & 0x3F, 5);

    TypeInto(PanelControls.ZBox, "999\n"); // clamped to the last piece
    EXPECT_EQ(EditorState.Selection.Index, 2);
    EXPECT_EQ(TerrainBytesAt(2)[3] & 0x3F, 5);
    EXPECT_TRUE(BoxShows(PanelControls.ZBox, "002"));
    TypeInto(PanelControls.ZBox, "001\n");
    EXPECT_EQ(EditorState.Selection.Index, 1);
    // Reordering only swaps entries, so the terrain count stays 3.
    EXPECT_EQ(PartCounts.TerrainCount, 3);
}

TEST_F(PartLayout, NoAndGroundSwitchesExcludeEachOther) {
    const int slot = TakeNew(PartObject, 1, 40, 40);
    // entry points into LevelImage, so later reads see what each click wrote.
    const uint8_t *entry = ObjectBytesAt(slot);
    const PanelControlsRecord &c = PanelControls;

    Click(SwitchCAt[0], SwitchCAt[1]); // "Gr" on
    // In Selection.Flags "No" is 1, "Ud" 2 and "Gr" 4. In byte 6, "Gr" is 0x40 and "No" is 0x80.
    EXPECT_EQ(EditorState.Selection.Flags, 4);
    EXPECT_EQ(entry[6], 0x40);
    EXPECT_TRUE(c.SwitchC.On);
    EXPECT_EQ(At(281, 185), ColShadow); // drawn sunken

    Click(SwitchAAt[0], SwitchAAt[1]); // "No" on turns "Gr" off
    EXPECT_EQ(EditorState.Selection.Flags, 1);
    EXPECT_EQ(entry[6], 0x80);
    EXPECT_TRUE(c.SwitchA.On);
    EXPECT_FALSE(c.SwitchC.On);
    EXPECT_EQ(At(281, 185), ColLight); // raised again

    Click(SwitchCAt[0], SwitchCAt[1]); // and the reverse
    EXPECT_EQ(EditorState.Selection.Flags, 4);
    EXPECT_EQ(entry[6], 0x40);
    EXPECT_FALSE(c.SwitchA.On);

    Click(SwitchBAt[0], SwitchBAt[1]); // "Ud" is independent
    EXPECT_EQ(EditorState.Selection.Flags, 6);
    EXPECT_EQ(entry[6], 0x40);
    // "Ud" is bit 7 of byte 7, and the low bits (0x0F here) are kept. Byte 6 still holds "Gr".
    EXPECT_EQ(entry[7], 0x8F);
    Click(SwitchBAt[0], SwitchBAt[1]);
    EXPECT_EQ(entry[7], 0x0F);

    // Terrain: "No" and "Bc" in byte 0.
    const int piece = TakeNew(PartTerrain, 0, 10, 10);
    Click(SwitchAAt[0], SwitchAAt[1]);
    Click(SwitchCAt[0], SwitchCAt[1]);
    // "Bc" turns "No" off, leaving only 0x20 in the top three bits. The flag writes leave x at 10.
    EXPECT_EQ(TerrainBytesAt(piece)[0] & 0xE0, 0x20);
    EXPECT_EQ(TerrainX(piece), 10);
}

TEST_F(PartLayout, SwitchesShowTheFlagsOfTheTakenPart) {
    const int slot = TakeNew(PartTerrain, 0, 10, 10);
    EditorState.Selection.Flags = 3;
    StoreFlags();
    // Flags 3 ("No" and "Ud") are written as 0xC0, and the redraw sets the switches from the taken
    // part's flags.
    ControlPanelDrawLayout();
    EXPECT_TRUE(PanelControls.SwitchA.On);
    EXPECT_TRUE(PanelControls.SwitchB.On);
    EXPECT_FALSE(PanelControls.SwitchC.On);
    EXPECT_EQ(TerrainBytesAt(slot)[0] & 0xE0, 0xC0);
}

TEST_F(PartLayout, HeldArrowsMoveByTheTypesStepAndTheViewFollows) {
    TakeNew(PartObject, 1, 640, 40);
    // An object steps 8 in x per pass (640 to 656 in two) and 1 in y (40 to 37 in three up
    // passes).
    Hold(RightAt[0], RightAt[1], 2);
    EXPECT_EQ(EditorState.Selection.X, 656);
    Hold(UpAt[0], UpAt[1], 3);
    EXPECT_EQ(EditorState.Selection.Y, 37);
    Hold(DownAt[0], DownAt[1], 1);
    EXPECT_EQ(EditorState.Selection.Y, 38);
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "0656"));
    EXPECT_TRUE(BoxShows(PanelControls.YBox, "0038"));

    // Restore puts it back where it was taken.
    Click(RestoreAt[0], RestoreAt[1]);
    EXPECT_EQ(EditorState.Selection.X, 640);
    EXPECT_EQ(EditorState.Selection.Y, 40);

    // A terrain piece moves by 1; out of view, the view centres on it.
    TakeNew(PartTerrain, 0, 640, 40);
    EditorState.ViewX = 1000;
    Hold(LeftAt[0], LeftAt[1], 1);
    EXPECT_EQ(EditorState.Selection.X, 639);
    EXPECT_EQ(TerrainX(EditorState.Selection.Index), 639);
    // With ViewX at 1000, x 639 is out of view, so the view is set to 639 + 8 - 160 = 487.
    EXPECT_EQ(EditorState.ViewX, 639 + 8 - 160);
    // In view, it stays.
    Hold(LeftAt[0], LeftAt[1], 2);
    EXPECT_EQ(EditorState.ViewX, 639 + 8 - 160);
}

TEST_F(PartLayout, PressAndReleaseOffAControlDoNothing) {
    const int slot = TakeNew(PartObject, 1, 40, 40);
    const std::vector<uint8_t> before(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
    // Pressed on a switch, released off it; pressed elsewhere, released on the sign.
    Pass(SwitchAAt[0], SwitchAAt[1], true);
    Pass(200, 197, false);
    Pass(200, 197, true);
    Pass(SignX[0], SignX[1], false);
    // Neither half click changed a byte, the selection or the switch. A control acts only when
    // both press and release land on it.
    EXPECT_EQ(std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes), before);
    EXPECT_EQ(EditorState.Selection.Index, slot);
    EXPECT_FALSE(PanelControls.SwitchA.On);
}

} // namespace
