// The windowed back end in-process on SDL's window-less video driver, fed
// with host events as the window system would deliver them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/clipboard.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {

// USB usage ids of the keys used below.
enum Usage : int {
    UsageA = 4,
    UsageB = 5,
    UsageC = 6,
    UsageT = 23,
    UsageReturn = 40,
    UsageF10 = 67,
    UsageF11 = 68,
    UsagePause = 72,
    UsageUp = 82,
    UsageKpEnter = 88,
    UsageKp8 = 96,
    UsageLCtrl = 224,
    UsageLShift = 225,
    UsageLAlt = 226,
    UsageRCtrl = 228,
};

class SdlBackend : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        StartSdlBackend();
    }
    void SetUp() override {
        ASSERT_TRUE(VgaPresent());
        InstallKeyboard();
        InstallMouseCallback();
        MouseState = MouseStateRecord{100, 100, 0, 319, 0, 199, 0, 0, 0, 0};
        SetGraphicsMode();
        InjectHostFocus(true);
        Settle();
        KeyEventPending = 0;
        LastKeyScan = 0;
        WindowCloseRequested = false;
    }
    void TearDown() override {
        SetTextMode();
        Settle();
        RemoveKeyboard();
        MouseReset();
    }
    // Polls until everything queued has been delivered.
    static void Settle() {
        for (int i = 0; i < 20; ++i)
            PollPlatform();
    }
};

} // namespace

TEST_F(SdlBackend, HostKeysBecomeSetOneScanCodesOneTransitionAPoll) {
    struct Case {
        int Usage;
        uint16_t Scan;
    } cases[] = {
        {UsageA, 0x001E},   {UsageReturn, 0x001C}, {UsageKpEnter, 0xE01C}, {UsageUp, 0xE048},
        {UsageKp8, 0x0048}, {UsageF11, 0x0057},    {UsageRCtrl, 0xE01D},
    };
    for (const Case &c : cases) {
        InjectHostKey(c.Usage, true);
        InjectHostKey(c.Usage, false);
        PollPlatform();
        EXPECT_EQ(KeyEventPending, 1) << c.Usage;
        EXPECT_EQ(LastKeyScan, c.Scan) << c.Usage;
        KeyEventPending = 0;
        Settle();
        EXPECT_EQ(KeyEventPending, 0) << "the release is no key-down: " << c.Usage;
        EXPECT_EQ(ShiftState, 0) << c.Usage;
    }
    // Two keys that come together still reach the program one after the other.
    InjectHostKey(UsageA, true);
    InjectHostKey(UsageB, true);
    PollPlatform();
    EXPECT_EQ(LastKeyScan, 0x1E);
    PollPlatform();
    EXPECT_EQ(LastKeyScan, 0x30);
    // Auto-repeat is a further key-down.
    KeyEventPending = 0;
    InjectHostKey(UsageB, true, true);
    PollPlatform();
    EXPECT_EQ(KeyEventPending, 1);
    InjectHostKey(UsageA, false);
    InjectHostKey(UsageB, false);
    // The Pause sequence changes nothing in the driver.
    InjectHostKey(UsagePause, true);
    InjectHostKey(UsagePause, false);
    Settle();
    EXPECT_EQ(LastKeyScan, 0x30);
}

// A fast typist's (or an auto-typer's) "aT bT cT": Shift may be up again
// before the program takes the letter it was held for.
TEST_F(SdlBackend, KeysTranslateWithTheShiftStateOfTheirOwnKeyDown) {
    std::string typed;
    for (int letter : {UsageA, UsageB, UsageC}) {
        InjectHostKey(letter, true);
        InjectHostKey(letter, false);
        Settle();
        typed += static_cast<char>(ReadKey());
        KeyEventPending = 0;
        InjectHostKey(UsageLShift, true, false, HostShift);
        InjectHostKey(UsageT, true, false, HostShift);
        InjectHostKey(UsageT, false, false, HostShift);
        InjectHostKey(UsageLShift, false);
        Settle();
        EXPECT_EQ(ShiftState, 0);
        typed += static_cast<char>(ReadKey());
        KeyEventPending = 0;
    }
    EXPECT_EQ(typed, "aTbTcT");
}

TEST_F(SdlBackend, AltEnterAndCtrlF10StayWithTheBackEnd) {
    for (int toggle = 0; toggle < 2; ++toggle) { // full screen and back
        InjectHostKey(UsageLAlt, true, false, HostAlt);
        InjectHostKey(UsageReturn, true, false, HostAlt);
        InjectHostKey(UsageReturn, false, false, HostAlt);
        InjectHostKey(UsageLAlt, false);
        Settle();
        EXPECT_EQ(LastKeyScan, 0x38); // Alt reached the program, Enter did not
        EXPECT_EQ(ShiftState, 0);
    }

    // Ctrl+F10 lets the pointer go: the program's pointer then follows the
    // host pointer by position over the window, not by relative movement.
    InjectHostKey(UsageLCtrl, true, false, HostCtrl);
    InjectHostKey(UsageF10, true, false, HostCtrl);
    InjectHostKey(UsageF10, false, false, HostCtrl);
    InjectHostKey(UsageLCtrl, false);
    Settle();
    EXPECT_EQ(LastKeyScan, 0x1D);
    InjectHostPointerAt(0, 0);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 0);
    EXPECT_EQ(MouseState.MouseY, 0);
    MouseState.MouseX = 100;
    // A click into the window takes it again; that click is not the program's.
    InjectHostButton(1, true);
    InjectHostButton(1, false);
    Settle();
    EXPECT_EQ(MouseState.MouseLeftChanged, 0);
    InjectHostMotion(40, 0);
    Settle();
    EXPECT_GT(MouseState.MouseX, 100);
}

