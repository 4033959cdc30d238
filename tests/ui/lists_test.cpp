#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/drop_box.h"
#include "ui/list_box.h"
#include "ui/pointer.h"
#include "ui_harness.h"

namespace {

class Lists : public ::testing::Test {
  protected:
    void TearDown() override { StopUi(); }
};

void PlacePointer(int x, int y, int left) {
    Pointer.CursorX = static_cast<int16_t>(x);
    Pointer.CursorY = static_cast<int16_t>(y);
    MouseState.MouseLeft = static_cast<uint8_t>(left);
}

ListBox FourLines() {
    ListBox box{};
    box.X = 50;
    box.Y = 40;
    box.Width = 100;
    box.Height = 41;
    box.Count = 4;
    box.Items = {"ONE", "TWO", "THREE", "FOUR"};
    box.Selected = -1;
    return box;
}

// A drop box at (100, 50), 80 x 10; its arrow square is (171, 51)-(179, 59);
// the open list covers rows 60..101 with lines of 10 pixels.
DropBox Choices(uint8_t selected) {
    DropBox box{};
    box.X = 100;
    box.Y = 50;
    box.Width = 80;
    box.Height = 10;
    box.ListHeight = 41;
    box.Count = 4;
    box.Items = {"ONE", "TWO", "THREE", "FOUR"};
    box.Selected = selected;
    return box;
}

} // namespace

TEST_F(Lists, ListBoxLinesAndSelection) {
    StartUi({});
    ListBox box = FourLines();
    ListBoxDraw(box);
    EXPECT_EQ(Pixel(50, 40), ColShadow);
    EXPECT_EQ(Pixel(150, 81), ColLight);
    // Line i covers rows 40 + 10i + 1 .. 40 + 10i + 10; its text row 40 + 10i + 3.
    for (int at : TextPixels(50 + 2 + (100 - 30 - 1) / 2, 40 + 20 + 3, "THREE"))
        EXPECT_EQ(Screen[at], ColListText);

    struct Step {
        int Y, Left;
        int8_t Selected;
        uint8_t Changed;
    } steps[] = {
        {40 + 25, 0, -1, 0}, // button up: nothing
        {40, 1, -1, 0},      // the frame row selects nothing
        {40 + 25, 1, 2, 1},  // a press at Y + 25 selects line 2
        {40 + 5, 1, 0, 1},   // dragging moves the selection
        {40 + 41, 1, 0, 0},  // bottom frame row: nothing
    };
    for (const Step &s : steps) {
        box.Changed = 0;
        PlacePointer(70, s.Y, s.Left);
        ListBoxUpdate(box);
        EXPECT_EQ(box.Selected, s.Selected) << s.Y;
        EXPECT_EQ(box.Changed, s.Changed) << s.Y;
    }
    EXPECT_EQ(Pixel(52, 41), ColListSelBack);
    EXPECT_EQ(Pixel(52, 50), ColListSelBack);
    EXPECT_EQ(Pixel(52, 51), ColListBack);
    EXPECT_EQ(Pixel(52, 61), ColListBack); // line 2 painted back
    for (int at : TextPixels(50 + 2 + (100 - 18 - 1) / 2, 40 + 3, "ONE"))
        EXPECT_EQ(Screen[at], ColListSelText);
}

TEST_F(Lists, SelectedLineOfAOneLineListKeepsTheFrame) {
    StartUi({});
    ListBox box{};
    box.X = 10;
    box.Y = 10;
    box.Width = 60;
    box.Height = 11;
    box.Count = 1;
    box.Items = {"ONLY"};
    box.Selected = 0;
    ListBoxDraw(box);
    EXPECT_EQ(Pixel(30, 20), ColListSelBack);
    EXPECT_EQ(Pixel(30, 21), ColLight);
}

