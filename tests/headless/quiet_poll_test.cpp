// A loop with nothing to do for some ticks lets the windowed back end sleep
// through them, but not past what must happen on time: a picture waiting to
// be shown, a colour the timer animates on screen, PollWork's next step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace {

void ShowNothing(const uint8_t *, const uint8_t (*)[3]) {}

const PlatformBackend Shown = {
    "shown", nullptr, nullptr, nullptr, ShowNothing, nullptr, nullptr, nullptr,
};

// The timer cycles entry 9, as the editor's pulsing colours do.
void Cycle9() {
    Palette[9][1] = static_cast<uint8_t>(TickCount & 63);
}

uint32_t WorkTick = 0;
bool WorkWaits = false;
bool WorkDue(uint32_t &tick) {
    tick = WorkTick;
    return WorkWaits;
}

// Shown once the frame interval has passed.
void ShowNow() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PresentIfChanged();
}

} // namespace

TEST(TicksToSleep, AsManyAsTheLoopSaysUnlessSomethingIsDueSooner) {
    std::memset(Screen, 7, ScreenBytes);
    std::memset(Palette, 0, sizeof Palette);
    CurrentBackend = &Shown;
    GraphicsModeActive = true;
    InstallTimer();
    TimerCallback = Cycle9;
    TimerCallbackEnabled = 1;
    InvalidatePresentation();

    EXPECT_EQ(TicksToSleep(50), 1u) << "the first picture is not shown yet";
    ShowNow();
    EXPECT_EQ(TicksToSleep(50), 50u);
    EXPECT_EQ(TicksToSleep(1), 1u);
    EXPECT_EQ(TicksToSleep(0), 1u);

    // The timer animates entry 9, which nothing on screen uses.
    for (int i = 0; i < 4; ++i)
        RunTimerTick();
    EXPECT_EQ(TicksToSleep(50), 50u);

    // Drawn but not shown yet; a colour in use changed but not shown yet.
    FillBox(5, 5, 5, 5, 7);
    EXPECT_EQ(TicksToSleep(50), 1u);
    ShowNow();
    EXPECT_EQ(TicksToSleep(50), 50u);
    Palette[7][0] = 20;
    EXPECT_EQ(TicksToSleep(50), 1u);
    ShowNow();

    // Entry 9 on screen: every tick shows a new colour.
    FillBox(0, 0, 0, 0, 9);
    ShowNow();
    EXPECT_EQ(TicksToSleep(50), 1u);
    FillBox(0, 0, 0, 0, 7);
    ShowNow();
    EXPECT_EQ(TicksToSleep(50), 50u);

    // Nothing shown outside graphics mode.
    GraphicsModeActive = false;
    ScreenDrawn = true;
    EXPECT_EQ(TicksToSleep(50), 50u);
    GraphicsModeActive = true;
    ShowNow();

    // PollWork's next step, told by TickCount.
    PollWorkDue = WorkDue;
    WorkWaits = true;
    WorkTick = TickCount + 7;
    EXPECT_EQ(TicksToSleep(50), 7u);
    EXPECT_EQ(TicksToSleep(5), 5u);
    WorkTick = TickCount - 3; // overdue
    EXPECT_EQ(TicksToSleep(50), 1u);
    WorkWaits = false;
    EXPECT_EQ(TicksToSleep(50), 50u);

    PollWorkDue = nullptr;
    TimerCallback = nullptr;
    TimerCallbackEnabled = 0;
    RemoveTimer();
    CurrentBackend = nullptr;
    GraphicsModeActive = false;
}
