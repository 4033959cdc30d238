// The scripted back end in-process: what each poll delivers to the drivers,
// when events are held back, and the files it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "support/e2e.h"

namespace {

// The back end and the drivers keep their state in globals, so SetUp resets them and TearDown
// stops the back end and removes the timer, keeping one test from seeing another's input.
class HeadlessBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("DRAVOLI_CLOCK", "10:00:00", 1);
        KeyboardInstalled = false;
        InstalledMouseInput = MouseInput::None;
        GraphicsModeActive = false;
        WindowCloseRequested = false;
        KeyEventPending = 0;
        LastKeyScan = 0;
        LockState = 0;
        // Fixed starting values, so no earlier test's mouse position or buttons carry over.
        MouseState = MouseStateRecord{0, 0, -1, 320, 0, 199, 0, 0, 0, 0};
    }
    void TearDown() override {
        StopHeadlessBackend();
        if (TimerInstalled) RemoveTimer();
        KeyboardInstalled = false;
        InstalledMouseInput = MouseInput::None;
        GraphicsModeActive = false;
        unsetenv("DRAVOLI_CLOCK");
    }
    // Parses the script text directly, without a file; the start fails if the text or
    // DRAVOLI_CLOCK is refused.
    void Start(const std::string &script) { ASSERT_TRUE(StartHeadlessBackendFromText(script)); }
    // The program's side once start-up is through.
    void ReadyForInput() {
        // Keyboard events are held back until the keyboard driver is installed and graphics mode
        // is on, so tests that want input delivered call this first.
        InstallKeyboard();
        InstallMouseCallback();
        GraphicsModeActive = true;
    }
    void Polls(int n) {
        for (int i = 0; i < n; ++i)
            PollPlatform();
    }
};

} // namespace

// Each poll runs one timer tick and delivers at most one event. Trace: poll 1 presses a (0x1E),
// poll 2 releases it, polls 3 to 5 are the wait, poll 6 presses b at tick 6, and poll 7 releases
// b, which uses the script up.
TEST_F(HeadlessBackend, OneTickThenAtMostOneEventPerPollAndWaitDelays) {
    Start("key a\nwait 3\nkey b\n");
    ReadyForInput();
    InstallTimer();
    PollPlatform();
    EXPECT_EQ(TickCount, 1u);
    EXPECT_EQ(KeyEventPending, 1);
    EXPECT_EQ(LastKeyScan, 0x1E);
    // Clears the flag so the next checks see only new key presses.
    KeyEventPending = 0;
    PollPlatform(); // the release: no key-down
    EXPECT_EQ(KeyEventPending, 0);
    Polls(3); // polls 3..5 pass with no input
    EXPECT_EQ(KeyEventPending, 0);
    PollPlatform();
    EXPECT_EQ(KeyEventPending, 1);
    EXPECT_EQ(LastKeyScan, 0x30);
    EXPECT_EQ(TickCount, 6u);
    EXPECT_FALSE(HeadlessScriptDone());
    PollPlatform();
    EXPECT_TRUE(HeadlessScriptDone());
}

// Events leave strictly in order: the move and the close queue behind the key even though the
// mouse callback is installed, and the key waits for both the keyboard driver and graphics mode.
TEST_F(HeadlessBackend, InputWaitsForItsDriverAndTheGraphicsModeWithTheRestBehindIt) {
    Start("key a\nmove 10 20\nclose\n");
    InstallMouseCallback();
    GraphicsModeActive = true;
    Polls(50);
    EXPECT_EQ(KeyEventPending, 0);
    EXPECT_EQ(MouseState.MouseX, 0); // the move waits behind the key
    EXPECT_FALSE(WindowCloseRequested);
    InstallKeyboard();
    GraphicsModeActive = false; // console phase: still held back
    Polls(10);
    EXPECT_EQ(KeyEventPending, 0);
    GraphicsModeActive = true;
    // Two polls: the press of a and then its release.
    Polls(2);
    EXPECT_EQ(LastKeyScan, 0x1E);
    PollPlatform();
    EXPECT_EQ(MouseState.MouseX, 10);
    EXPECT_EQ(MouseState.MouseY, 20);
    PollPlatform();
    EXPECT_TRUE(WindowCloseRequested);
}