TEST_F(Lists, DropBoxDrawsTextAndADownArrow) {
    StartUi({});
    DropBox box = Choices(1);
    DropBoxDraw(box);
    // Text area 70 wide: x = 100 + 2 + (70 - 18 - 1) / 2, y = 50 + 3.
    for (int at : TextPixels(127, 53, "TWO"))
        EXPECT_EQ(Screen[at], ColDropText);
    // The arrow of a 10 high box: 5 wide, 3 high, point down.
    int minX = 999, maxX = -1, minY = 999, maxY = -1, count = 0;
    for (int y = 51; y <= 59; ++y) {
        for (int x = 171; x <= 179; ++x) {
            if (Pixel(x, y) != ColSwitchCaption) continue;
            ++count;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    EXPECT_EQ(maxX - minX + 1, 5);
    EXPECT_EQ(maxY - minY + 1, 3);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(Pixel(175, maxY), ColSwitchCaption); // the point is at the bottom
    EXPECT_EQ(Pixel(173, maxY), ColSwitchFace);
    EXPECT_EQ(Pixel(171, 51), ColLight); // arrow button raised
    EXPECT_EQ(Pixel(179, 59), ColShadow);
}

TEST_F(Lists, DropBoxChoosing) {
    struct Case {
        const char *Name;
        uint8_t Selected;
        std::vector<UiStep> Steps;
        uint8_t ExpectSelected;
        uint8_t ExpectChanged;
    };
    // The list, seen open once the arrow was clicked: face and an upward arrow.
    auto listOpen = std::make_shared<int>(0);
    auto with = [&](std::vector<UiStep> more) {
        std::vector<UiStep> steps = {
            MoveTo(175, 55), Press(), Release(), WaitTicks(1), Check([listOpen] {
                // (The pointer covers the arrow's centre column.)
                if (Pixel(101, 61) == ColDropBack && Pixel(173, 56) == ColSwitchCaption &&
                    Pixel(173, 54) == ColSwitchFace)
                    ++*listOpen;
            })};
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    std::vector<Case> cases;
    cases.push_back({"choose line 2", 1, with({MoveTo(130, 85), Press(), Release()}), 2, 1});
    cases.push_back({"choose the same", 1, with({MoveTo(130, 75), Press(), Release()}), 1, 0});
    cases.push_back({"release picks the line under it", 0,
                     with({MoveTo(130, 65), Press(), MoveTo(130, 95), Release()}), 3, 1});
    cases.push_back({"click outside", 1, with({MoveTo(30, 30), Press(), Release()}), 1, 0});
    cases.push_back(
        {"drag out", 1, with({MoveTo(130, 85), Press(), MoveTo(130, 130), Release()}), 1, 0});
    cases.push_back({"arrow again", 1, with({MoveTo(176, 56), Press(), Release()}), 1, 0});
    cases.push_back({"escape", 1, with({MoveTo(130, 85), Tap("Escape")}), 1, 0});
    for (const Case &c : cases) {
        *listOpen = 0;
        StartUi(c.Steps, 20, 20);
        MouseState.MouseMinX = -1;
        MouseState.MouseMaxX = 320;
        // Something under the list, to see that it comes back.
        for (int i = 60 * 320; i < 110 * 320; ++i)
            Screen[i] = static_cast<uint8_t>(70 + i % 7);
        DropBox box = Choices(c.Selected);
        DropBoxDraw(box);
        std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
        // The passes of a dialog: the list opens inside one of them.
        while (!ScriptFinished() && ScriptOverrun() == 0) {
            PollPlatform();
            Pointer.CursorX = MouseState.MouseX;
            Pointer.CursorY = MouseState.MouseY;
            DropBoxUpdate(box);
        }
        EXPECT_EQ(*listOpen, 1) << c.Name;
        EXPECT_TRUE(ScriptFinished()) << c.Name;
        EXPECT_EQ(box.Selected, c.ExpectSelected) << c.Name;
        EXPECT_EQ(box.Changed, c.ExpectChanged) << c.Name;
        // Below the box the screen is as before.
        EXPECT_EQ(std::memcmp(before.data() + 60 * 320, Screen + 60 * 320, 50 * 320), 0) << c.Name;
        // The arrow points down again.
        EXPECT_EQ(Pixel(175, 56), ColSwitchCaption) << c.Name;
        EXPECT_EQ(Pixel(175, 54), ColSwitchCaption) << c.Name;
        EXPECT_EQ(Pixel(173, 56), ColSwitchFace) << c.Name;
        EXPECT_EQ(MouseState.MouseMinX, -1) << c.Name;
        EXPECT_EQ(MouseState.MouseMaxX, 320) << c.Name;
    }
}
