#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"
#include "ui_harness.h"

namespace {

class DialogLoops : public ::testing::Test {
  protected:
    void TearDown() override { StopUi(); }
};

} // namespace

TEST_F(DialogLoops, PassesOnlyWhenSomethingChangedAndRestoresEverything) {
    int passes = 0;
    std::vector<int> passesSeen;
    uint8_t cursorPixel = 0;
    auto note = [&] { passesSeen.push_back(passes); };
    StartUi({Check([&] { cursorPixel = Pixel(40, 41); }), WaitTicks(10), Check(note),
             MoveTo(50, 60), Check(note), Check([] { DialogState.ScreenRefreshRequest = 1; }),
             Check(note), Check(note), Tap("x"), Check(note), MoveTo(110, 75), Press(), Release()},
            40, 40);
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    KeyEventPending = 1; // a key from before the dialog
    std::vector<uint8_t> before(Screen, Screen + ScreenBytes);

    DialogLoop loop{};
    loop.Panel = {80, 50, 120, 50, nullptr};
    DialogLoopOpen(loop);
    EXPECT_EQ(MouseState.MouseMinX, 0);
    EXPECT_EQ(MouseState.MouseMaxX, 319);
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    Button close{100, 70, 33, 11, "CLOSE", 0, 0, 0, 0, 0};
    ButtonInit(close);
    DialogLoopStart(loop);
    EXPECT_EQ(KeyEventPending, 0);
    std::vector<uint8_t> keys;
    RunDialogPasses(loop, [&](DialogLoop &l) {
        ++passes;
        if (l.Key != 0) keys.push_back(l.Key);
        ButtonUpdate(close);
        return close.Clicked != 0;
    });
    DialogState.DialogCancelled = 0;
    DialogLoopClose(loop);

    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(cursorPixel, 20); // the test arrow's outline, drawn at (40, 40)
    // Nothing to do while waiting; one pass for the move, one for the refresh
    // request (then cleared), one for the key.
    EXPECT_EQ(passesSeen, (std::vector<int>{0, 1, 2, 2, 3}));
    EXPECT_EQ(keys, std::vector<uint8_t>{'x'});
    EXPECT_EQ(std::memcmp(before.data(), Screen, ScreenBytes), 0);
    EXPECT_EQ(MouseState.MouseMinX, -1);
    EXPECT_EQ(MouseState.MouseMaxX, 320);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
    EXPECT_EQ(Pointer.LastLeftButton, 0);
}

TEST_F(DialogLoops, KeepMouseRangeLeavesTheEditorsRange) {
    StartUi({MoveTo(330, 40), Check([] { EXPECT_EQ(MouseState.MouseX, 320); }), Tap("Escape")});
    MouseState.MouseMinX = -1;
    MouseState.MouseMaxX = 320;
    DialogLoop loop{};
    loop.Flags = DialogKeepMouseRange;
    DialogLoopOpen(loop);
    DialogLoopStart(loop);
    RunDialogPasses(loop, [](DialogLoop &l) { return l.Key == KeyEscape; });
    DialogLoopClose(loop);
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(MouseState.MouseMaxX, 320);
}

namespace {

enum : uint8_t { Name, Cancel, Confirm };

constexpr ControlEntry Table[] = {
    {.X = 90, .Y = 55, .Caption = "A LABEL :", .LineX2 = 140},
    {.Id = Name,
     .Kind = ControlKind::TextBox,
     .X = 90,
     .Y = 66,
     .Width = 27,
     .Height = 10,
     .Length = 4,
     .DrawOnly = true},
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 140,
     .Y = 80,
     .Width = 50,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    {.Id = Confirm,
     .Kind = ControlKind::Button,
     .X = 85,
     .Y = 80,
     .Width = 50,
     .Height = 11,
     .Caption = "CONFIRM",
     .Keys = {KeyEnter, 'c'}},
};

} // namespace