// hold and release act on the host's shift state right away, with no driver. The driver's
// ShiftState stays 0, and wait 300 keeps Shift down for exactly 300 polls, so it is let go on poll
// 302.
TEST_F(HeadlessBackend, ShiftHeldThroughStartUpIsSeenAtOnceAndNeverBlocks) {
    Start("hold LShift\nwait 300\nrelease LShift\nhold CapsLock\nrelease CapsLock\nkey a\n");
    PollPlatform();
    EXPECT_EQ(BiosShiftState(), 0x0002); // left Shift held, before any driver
    EXPECT_EQ(ShiftState, 0);
    Polls(300);
    EXPECT_EQ(BiosShiftState(), 0x0002);
    PollPlatform();
    EXPECT_EQ(BiosShiftState(), 0);
    PollPlatform();
    // 0x4000 is Caps Lock held and 0x0040 is Caps Lock on; the release keeps only the 0x0040.
    EXPECT_EQ(BiosShiftState(), 0x4040); // Caps Lock held and on
    PollPlatform();
    EXPECT_EQ(BiosShiftState(), 0x0040);
    Polls(5);
    EXPECT_FALSE(HeadlessScriptDone()); // the key waits for the keyboard driver
    ReadyForInput();
    PollPlatform();
    EXPECT_EQ(LastKeyScan, 0x1E);
}

// Worked values: RCtrl adds 0x08 to the driver's ShiftState and 0x0404 to the host word; LAlt adds
// 0x10 and 0x0208, giving 0x18 and 0x060C together.
TEST_F(HeadlessBackend, HeldModifiersReachAnInstalledDriver) {
    Start("hold RCtrl\nkey Alt+x\nrelease RCtrl\nkey CapsLock\n");
    ReadyForInput();
    PollPlatform();
    EXPECT_EQ(ShiftState, 0x08);
    EXPECT_EQ(BiosShiftState(), 0x0404);
    Polls(2); // LAlt down, x down
    EXPECT_EQ(ShiftState, 0x18);
    EXPECT_EQ(LastKeyScan, 0x2D);
    EXPECT_EQ(BiosShiftState(), 0x060C);
    Polls(3); // x up, LAlt up, RCtrl up
    EXPECT_EQ(ShiftState, 0);
    EXPECT_EQ(BiosShiftState(), 0);
    Polls(2);
    EXPECT_EQ(LockState & 0x04, 0x04);   // the driver's Caps Lock
    EXPECT_EQ(BiosShiftState(), 0x0040); // and the host's
}

TEST_F(HeadlessBackend, MovesAreClampedToTheProgramsRangeForBothMouseInputs) {
    // Each pass calls SetUp and TearDown itself so the serial and callback runs start from the
    // same state.
    for (bool serial : {false, true}) {
        SetUp();
        Start("move 500 -3\nmove 300 150\nclick 7 8\nrdown\n");
        InstallKeyboard();
        GraphicsModeActive = true;
        if (serial)
            InstallSerialMouse();
        else
            InstallMouseCallback();
        // Narrows X to 0..319, so 500 clamps to 319 and -3 to 0.
        MouseState.MouseMinX = 0;
        MouseState.MouseMaxX = 319;
        PollPlatform();
        EXPECT_EQ(MouseState.MouseX, 319) << serial;
        EXPECT_EQ(MouseState.MouseY, 0) << serial;
        PollPlatform(); // a long move: several serial packets
        EXPECT_EQ(MouseState.MouseX, 300) << serial;
        EXPECT_EQ(MouseState.MouseY, 150) << serial;
        // A click is a move, a press and a release; these two polls deliver the move to 7, 8 and
        // the press.
        Polls(2);
        EXPECT_EQ(MouseState.MouseX, 7);
        EXPECT_EQ(MouseState.MouseLeft, 1);
        EXPECT_EQ(MouseState.MouseLeftChanged, 1);
        // Cleared so the release on the next poll has to set it again.
        MouseState.MouseLeftChanged = 0;
        PollPlatform();
        EXPECT_EQ(MouseState.MouseLeft, 0);
        EXPECT_EQ(MouseState.MouseLeftChanged, 1);
        // rdown sets the right button and leaves the position where the click put it.
        PollPlatform();
        EXPECT_EQ(MouseState.MouseRight, 1) << serial;
        EXPECT_EQ(MouseState.MouseX, 7);
        TearDown();
    }
}

