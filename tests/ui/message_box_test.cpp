/*
 * Tests for the message box, the question box and a text box's early exit, each run through the
 * scripted harness. A test first calls StartUi with steps such as pointer moves, presses, key taps
 * and Check callbacks. The harness performs one step per poll while the blocking dialog call runs,
 * and the call returns once the script has closed the dialog. Check steps therefore sample the
 * screen while the dialog is still open. After the call returns, the test compares the screen and
 * mouse state with copies saved beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/message_box.h"
#include "ui/pointer.h"
#include "ui/text_box.h"
#include "ui_harness.h"

namespace {

class MessageBoxes : public ::testing::Test {
  protected:
    // StopUi detaches the harness back end and drops the script, so a later test always starts
    // from its own StartUi.
    void TearDown() override { StopUi(); }
};

// Offsets of the pixels in colour c inside the rectangle.
std::vector<int> PixelsOf(uint8_t c, int x1, int y1, int x2, int y2) {
    // Offsets use the 320-byte row stride, the same form TextPixels returns. The row-by-row scan
    // yields them in ascending order.
    std::vector<int> at;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (Screen[y * 320 + x] == c) at.push_back(y * 320 + x);
    return at;
}

// The parts are concatenated and then sorted. This makes the result comparable with PixelsOf's
// ascending scan, whatever order each TextPixels set lists its offsets in.
std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace

// The Check runs while the box is drawn. The pointer, which starts at (10, 10), then moves onto OK
// and is pressed and released there, which closes the box.
TEST_F(MessageBoxes, LinesAreSplitAtCarriageReturnsAndCentred) {
    std::vector<int> shown;
    uint8_t okFace = 0, panelFace = 0;
    StartUi({Check([&] {
                 shown = PixelsOf(ColMessageText, 0, 0, 319, 199);
                 okFace = Pixel(144, 115);
                 panelFace = Pixel(62, 72);
             }),
             MoveTo(150, 118), Press(), Release()},
            10, 10);
    // The mouse range is widened past the screen edges so the test can see that the box puts the
    // caller's range back afterwards.
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    ShowMessageBox(60, 70, 200, 60, "\rCOLOR SETTINGS\r\rSUCCESSFULLY LOADED.\r");
    EXPECT_TRUE(ScriptFinished());
    // Line 1 at y 70 + 4 + 6, line 3 at 70 + 4 + 18; the empty lines draw nothing.
    EXPECT_EQ(shown, Join({TextPixels(60 + (200 - 84) / 2, 80, "COLOR SETTINGS"),
                           TextPixels(60 + (200 - 120) / 2, 92, "SUCCESSFULLY LOADED.")}));
    EXPECT_EQ(okFace, ColButtonFace); // OK at (143, 114), 33 x 11
    EXPECT_EQ(panelFace, ColPanelFace);
    // Everything as it was: screen, mouse range; the caller's next pass is handled.
    EXPECT_EQ(std::memcmp(before.data(), Screen, ScreenBytes), 0);
    EXPECT_EQ(MouseState.MouseMinX, -1);
    EXPECT_EQ(MouseState.MouseMaxX, 320);
    // After the release on OK, the box leaves Pointer.LastLeftButton at 1.
    EXPECT_EQ(Pointer.LastLeftButton, 1);
}

TEST_F(MessageBoxes, SingleLineSitsAtYPlus4AndLongLinesGoLeftOfTheBox) {
    std::vector<int> shown;
    StartUi({Check([&] { shown = PixelsOf(ColMessageText, 0, 0, 319, 199); }), Tap("Enter")});
    ShowMessageBox(100, 50, 30, 40, "ABCDEFGHIJ");
    EXPECT_EQ(shown, TextPixels(100 + (30 - 60) / 2, 54, "ABCDEFGHIJ"));
}

// The "a" tap must not close the box, and the closing key must be consumed so that no key event is
// left pending for the caller.
TEST_F(MessageBoxes, EnterAndEscapeCloseIt) {
    for (const char *key : {"Enter", "Escape"}) {
        StartUi({Tap("a"), Tap(key)});
        ShowMessageBox(60, 70, 200, 60, "\rHELLO");
        EXPECT_TRUE(ScriptFinished()) << key;
        EXPECT_EQ(KeyEventPending, 0);
    }
}

// The harness clamps each move to the current mouse range. The move to -5 lands at 0, which shows
// that the range starts at 0 while the box is open. The first Check shows that the pointer is
// still drawn at -1 before any movement.
TEST_F(MessageBoxes, PointerOutsideTheDialogRangeMovesInOnTheFirstMovement) {
    int16_t drawnFirst = 0, drawnAfter = 0;
    StartUi({Check([&] { drawnFirst = Pointer.DrawnCursorX; }), MoveTo(-5, 100),
             Check([&] { drawnAfter = Pointer.DrawnCursorX; }), Tap("Enter")},
            -1, 100);
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    Pointer.CursorX = -1;
    ShowMessageBox(60, 70, 200, 60, "\rHELLO");
    EXPECT_EQ(drawnFirst, -1);
    EXPECT_EQ(drawnAfter, 0);
    EXPECT_EQ(MouseState.MouseMinX, -1);
}

// The last case shows that keys other than the answer keys are ignored until y arrives.
TEST_F(MessageBoxes, QuestionKeys) {
    struct Case {
        std::vector<const char *> Keys;
        uint8_t Answer;
    } cases[] = {
        {{"Enter"}, 1},
        {{"y"}, 1},
        {{"Y"}, 1},
        {{"Escape"}, 0},
        {{"n"}, 0},
        {{"N"}, 0},
        {{"x", "F1", "Space", "y"}, 1},
    };
    for (const Case &c : cases) {
        std::vector<UiStep> steps;
        for (const char *k : c.Keys)
            steps.push_back(Tap(k));
        StartUi(steps);
        // Answer starts at 7, so an answer that was never written fails every case.
        QuestionBox box{60, 70, 200, 60, "\rQUIT?", 7};
        AskQuestion(box);
        EXPECT_TRUE(ScriptFinished()) << c.Keys.back();
        EXPECT_EQ(box.Answer, c.Answer) << c.Keys.back();
    }
}

// The first press on YES is released over NO, and the Check finds the panel's inner ring
// (ColLight) still drawn. The second press is released at (131, 119), still inside YES, and that
// answers yes.
TEST_F(MessageBoxes, QuestionNeedsPressAndReleaseOnTheSameButton) {
    // YES at (126, 114), NO at (162, 114), each 33 x 11.
    bool stillOpen = false;
    StartUi({MoveTo(130, 118), Press(), MoveTo(170, 118), Release(),
             Check([&] { stillOpen = Pixel(61, 71) == ColLight; }), MoveTo(130, 118), Press(),
             MoveTo(131, 119), Release()});
    QuestionBox box{60, 70, 200, 60, "\rQUIT?", 0};
    AskQuestion(box);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(box.Answer, 1);
}

TEST_F(MessageBoxes, QuestionNoButtonAnswersNo) {
    StartUi({MoveTo(170, 118), Press(), Release()});
    // The bool overload returns false for the NO button.
    EXPECT_FALSE(AskQuestion(60, 70, 200, 60, "\rQUIT?"));
    EXPECT_TRUE(ScriptFinished());
}

// After the failure screen the program only ends: a box shows nothing, a
// question is answered NO and a text box takes no key, all without waiting.
TEST_F(MessageBoxes, NothingIsShownOrAskedOnceTheProgramMustEnd) {
    // With an empty script, any poll would run past the script's end. ScriptOverrun staying 0
    // therefore proves that none of the three calls polled.
    StartUi({});
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);
    TerminateRequest = 1;
    // Cleared so that any presentation of the screen during the calls would show up as true.
    ScreenDrawn = false;
    ShowMessageBox(90, 50, 140, 50, "\rSHOWN ?");
    const bool yes = AskQuestion(90, 50, 140, 50, "\rASKED ?");
    // The field starts as "0042". Since no key is taken, the text must come back unchanged but
    // marked as cancelled.
    TextBox box = DigitBox(100, 100, 27, 10, 4, 42);
    TextBoxEdit(box);
    // Reset before the expectations so that the request never outlives this test.
    TerminateRequest = 0;
    EXPECT_FALSE(yes);
    EXPECT_EQ(box.Cancelled, 1);
    EXPECT_EQ(box.Text, "0042");
    EXPECT_FALSE(ScreenDrawn);
    EXPECT_EQ(std::memcmp(before.data(), Screen, ScreenBytes), 0);
    EXPECT_EQ(ScriptOverrun(), 0);
}
