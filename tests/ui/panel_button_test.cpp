/*
 * Tests for the drawing toolkit, each running on a fresh screen cleared by StartUi.
 * LoadColorScheme copies scheme entries into palette slots 16 to 63. PanelOpen saves the screen
 * under a panel before drawing, and PanelClose restores it. Buttons draw a centred caption, then
 * change only their edge as ButtonUpdate follows the pointer and left button, and they report a
 * click on release. BevelDraw paints rings in light and shadow colours according to its style.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"
#include "ui/pointer.h"
#include "ui_harness.h"

namespace {

class Toolkit : public ::testing::Test {
  protected:
    // StartUi with no steps clears the screen to ColBackground and sets the full clip window. The
    // tests call drawing functions directly and never poll.
    void SetUp() override { StartUi({}); }
    void TearDown() override { StopUi(); }
};

// Fills with colours 64 to 213, repeating every 150 bytes. Since 320 % 150 is 20, each row is
// shifted by 20 against the row above, so a restore from the wrong place changes bytes.
void FillPattern() {
    for (int i = 0; i < ScreenBytes; ++i)
        Screen[i] = static_cast<uint8_t>(64 + i % 150);
}

} // namespace

// Scheme entry i goes to palette slot 16 + i for the first 46 entries. Slots 62 and 63 get fixed
// colours, and the slots just outside the range (15 and 64) are left alone.
TEST_F(Toolkit, LoadColorSchemePaintsSixteenToSixtyThreeThenTheFixedColours) {
    for (int i = 0; i < ColorSchemeEntries; ++i) {
        ColorScheme[i][0] = static_cast<uint8_t>(i);
        ColorScheme[i][1] = static_cast<uint8_t>(63 - i);
        ColorScheme[i][2] = 7;
    }
    Palette[15][0] = 1;
    Palette[64][0] = 2;
    LoadColorScheme();
    for (int i = 0; i < 46; ++i) {
        EXPECT_EQ(Palette[16 + i][0], i);
        EXPECT_EQ(Palette[16 + i][1], 63 - i);
        EXPECT_EQ(Palette[16 + i][2], 7);
    }
    EXPECT_EQ(Palette[62][0], 52);
    EXPECT_EQ(Palette[62][1], 0);
    EXPECT_EQ(Palette[63][0], 63);
    EXPECT_EQ(Palette[63][2], 63);
    EXPECT_EQ(Palette[15][0], 1);
    EXPECT_EQ(Palette[64][0], 2);
}

TEST_F(Toolkit, PanelDrawsTwoRingsAndItsFaceAndCloseRestoresTheScreen) {
    FillPattern();
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    // The outer ring spans x to x + width and y to y + height inclusive, here (40, 30) to (140,
    // 80).
    Panel panel{40, 30, 100, 50, nullptr};
    PanelOpen(panel);
    ASSERT_NE(panel.SavedScreen, nullptr);
    EXPECT_EQ(Pixel(40, 30), ColLight);   // outer top-left
    EXPECT_EQ(Pixel(140, 30), ColLight);  // top row wins at the top-right corner
    EXPECT_EQ(Pixel(140, 31), ColShadow); // outer right column
    EXPECT_EQ(Pixel(40, 80), ColLight);   // left column wins at the bottom-left
    EXPECT_EQ(Pixel(41, 80), ColShadow);  // outer bottom row
    EXPECT_EQ(Pixel(41, 31), ColLight);   // inner ring
    EXPECT_EQ(Pixel(139, 79), ColShadow); // inner ring bottom-right
    EXPECT_EQ(Pixel(42, 32), ColPanelFace);
    EXPECT_EQ(Pixel(138, 78), ColPanelFace);
    // The pixel just right of the outer ring keeps the screen's earlier content.
    EXPECT_EQ(Pixel(141, 31), before[31 * 320 + 141]);
    PanelClose(panel);
    EXPECT_EQ(panel.SavedScreen, nullptr);
    EXPECT_EQ(std::memcmp(before.data(), Screen, ScreenBytes), 0);
}

// The inner panel sticks out past the left edge. Closing the panels in reverse order must restore
// each layer exactly.
TEST_F(Toolkit, NestedPanelsCloseBackToTheFirstPicture) {
    FillPattern();
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    Panel outer{10, 10, 200, 150, nullptr};
    Panel inner{-5, 100, 100, 120, nullptr}; // partly off the screen
    PanelOpen(outer);
    std::vector<uint8_t> withOuter(Screen, Screen + ScreenBytes);
    PanelOpen(inner);
    PanelClose(inner);
    EXPECT_EQ(std::memcmp(withOuter.data(), Screen, ScreenBytes), 0);
    PanelClose(outer);
    EXPECT_EQ(std::memcmp(before.data(), Screen, ScreenBytes), 0);
}

TEST_F(Toolkit, PanelWithoutSavedScreenClearsOnlyItsFace) {
    FillPattern();
    Panel panel{40, 30, 100, 50, nullptr};
    // PanelRedraw draws without saving the screen. With SavedScreen null, PanelClose only clears
    // the face inside the rings to ColBackground.
    PanelRedraw(panel);
    PanelClose(panel);
    EXPECT_EQ(Pixel(42, 32), ColBackground);
    EXPECT_EQ(Pixel(138, 78), ColBackground);
    EXPECT_EQ(Pixel(41, 31), ColLight); // the rings stay
    EXPECT_EQ(Pixel(40, 30), ColLight);
}

// The caption starts at x + (width - 6 * chars) / 2 + 1 and y + (height - 4) / 2. For YES that is
// 100 + (33 - 18) / 2 + 1 = 108 and 50 + 7 / 2 = 53.
TEST_F(Toolkit, CaptionOfThreeCharactersOnA33By11ButtonStartsAtPlus8Plus3) {
    Button button{100, 50, 33, 11, "YES", 0, 0, 0, 0, 0};
    ButtonInit(button);
    std::vector<int> expected = TextPixels(108, 53, "YES");
    ASSERT_FALSE(expected.empty());
    int captionPixels = 0;
    for (int i = 0; i < ScreenBytes; ++i)
        captionPixels += Screen[i] == ColButtonCaption;
    EXPECT_EQ(captionPixels, static_cast<int>(expected.size()));
    for (int at : expected)
        EXPECT_EQ(Screen[at], ColButtonCaption);
    // Flat face over the whole rectangle, no bevel yet.
    EXPECT_EQ(Pixel(100, 50), ColButtonFace);
    EXPECT_EQ(Pixel(133, 61), ColButtonFace);
    // The face covers x to x + 33 inclusive, so column 134 is outside it.
    EXPECT_EQ(Pixel(134, 61), ColBackground);
}

TEST_F(Toolkit, CaptionWiderThanItsButtonIsPlacedWithSignedDivision) {
    // (10 - 6 * 3) / 2 is -4 (toward zero), not -5.
    DrawCaption(100, 50, 10, 3, ColButtonCaption, "ABC");
    std::vector<int> expected = TextPixels(97, 50, "ABC");
    for (int at : expected)
        EXPECT_EQ(Screen[at], ColButtonCaption);
}

// ButtonUpdate reads Pointer.CursorX/Y and MouseState.MouseLeft. Clicked is 1 only on the update
// where a press that began over the button is released over it, and it drops back to 0 on the next
// update.
TEST_F(Toolkit, ButtonClicksOnlyOnAReleaseOverItAfterAPressOverIt) {
    // Each step: pointer x, y, left button; then the expected Clicked.
    struct Step {
        int X, Y, Left, Clicked;
    };
    struct Case {
        const char *Name;
        std::vector<Step> Steps;
    } cases[] = {
        {"press and release on it", {{110, 55, 1, 0}, {110, 55, 0, 1}, {110, 55, 0, 0}}},
        {"move off before the release", {{110, 55, 1, 0}, {90, 55, 1, 0}, {90, 55, 0, 0}}},
        {"off and back on", {{110, 55, 1, 0}, {90, 55, 1, 0}, {112, 57, 1, 0}, {112, 57, 0, 1}}},
        {"press began outside", {{90, 55, 1, 0}, {110, 55, 1, 0}, {110, 55, 0, 0}}},
        {"right and bottom edges count", {{133, 61, 1, 0}, {133, 61, 0, 1}}},
        {"one past the edge does not", {{134, 61, 1, 0}, {134, 61, 0, 0}}},
    };
    for (const Case &c : cases) {
        // Releases the left button so that each case begins from a released state.
        MouseState.MouseLeft = 0;
        Button button{100, 50, 33, 11, "OK", 0, 0, 0, 0, 0};
        ButtonInit(button);
        int n = 0;
        for (const Step &s : c.Steps) {
            Pointer.CursorX = static_cast<int16_t>(s.X);
            Pointer.CursorY = static_cast<int16_t>(s.Y);
            MouseState.MouseLeft = static_cast<uint8_t>(s.Left);
            ButtonUpdate(button);
            EXPECT_EQ(button.Clicked, s.Clicked) << c.Name << ", step " << n;
            ++n;
        }
    }
}

// An update repaints only the button's edge: raised under the pointer, sunken while pressed over
// it, and in the face colour when the pointer is away. Held follows the press.
TEST_F(Toolkit, ButtonShowsABevelOnlyUnderThePointer) {
    Button button{100, 50, 33, 11, "OK", 0, 0, 0, 0, 0};
    ButtonInit(button);
    auto update = [&](int x, int left) {
        Pointer.CursorX = static_cast<int16_t>(x);
        Pointer.CursorY = 55;
        MouseState.MouseLeft = static_cast<uint8_t>(left);
        ButtonUpdate(button);
    };
    update(110, 0); // over it: raised
    EXPECT_EQ(Pixel(100, 50), ColLight);
    EXPECT_EQ(Pixel(133, 61), ColShadow);
    update(110, 1); // pressed: sunken
    EXPECT_EQ(Pixel(100, 50), ColShadow);
    EXPECT_EQ(Pixel(133, 61), ColLight);
    EXPECT_EQ(button.Held, 1);
    update(90, 1); // away: flat outline again
    EXPECT_EQ(Pixel(100, 50), ColButtonFace);
    EXPECT_EQ(Pixel(133, 61), ColButtonFace);
    EXPECT_EQ(button.Held, 0);
    // The face inside the edge is never repainted by an update.
    Screen[55 * 320 + 101] = 99;
    update(110, 0);
    EXPECT_EQ(Pixel(101, 55), 99);
    ButtonRedraw(button);
    EXPECT_EQ(Pixel(101, 55), ColButtonFace);
}

TEST_F(Toolkit, BevelRings) {
    // Two rings from (10, 10) to (30, 30). Sunken puts the shadow at the top and left and the
    // light at the bottom and right. The inside (12, 12) and the area beyond the outer edge are
    // not touched.
    Bevel bevel{10, 10, 20, 20, 2, BevelSunken};
    BevelDraw(bevel);
    EXPECT_EQ(Pixel(10, 10), ColShadow);
    EXPECT_EQ(Pixel(30, 30), ColLight);
    EXPECT_EQ(Pixel(11, 11), ColShadow);
    EXPECT_EQ(Pixel(29, 29), ColLight);
    EXPECT_EQ(Pixel(20, 30), ColLight);
    EXPECT_EQ(Pixel(12, 12), ColBackground);
    EXPECT_EQ(Pixel(31, 31), ColBackground);

    bevel.Style = BevelRaised;
    BevelDraw(bevel);
    EXPECT_EQ(Pixel(10, 10), ColLight);
    EXPECT_EQ(Pixel(29, 29), ColShadow);

    // A flat bevel repaints its rings in ColPanelFace.
    bevel.Style = BevelFlat;
    BevelDraw(bevel);
    EXPECT_EQ(Pixel(10, 10), ColPanelFace);
    EXPECT_EQ(Pixel(29, 29), ColPanelFace);

    // Style 7 matches none of the styles used above, and nothing is drawn.
    Bevel other{50, 50, 10, 10, 1, 7};
    BevelDraw(other);
    EXPECT_EQ(Pixel(50, 50), ColBackground);
}