// dump and shot are done at the poll that reaches them without using a poll of their own. Trace:
// poll 1 writes "first" and presses a, poll 2 releases it, polls 3 and 4 are the wait, and poll 5
// writes the shot and "second".
TEST_F(HeadlessBackend, ShotsAndDumpsHappenAtThePollTheyAreReached) {
    TempDir dir;
    std::memset(Screen, 0, ScreenBytes);
    std::memset(Palette, 0, sizeof Palette);
    Screen[3 * 320 + 5] = 200;
    Palette[200][0] = 63;
    Palette[200][1] = 32;
    Palette[200][2] = 1;
    Start("dump " + dir.File("first") + "\nkey a\nwait 2\nshot " + dir.File("shot.png") +
          "\ndump " + dir.File("second") + "\n");
    ReadyForInput();
    PollPlatform();
    EXPECT_TRUE(FileExists(dir.File("first")));
    // Drawn after "first" was written, so only "second" and the shot show it.
    Screen[0] = 200; // the program draws after the key
    Polls(3);
    EXPECT_FALSE(FileExists(dir.File("second")));
    PollPlatform();
    ScreenDump first = LoadDump(dir.File("first"));
    ScreenDump second = LoadDump(dir.File("second"));
    ASSERT_TRUE(first.Ok);
    ASSERT_TRUE(second.Ok);
    EXPECT_EQ(first.At(0, 0), 0);
    EXPECT_EQ(second.At(0, 0), 200);
    EXPECT_EQ(second.At(5, 3), 200);
    EXPECT_EQ(second.Palette[200][1], 32);
    RgbImage shot = LoadPng(dir.File("shot.png"));
    ASSERT_TRUE(shot.Ok);
    ASSERT_EQ(shot.Width, 320);
    ASSERT_EQ(shot.Height, 200);
    const uint8_t *px = &shot.Rgb[(3 * 320 + 5) * 3];
    // 6-bit to 8-bit: (v << 2) | (v >> 4)
    EXPECT_EQ(px[0], 255);
    // Worked values: red 63 gives 252 | 3 = 255, green 32 gives 128 | 2 = 130, and blue 1 gives 4
    // | 0 = 4.
    EXPECT_EQ(px[1], 130);
    EXPECT_EQ(px[2], 4);
    // Pixel 0 was set to entry 200 before the shot, so its red is 255 too.
    EXPECT_EQ(shot.Rgb[0], 255);
}

// 199 polls from 23:59:58 reach 23:59:59 and the 200th reaches midnight, which works out to 100
// ticks a second.
TEST_F(HeadlessBackend, VirtualClockStartsAtTheGivenSecondAndWrapsAtMidnight) {
    setenv("DRAVOLI_CLOCK", "23:59:58", 1);
    Start("");
    uint8_t h, m, s;
    Polls(199);
    CurrentBackend->LocalTime(&h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 235959);
    PollPlatform();
    CurrentBackend->LocalTime(&h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 0);
    // Refused: an hour above 23, missing seconds, minutes above 59, trailing text and non-digits.
    for (const char *bad : {"25:00:00", "10:00", "10:61:00", "1:00:00x", "ab:cd:ef"}) {
        setenv("DRAVOLI_CLOCK", bad, 1);
        EXPECT_FALSE(StartHeadlessBackendFromText("")) << bad;
    }
}

// EXPECT_EXIT runs the block in a child process. Polls 1 and 2 use the script up, and status 3
// must come on exactly the 6000th poll after that: "still running" has to appear before the
// message, and exit(0) would give the wrong status.
TEST_F(HeadlessBackend, EndsWithStatusThreeExactly6000TicksAfterTheScriptRanOut) {
    Start("key a\n");
    ReadyForInput();
    EXPECT_EXIT(
        {
            Polls(2); // the key goes down and up: the script is used up
            Polls(5999);
            std::fputs("still running\n", stderr);
            PollPlatform();
            std::fputs("too late\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "still running\ninput script ended before the program did");
}

// With no back end, a poll only runs a timer tick, and only while the timer is installed.
TEST(PollWithoutBackend, RunsOneTimerTickPerCall) {
    ASSERT_EQ(CurrentBackend, nullptr);
    InstallTimer();
    PollPlatform();
    PollPlatform();
    EXPECT_EQ(TickCount, 2u);
    RemoveTimer();
    PollPlatform(); // no timer: nothing runs
    EXPECT_EQ(TickCount, 2u);
}