// The shared loop ends a dialog when the program must end, even while the
// dialog itself waits for a click; it redraws what a dialog asks on a refresh
// and runs the after-turn work on every turn, the last one included.
TEST_F(DialogLoops, RunDialogEndsOnTerminateAndRunsItsHooks) {
    int refreshes = 0, passes = 0, turns = 0, turnsAtEnd = -1;
    StartUi({MoveTo(50, 60), Check([] { DialogState.ScreenRefreshRequest = 1; }), WaitTicks(2),
             Check([] { TerminateRequest = 1; }), WaitTicks(2)});
    DialogControls c = MakeControls(Table);
    c[Name].Box.Text = "0042";
    DialogLoop loop{.Panel = {80, 50, 120, 50, nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass =
                         [&](DialogLoop &l) {
                             ++passes;
                             UpdateControls(c, l.Key);
                             return false;
                         },
                     .Refresh = [&] { ++refreshes; },
                     .AfterTurn =
                         [&] {
                             ++turns;
                             if (TerminateRequest) turnsAtEnd = turns;
                             return false;
                         }});
    const bool terminated = TerminateRequest != 0;
    TerminateRequest = 0;
    EXPECT_TRUE(terminated);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(turnsAtEnd, turns);
    EXPECT_EQ(DialogState.DialogCancelled, 1);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 1);
}

// Keys click the buttons that list them, after every control was polled; a
// box drawn only is never opened by a click on it.
TEST_F(DialogLoops, ControlTableTurnsKeysIntoClicksAndLeavesDrawnOnlyBoxesAlone) {
    StartUi({MoveTo(100, 70), Press(), Release(), Tap("c")});
    DialogControls c = MakeControls(Table);
    c[Name].Box.Text = "0042";
    DialogLoop loop{.Panel = {80, 50, 120, 50, nullptr}};
    std::vector<uint8_t> keys;
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass =
                         [&](DialogLoop &l) {
                             UpdateControls(c, l.Key);
                             if (l.Key != 0) keys.push_back(l.Key);
                             return c[Confirm].Button.Clicked || c[Cancel].Button.Clicked;
                         }});
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(keys, std::vector<uint8_t>{'c'});
    EXPECT_EQ(c[Confirm].Button.Clicked, 1);
    EXPECT_EQ(c[Cancel].Button.Clicked, 0);
    EXPECT_EQ(c[Name].Box.Text, "0042");
    EXPECT_EQ(c[Name].Box.Changed, 0);
}

// A table written from its corner lands where the dialog opens; a button
// that is off takes neither clicks nor its keys.
TEST_F(DialogLoops, OffsetTableAndDisabledButtons) {
    // Confirm at (85, 80) + (20, 10); Cancel at (140, 80) + (20, 10).
    StartUi({Tap("c"), MoveTo(110, 95), Press(), Release(), MoveTo(170, 95), Press(), Release()});
    DialogControls c = MakeControls(Table, 20, 10);
    c[Confirm].Disabled = true;
    int passes = 0;
    DialogLoop loop{.Panel = {80, 50, 140, 60, nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass =
                         [&](DialogLoop &l) {
                             ++passes;
                             UpdateControls(c, l.Key);
                             return c[Confirm].Button.Clicked || c[Cancel].Button.Clicked;
                         }});
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(c[Confirm].Button.X, 105);
    EXPECT_EQ(c[Confirm].Button.Clicked, 0);
    EXPECT_EQ(c[Cancel].Button.Clicked, 1);
    EXPECT_GT(passes, 3);
}

// A menu only the pointer works leaves a typed key waiting for the editor,
// makes no pass for it and leaves the refresh request as it found it.
TEST_F(DialogLoops, PointerOnlyMenusLeaveKeysAndRefreshToTheEditor) {
    int keyPasses = 0;
    StartUi({Tap("x"), Check([] { EXPECT_NE(KeyEventPending, 0); }), MoveTo(150, 85), Press(),
             Release()});
    DialogState.ScreenRefreshRequest = 0;
    DialogControls c = MakeControls(Table);
    DialogLoop loop{.Panel = {80, 50, 120, 50, nullptr},
                    .Flags = DialogKeepMouseRange | DialogPointerOnly};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass =
                         [&](DialogLoop &l) {
                             if (l.Key != 0) ++keyPasses;
                             UpdateControls(c, l.Key);
                             return c[Cancel].Button.Clicked != 0;
                         }});
    EXPECT_TRUE(ScriptFinished());
    EXPECT_EQ(keyPasses, 0);
    EXPECT_NE(KeyEventPending, 0);
    EXPECT_EQ(DialogState.ScreenRefreshRequest, 0);
}
