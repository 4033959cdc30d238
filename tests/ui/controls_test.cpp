/*
 * Tests the drawing and pointer handling of check boxes, switches, sliders and the progress bar on
 * the UI harness. Each test starts the harness with no script in SetUp and stops it in TearDown.
 * Pointer input is set directly through PlacePointer before each update call. Results are read
 * back from the controls' fields and from single screen pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/check_box.h"
#include "ui/color_scheme.h"
#include "ui/pointer.h"
#include "ui/progress_bar.h"
#include "ui/slider.h"
#include "ui/switch.h"
#include "ui_harness.h"

namespace {

class Controls : public ::testing::Test {
  protected:
    void SetUp() override { StartUi({}); }
    void TearDown() override { StopUi(); }
};

// Writes the pointer position and left button straight into the globals the controls read, so each
// update call sees exactly one state.
void PlacePointer(int x, int y, int left) {
    Pointer.CursorX = static_cast<int16_t>(x);
    Pointer.CursorY = static_cast<int16_t>(y);
    MouseState.MouseLeft = static_cast<uint8_t>(left);
}

} // namespace

TEST_F(Controls, CheckBoxToggles) {
    CheckBox box{50, 50, 80, 8, " SHOW", 0, 0, 0, 0};
    CheckBoxDraw(box);
    // The square spans 50..58 on both axes, drawn sunken: shadow at its top-left, light at its
    // bottom-right.
    EXPECT_EQ(Pixel(51, 51), ColCrossBack);
    EXPECT_EQ(Pixel(50, 50), ColShadow);
    EXPECT_EQ(Pixel(58, 58), ColLight);
    EXPECT_EQ(Pixel(120, 51), ColPanelFace);

    // Each case presses at PressX, moves while held when ReleaseX differs, then releases there;
    // the box is shared, so Checked is the cumulative state after the case.
    struct Case {
        const char *Name;
        int PressX, ReleaseX;
        uint8_t Checked;
    } cases[] = {
        {"on the caption", 100, 100, 1},
        {"on the square", 54, 54, 0},
        {"released off the box", 54, 140, 0},
        {"dragged on from elsewhere", 140, 54, 1},
    };
    // The cases show the box toggles on a release over it wherever the press began: unchecked,
    // then 1, 0, unchanged at 0, then 1.
    for (const Case &c : cases) {
        // Cleared per case so only the last case's toggle decides the final check.
        box.Changed = 0;
        PlacePointer(c.PressX, 53, 1);
        CheckBoxUpdate(box);
        if (c.ReleaseX != c.PressX) {
            PlacePointer(c.ReleaseX, 53, 1);
            CheckBoxUpdate(box);
        }
        PlacePointer(c.ReleaseX, 53, 0);
        CheckBoxUpdate(box);
        EXPECT_EQ(box.Checked, c.Checked) << c.Name;
        EXPECT_EQ(Pixel(51, 51), c.Checked ? ColCheckCross : ColCrossBack) << c.Name;
        // Columns 51 and 57 are the two ends of the cross's top row.
        EXPECT_EQ(Pixel(57, 51), c.Checked ? ColCheckCross : ColCrossBack) << c.Name;
    }
    EXPECT_EQ(box.Changed, 1);
}

TEST_F(Controls, SwitchTogglesOnlyOnReleaseOverIt) {
    Switch sw{20, 20, 40, 12, "GRID", 0, 0, 0, 0};
    SwitchDraw(sw);
    EXPECT_EQ(Pixel(20, 20), ColLight); // off: raised
    PlacePointer(30, 25, 1);
    SwitchUpdate(sw);
    EXPECT_EQ(Pixel(20, 20), ColShadow); // sunken while held over it
    // Moving off while held and releasing there must leave the switch off and raised again.
    PlacePointer(70, 25, 1);
    SwitchUpdate(sw);
    PlacePointer(70, 25, 0);
    SwitchUpdate(sw);
    EXPECT_EQ(sw.On, 0);
    EXPECT_EQ(sw.Changed, 0);
    EXPECT_EQ(Pixel(20, 20), ColLight);

    PlacePointer(60, 32, 1); // bottom-right corner counts
    SwitchUpdate(sw);
    PlacePointer(60, 32, 0);
    SwitchUpdate(sw);
    EXPECT_EQ(sw.On, 1);
    EXPECT_EQ(sw.Changed, 1);
    EXPECT_EQ(Pixel(20, 20), ColShadow); // on: sunken
    // Releasing elsewhere changes nothing. The switch stays on, and (60, 32) is now the light
    // bottom-right edge of its sunken frame.
    PlacePointer(70, 25, 0);
    SwitchUpdate(sw);
    EXPECT_EQ(Pixel(20, 20), ColShadow);
    EXPECT_EQ(Pixel(60, 32), ColLight);
}

TEST_F(Controls, VerticalSliderPositionsFollowThePointerCentre) {
    Slider slider{};
    slider.X = 100;
    slider.Y = 50;
    slider.Width = 10;
    slider.Height = 69;
    slider.HandleSize = 6;
    slider.GrooveWidth = 3;
    slider.Horizontal = 0;
    SliderDraw(slider);
    // The picture with the handle at position 0, compared again at the end.
    std::vector<uint8_t> atZero(Screen, Screen + ScreenBytes);
    // Position is the distance from the pointer to 50 + 69 - 6 / 2 = 116, clamped to 0..63 (Height
    // minus HandleSize). Y 85 gives 31, and Y 119 and Y 50 clamp to 0 and 63.
    struct Case {
        int Y;
        int16_t Position;
    } cases[] = {{50 + 66, 0}, {50 + 69, 0}, {50, 63}, {50 + 3, 63}, {50 + 35, 31}};
    for (const Case &c : cases) {
        PlacePointer(105, c.Y, 1);
        SliderUpdate(slider);
        EXPECT_EQ(slider.Position, c.Position) << c.Y;
        // A matching DrawnPosition shows each update redraws the handle at once.
        EXPECT_EQ(slider.DrawnPosition, c.Position) << c.Y;
    }
    // Handle at 31: rows 50 + 69 - 31 - 6 = 82 (top, ColShadow) to 88 (bottom, ColLight).
    EXPECT_EQ(Pixel(105, 82), ColShadow);
    EXPECT_EQ(Pixel(105, 88), ColLight);
    EXPECT_EQ(Pixel(105, 85), ColHandleFace);
    // Not held, or off the slider: nothing moves.
    PlacePointer(105, 116, 0);
    SliderUpdate(slider);
    // X 111 lies outside the 10-wide slider starting at 100.
    PlacePointer(111, 116, 1);
    SliderUpdate(slider);
    EXPECT_EQ(slider.Position, 31);
    // Back to 0: the picture is exactly the first one again.
    slider.Position = 0;
    SliderMoveHandle(slider);
    EXPECT_EQ(std::vector<uint8_t>(Screen, Screen + ScreenBytes), atZero);
}

TEST_F(Controls, HorizontalSliderClampsAtItsEnds) {
    Slider slider{};
    slider.X = 20;
    slider.Y = 100;
    slider.Width = 100;
    slider.Height = 8;
    slider.HandleSize = 8;
    slider.GrooveWidth = 2;
    slider.Horizontal = 1;
    slider.Position = 50;
    SliderDraw(slider);
    // The handle at position 50 starts at column 20 + 50 = 70 and ends at 78.
    EXPECT_EQ(Pixel(70, 100), ColLight); // handle top-left
    EXPECT_EQ(Pixel(78, 108), ColShadow);
    // Position is pointer x minus X minus half the handle, clamped to 0..92 (100 - 8). The pointer
    // at 20 gives -4, so 0; at 120 it gives 96, so 92; at 64 it gives 40.
    PlacePointer(20, 104, 1);
    SliderUpdate(slider);
    EXPECT_EQ(slider.Position, 0);
    EXPECT_EQ(slider.Changed, 1);
    PlacePointer(120, 104, 1);
    SliderUpdate(slider);
    EXPECT_EQ(slider.Position, 92);
    // The same place again leaves Position at 92, so Changed drops back to 0.
    PlacePointer(120, 104, 1);
    SliderUpdate(slider);
    EXPECT_EQ(slider.Changed, 0);
    PlacePointer(64, 104, 1);
    SliderUpdate(slider);
    EXPECT_EQ(slider.Position, 40);
    // Groove: a = 4, b = 4, G = 2: rows 103 (shadow) to 105 (light) from column 24 to 116.
    EXPECT_EQ(Pixel(30, 103), ColShadow);
    EXPECT_EQ(Pixel(30, 104), ColSliderGroove);
    EXPECT_EQ(Pixel(30, 105), ColLight);
}

TEST_F(Controls, ProgressBarExtremes) {
    ProgressBar bar{10, 150, 100, 10, 0, ""};
    ProgressBarDraw(bar);
    // The frame from (10, 150) to (110, 160) leaves an interior of columns 11..109, 99 wide, and
    // rows 151..159.
    EXPECT_EQ(Pixel(10, 150), ColShadow);
    EXPECT_EQ(Pixel(110, 160), ColLight);
    for (int x = 11; x <= 109; ++x) {
        EXPECT_EQ(Pixel(x, 151), ColBarGroove) << x;
        EXPECT_EQ(Pixel(x, 159), ColBarGroove) << x;
    }
    // Done counts filled interior columns. 99 fills all of it, and 40 fills columns 11..50, as the
    // checks at 50 and 51 show.
    bar.Done = 99;
    bar.Text = "100%";
    ProgressBarUpdate(bar);
    int captionPixels = 0;
    for (int y = 151; y <= 159; ++y) {
        for (int x = 11; x <= 109; ++x) {
            const uint8_t p = Pixel(x, y);
            EXPECT_TRUE(p == ColCompletedBar || p == ColProgressText) << x << "," << y;
            captionPixels += p == ColProgressText;
        }
    }
    // "100%" is 24 wide, so it starts at 10 + 38 + 1 = 49 on row 150 + 2 + 1 = 153. Equal counts
    // show the whole caption was drawn over the full bar.
    EXPECT_EQ(captionPixels,
              static_cast<int>(TextPixels(10 + (100 - 24) / 2 + 1, 153, "100%").size()));
    bar.Done = 40;
    bar.Text = "";
    ProgressBarUpdate(bar);
    EXPECT_EQ(Pixel(50, 155), ColCompletedBar);
    EXPECT_EQ(Pixel(51, 155), ColBarGroove);
}

TEST_F(Controls, HandleLargerThanTheOldSaveAreaStillRestoresItsPicture) {
    // 11 x 61 pixels under the handle: more than a fixed 512-byte area holds.
    for (int i = 0; i < ScreenBytes; ++i)
        Screen[i] = static_cast<uint8_t>(64 + i % 97);
    Slider slider{};
    slider.X = 20;
    slider.Y = 20;
    slider.Width = 200;
    slider.Height = 60;
    slider.HandleSize = 10;
    slider.GrooveWidth = 4;
    slider.Horizontal = 1;
    SliderDraw(slider);
    std::vector<uint8_t> atZero(Screen, Screen + ScreenBytes);
    // 190 is the far end (200 - 10). Returning to 0 must give back the picture taken after the
    // first draw.
    for (int16_t p : {150, 190, 0}) {
        slider.Position = p;
        SliderMoveHandle(slider);
    }
    EXPECT_EQ(std::vector<uint8_t>(Screen, Screen + ScreenBytes), atZero);
}