TEST_F(SdlBackend, RelativeMovementIsScaledToPicturePixelsAndKeepsFractions) {
    // Ten picture pixels across and down, whatever the window's scale.
    InjectHostMotion(4, 0);
    Settle();
    int perPixel = 4 / (MouseState.MouseX - 100); // window pixels per picture column
    ASSERT_GE(perPixel, 1);
    MouseState.MouseX = 100;
    for (int i = 0; i < 10 * perPixel; ++i)
        InjectHostMotion(1, 0);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 110); // single window pixels add up
    // Rows are 1.2 times as tall: 12 window rows per 10 picture rows at scale 1.
    InjectHostMotion(0, 12 * perPixel);
    Settle();
    EXPECT_EQ(MouseState.MouseY, 110);
    // Past the range: clamped by the program's own rule, not by the window.
    InjectHostMotion(-1000 * perPixel, 0);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 0);
    InjectHostButton(3, true);
    Settle();
    EXPECT_EQ(MouseState.MouseRight, 1);
    InjectHostButton(3, false);
    Settle();
    EXPECT_EQ(MouseState.MouseRight, 0);
}

TEST_F(SdlBackend, LosingTheFocusLetsGoOfEverythingHeld) {
    InjectHostKey(UsageLShift, true, false, HostShift);
    InjectHostButton(1, true);
    Settle();
    EXPECT_EQ(ShiftState, 0x01);
    EXPECT_EQ(MouseState.MouseLeft, 1);
    InjectHostFocus(false);
    Settle();
    EXPECT_EQ(ShiftState, 0);
    EXPECT_EQ(MouseState.MouseLeft, 0);
    // The host's late release of the key is not passed on twice.
    KeyEventPending = 0;
    InjectHostKey(UsageLShift, false);
    Settle();
    EXPECT_EQ(ShiftState, 0);
}

TEST_F(SdlBackend, CloseButtonIsAFlagForTheProgram) {
    InjectHostClose();
    Settle();
    EXPECT_TRUE(WindowCloseRequested);
}

TEST_F(SdlBackend, TheClipboardIsTheDesktopsWhileTheWindowIsOpen) {
    const std::string parts = "DRAVOLI PARTS 1\nT 0 0 3 0\n";
    InjectHostClipboard(parts.c_str());
    EXPECT_EQ(GetClipboardText(), parts);
    // A copy reaches the desktop, in place of what another program put there.
    SetClipboardText("DRAVOLI PARTS 1\nS 0 0 17\n");
    EXPECT_EQ(GetClipboardText(), "DRAVOLI PARTS 1\nS 0 0 17\n");
    // With no window the text stays with the program.
    SetTextMode();
    InjectHostClipboard("from the desktop");
    EXPECT_EQ(GetClipboardText(), "DRAVOLI PARTS 1\nS 0 0 17\n");
    SetGraphicsMode();
    EXPECT_EQ(GetClipboardText(), "from the desktop");
}

TEST_F(SdlBackend, TicksFollowTheClockAndIdlePollsSleep) {
    InstallTimer();
    auto start = std::chrono::steady_clock::now();
    int polls = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
        PollPlatform();
        ++polls;
    }
    uint32_t ticks = TickCount;
    RemoveTimer();
    EXPECT_NEAR(static_cast<double>(ticks), 30.0, 4.0);
    // Each idle poll waits for the next tick instead of spinning.
    EXPECT_LE(polls, 40);
}

TEST_F(SdlBackend, MotionWithoutRelativeMovementFollowsTheHostPointerByPosition) {
    InjectHostMotion(4, 0);
    Settle();
    const int perPixel = 4 / (MouseState.MouseX - 100); // the window's scale
    ASSERT_GE(perPixel, 1);
    // Picture pixel (200, 50): rows are 1.2 window rows each.
    InjectHostPointerAt(200 * perPixel, 60 * perPixel);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 200);
    EXPECT_EQ(MouseState.MouseY, 50);
    // Relative movement still counts as before, from where the pointer is.
    InjectHostMotion(3 * perPixel, 0);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 203);
    // Far outside the window: the picture's edge.
    InjectHostPointerAt(10000, 10000);
    Settle();
    EXPECT_EQ(MouseState.MouseX, 319);
    EXPECT_EQ(MouseState.MouseY, 199);
}

TEST_F(SdlBackend, SoftwareRendererUnlessTheVariableAsksForTheAcceleratedOne) {
    EXPECT_STREQ(SdlRendererName(), "software");
    EXPECT_FALSE(SdlAcceleratedRendererAsked());
    // This driver has no accelerated renderer: the window still gets a picture.
    setenv("DRAVOLI_RENDERER", "accelerated", 1);
    SetTextMode();
    SetGraphicsMode();
    unsetenv("DRAVOLI_RENDERER");
    EXPECT_TRUE(SdlAcceleratedRendererAsked());
    EXPECT_STREQ(SdlRendererName(), "software");
    SetTextMode();
    SetGraphicsMode();
    EXPECT_FALSE(SdlAcceleratedRendererAsked());
}
