// The steel layout: sizes typed or changed by shrink and grow, the width and
// height switches and their arrows.
#include "level/edit_ops.h"
#include "level/level_image.h"
#include "level_ops/fixture.h"
#include "panel_fixture.h"
#include "ui/color_scheme.h"

namespace {

using SteelLayout = PanelTest;

// These are the centres of the steel layout's controls. Left and down are in the same places as
// the part layout's arrows.
constexpr int WidthSwitchAt[2] = {289, 168}, HeightSwitchAt[2] = {289, 179};
constexpr int ShrinkAt[2] = {283, 190}, GrowAt[2] = {293, 190};
constexpr int LeftAt[2] = {251, 179}, DownAt[2] = {262, 189};

TEST_F(SteelLayout, DrawsSizesSwitchesAndArrowGlyphs) {
    TakeNew(PartSteel, 0x73, 100, 40); // 32 x 16
    const PanelControlsRecord &c = PanelControls;
    EXPECT_TRUE(TextAt(195, 166, ColLabelText, "X:"));
    EXPECT_TRUE(TextAt(195, 188, ColLabelText, "S:"));
    EXPECT_TRUE(TextAt(224, 188, ColLabelText, "X"));
    EXPECT_TRUE(BoxShows(c.XBox, "0100"));
    EXPECT_TRUE(BoxShows(c.YBox, "0040"));
    // The type number holds the size. In 0x73 the high nibble (32 - 4) / 4 = 7 gives width 32 and
    // the low nibble 3 gives height 16. Both boxes show two digits.
    EXPECT_TRUE(BoxShows(c.WBox, "32"));
    EXPECT_TRUE(BoxShows(c.HBox, "16"));
    // Both the width and the height switch start on.
    EXPECT_TRUE(c.SwitchA.On);
    EXPECT_TRUE(c.SwitchB.On);
    EXPECT_EQ(c.SwitchA.Y, 164);
    // The captions are symbol codes. Each is checked at the place it is drawn rather than as one
    // centred string.
    EXPECT_TRUE(TextAt(285, 166, ColSwitchCaption, "\x84"));
    EXPECT_TRUE(TextAt(288, 166, ColSwitchCaption, "\x85"));
    EXPECT_TRUE(TextAt(287, 176, ColSwitchCaption, "\x82"));
    EXPECT_TRUE(TextAt(287, 177, ColSwitchCaption, "\x83"));
    EXPECT_TRUE(TextAt(281, 188, ColButtonCaption, "\x9C"));
    EXPECT_TRUE(TextAt(291, 188, ColButtonCaption, "\x9F"));
    // Up, down and restore icons; no order icons and no Z box.
    EXPECT_EQ(At(259 + 3, 166 + 3), IconColour + 0);
    EXPECT_EQ(At(259 + 6, 176 + 6), IconColour + 6);
    EXPECT_NE(At(229 + 6, 187 + 6), IconColour + 4);
}

TEST_F(SteelLayout, TypedSizesAreNormalised) {
    struct {
        const char *Keys;
        int Width;
        const char *Shown;
    } cases[] = {
        {"00\n", 4, "04"},  {"70\n", 64, "64"}, {"13\n", 12, "12"},
        {"64\n", 64, "64"}, {"03\n", 4, "04"},  {"8\x1b", 4, "04"},
    };
    // 0x77 is 32 x 32. Typed widths are clamped to 4..64 and rounded down to a multiple of 4 (00
    // gives 4, 70 gives 64, 13 gives 12). Escape keeps the 4 from the previous case.
    const int slot = TakeNew(PartSteel, 0x77, 100, 40);
    for (const auto &k : cases) {
        TypeInto(PanelControls.WBox, k.Keys);
        EXPECT_EQ(EditorState.Selection.Width, k.Width) << k.Keys;
        EXPECT_EQ(EditorState.Selection.Height, 32) << k.Keys;
        // Byte 2 is the size code. For 12 it is ((12 - 4) / 4) << 4 | 7 = 0x27, where the low
        // nibble keeps height 32.
        EXPECT_EQ(SteelBytesAt(slot)[2], ((k.Width - 4) / 4) << 4 | 7) << k.Keys;
        EXPECT_TRUE(BoxShows(PanelControls.WBox, k.Shown)) << k.Keys;
    }
    // 21 rounds down to 20, and (20 - 4) / 4 = 4 goes in the low nibble. Width 4 gives 0 in the
    // high nibble, so the code is 0x04.
    TypeInto(PanelControls.HBox, "21\n");
    EXPECT_EQ(EditorState.Selection.Height, 20);
    EXPECT_EQ(EditorState.Selection.Width, 4);
    EXPECT_EQ(SteelBytesAt(slot)[2], 0x04);
    EXPECT_TRUE(BoxShows(PanelControls.HBox, "20"));
}

TEST_F(SteelLayout, WidthOnlyShrinkAndGrowKeepTheHeight) {
    const int slot = TakeNew(PartSteel, 0x73, 100, 40);
    // With the height switch off, only the width changes, and the shrink and grow captions change
    // glyphs.
    Click(HeightSwitchAt[0], HeightSwitchAt[1]);
    EXPECT_FALSE(PanelControls.SwitchB.On);
    EXPECT_TRUE(TextAt(281, 188, ColButtonCaption, "\x84"));
    EXPECT_TRUE(TextAt(290, 188, ColButtonCaption, "\x85"));

    // One shrink pass takes the width from 32 to 28 (a step of 4). Twenty more stop at 4 and leave
    // the height at 16.
    Hold(ShrinkAt[0], ShrinkAt[1], 1);
    EXPECT_EQ(EditorState.Selection.Width, 28);
    Hold(ShrinkAt[0], ShrinkAt[1], 20);
    EXPECT_EQ(EditorState.Selection.Width, 4);
    EXPECT_EQ(EditorState.Selection.Height, 16);
    EXPECT_EQ(SteelBytesAt(slot)[2], 0x03);
    EXPECT_TRUE(BoxShows(PanelControls.WBox, "04"));
    // Twenty grows stop at 64, which is code 15 in the high nibble, so the size code is 0xF3.
    Hold(GrowAt[0], GrowAt[1], 20);
    EXPECT_EQ(EditorState.Selection.Width, 64);
    EXPECT_EQ(EditorState.Selection.Height, 16);
    EXPECT_EQ(SteelBytesAt(slot)[2], 0xF3);
    EXPECT_TRUE(BoxShows(PanelControls.HBox, "16"));
    // The position was written again with the size.
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetSteelAreas + slot * 4), ((100 + 16) << 5) + 40 / 4);
}

