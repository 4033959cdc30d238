// The general layout: the pointer position, the view slider, the Sp box and
// the scroll buttons.
#include <vector>

#include "level/level_image.h"
#include "panel_fixture.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

using GeneralLayout = PanelTest;

TEST_F(GeneralLayout, DrawsItsLabelsControlsAndIconsInsideTheMiddleOnly) {
    const PanelControlsRecord &c = PanelControls;
    EXPECT_TRUE(TextAt(195, 166, ColLabelText, "CuX="));
    EXPECT_TRUE(TextAt(195, 177, ColLabelText, "CuY="));
    EXPECT_TRUE(TextAt(251, 172, ColLabelText, "Sp:"));
    // The pointer is in the panel: no position to show.
    EXPECT_TRUE(BoxShows(c.XBox, "----"));
    EXPECT_EQ(c.XBox.X, 220);
    EXPECT_TRUE(BoxShows(c.YBox, "----"));
    EXPECT_EQ(c.YBox.Y, 175);
    EXPECT_TRUE(BoxShows(c.SpBox, "0632"));
    // Slider handle at 632 / 20 = 31.
    EXPECT_EQ(c.ViewSlider.Position, 31);
    EXPECT_EQ(At(206 + 31 + 8, 190), ColHandleFace);
    EXPECT_NE(At(206 + 10, 190), ColHandleFace);
    // Left and right icons inside their buttons; the transparent corner keeps the face.
    EXPECT_EQ(At(197 + 3, 187 + 3), IconColour + 2);
    EXPECT_EQ(At(197, 187), ColButtonFace);
    EXPECT_EQ(At(288 + 6, 187 + 6), IconColour + 3);
    // Nothing outside (194, 162)-(297, 197).
    for (int y = 160; y < 200; ++y) {
        EXPECT_EQ(At(193, y), ColBackground) << y;
        EXPECT_EQ(At(298, y), ColBackground) << y;
    }
    for (int x = 194; x <= 297; ++x) {
        EXPECT_EQ(At(x, 161), ColBackground) << x;
        EXPECT_EQ(At(x, 198), ColBackground) << x;
    }
}

TEST_F(GeneralLayout, ShowsThePointerInTheViewAndDashesOnEnteringThePanel) {
    Pointer.CursorX = 10;
    Pointer.CursorY = 20;
    ControlPanelRewriteValues(PartTaken);
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "0642"));
    EXPECT_TRUE(BoxShows(PanelControls.YBox, "0020"));
    Pointer.CursorY = 170;
    ControlPanelPointerEntered();
    EXPECT_TRUE(BoxShows(PanelControls.XBox, "----"));
    EXPECT_TRUE(BoxShows(PanelControls.YBox, "----"));
}

TEST_F(GeneralLayout, SliderReaches1260AndTheSpBox1264) {
    Click(285, 190); // the far right of the slider
    EXPECT_EQ(EditorState.ViewX, 1260);
    EXPECT_TRUE(EditorState.LevelRenderRequest);
    EXPECT_TRUE(BoxShows(PanelControls.SpBox, "1260"));
    EXPECT_EQ(At(206 + 63 + 8, 190), ColHandleFace);

    Click(206, 190); // the far left
    EXPECT_EQ(EditorState.ViewX, 0);
    EXPECT_TRUE(BoxShows(PanelControls.SpBox, "0000"));

    struct {
        const char *Keys;
        int ViewX;
        const char *Shown;
    } cases[] = {
        {"1264\n", 1264, "1264"}, {"9999\n", 1264, "1264"}, {"0100\n", 100, "0100"},
        {"0007\n", 7, "0007"},    {"5\x1b", 7, "0007"}, // Escape keeps the view
    };
    for (const auto &k : cases) {
        TypeInto(PanelControls.SpBox, k.Keys);
        EXPECT_EQ(EditorState.ViewX, k.ViewX) << k.Keys;
        EXPECT_TRUE(BoxShows(PanelControls.SpBox, k.Shown)) << k.Keys;
    }
    EXPECT_EQ(PanelControls.ViewSlider.Position, 0);
}

TEST_F(GeneralLayout, HeldArrowsScrollByShiftSizeWithinTheLevel) {
    EditorState.ViewX = 20;
    Hold(200, 190, 1);
    EXPECT_EQ(EditorState.ViewX, 12);
    Hold(200, 190, 3); // 4, then 0, then stays
    EXPECT_EQ(EditorState.ViewX, 0);
    EXPECT_TRUE(BoxShows(PanelControls.SpBox, "0000"));

    EditorState.ViewX = 1250;
    Hold(290, 190, 2);
    EXPECT_EQ(EditorState.ViewX, 1264);
    EXPECT_TRUE(BoxShows(PanelControls.SpBox, "1264"));
    EXPECT_EQ(PanelControls.ViewSlider.Position, 63);
}

TEST_F(GeneralLayout, ReplacesAPartLayoutWhoseSelectionIsGone) {
    TakeNew(PartTerrain, 0, 50, 30);
    const std::vector<uint8_t> level(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes);
    // The main loop forgets an untaken selection while the pointer is in the panel.
    PartTaken = false;
    EditorState.Selection.Type = PartNone;
    Click(211, 168); // where the X sign was: nothing to act on
    EXPECT_EQ(std::vector<uint8_t>(LevelImage.Bytes, LevelImage.Bytes + LevelImageBytes), level);
    EXPECT_FALSE(EditorState.LevelRenderRequest);

    StatusRefresh = true;
    Pass(200, 197, false);
    EXPECT_EQ(PanelControls.Layout, LayoutGeneral);
    EXPECT_TRUE(TextAt(195, 166, ColLabelText, "CuX="));
    EXPECT_TRUE(BoxShows(PanelControls.SpBox, "0632"));
    EXPECT_EQ(At(289, 169), ColPanelFace); // the "No" switch is gone
}

TEST_F(GeneralLayout, LeavingThePanelTakesTheHoverEdgeOff) {
    Pass(200, 190, false); // over the left button: raised
    EXPECT_EQ(At(195, 185), ColLight);
    EXPECT_EQ(At(205, 195), ColShadow);
    Pointer.CursorX = 200;
    Pointer.CursorY = 100;
    ControlPanelResetHover();
    EXPECT_EQ(At(195, 185), ColButtonFace);
    EXPECT_EQ(At(205, 195), ColButtonFace);
}

} // namespace