TEST_F(SteelLayout, SwitchPairsChooseTheArrowsAndTheSidesThatChange) {
    struct {
        bool Width, Height;
        uint8_t Shrink;
        int ShrinkX, ShrinkY;
        uint8_t Grow;
        int GrowX, GrowY;
        uint8_t Grown; // size code after one grow from 0x33
    } cases[] = {
        {true, true, 0x9C, 281, 188, 0x9F, 291, 188, 0x44},
        {true, false, 0x84, 281, 188, 0x85, 290, 188, 0x43},
        {false, true, 0x82, 281, 188, 0x83, 291, 187, 0x34},
        {false, false, 0x08, 281, 188, 0x08, 291, 188, 0x33},
    };
    // Each row starts from 0x33 (16 x 16). One grow gives 0x44 with both switches on, 0x43 with
    // width only, 0x34 with height only, and leaves 0x33 with neither.
    for (const auto &k : cases) {
        TakeNew(PartSteel, 0x33, 200, 80);
        if (!k.Width) Click(WidthSwitchAt[0], WidthSwitchAt[1]);
        if (!k.Height) Click(HeightSwitchAt[0], HeightSwitchAt[1]);
        EXPECT_TRUE(TextAt(k.ShrinkX, k.ShrinkY, ColButtonCaption, std::string(1, k.Shrink)));
        EXPECT_TRUE(TextAt(k.GrowX, k.GrowY, ColButtonCaption, std::string(1, k.Grow)));
        // A switch change alone renders nothing.
        EXPECT_FALSE(EditorState.LevelRenderRequest);
        Hold(GrowAt[0], GrowAt[1], 1);
        EXPECT_EQ(EditorState.Selection.TypeNumber, k.Grown) << int(k.Grown);
    }
}

TEST_F(SteelLayout, MovesInStepsOfFourAndStaysInTheLevel) {
    const int slot = TakeNew(PartSteel, 0x77, 100, 140);
    // Steel moves by 4: two left passes take x from 100 to 92. Ten down passes take y from 140
    // only to 156, where it stays inside the level.
    Hold(LeftAt[0], LeftAt[1], 2);
    EXPECT_EQ(EditorState.Selection.X, 92);
    Hold(DownAt[0], DownAt[1], 10);
    EXPECT_EQ(EditorState.Selection.Y, 156);
    // The first word is (x + 16) << 5 plus y / 4: (108 << 5) + 39 = 3495.
    EXPECT_EQ(GetLevelWord(LevelImage, OffsetSteelAreas + slot * 4), ((92 + 16) << 5) + 156 / 4);
    // A typed x of 1601 is stored as 1580, and the box shows the stored value, not the keys.
    TypeInto(PanelControls.XBox, "1601\n");
    EXPECT_EQ(EditorState.Selection.X, 1580);
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "1580"));
}

} // namespace
