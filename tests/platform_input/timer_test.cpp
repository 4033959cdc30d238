/*
 * Drives the timer by calling OnTimerTick directly, then checks TickCount, the ElapsedClock (100
 * ticks a second), the share of ticks passed on to the system handler, the callback gate and the
 * real-time clock read. InstallTimer is called first in most tests: it zeroes the counts these
 * tests check and disables the callback. The clock test swaps in a back end and then removes it
 * again.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/poll.h"
#include "platform/timer.h"

namespace {

int CallbackCalls = 0;
void CountCall() {
    ++CallbackCalls;
}

void Ticks(int n) {
    for (int i = 0; i < n; ++i)
        OnTimerTick();
}

} // namespace

TEST(Timer, HundredTicksAreOneSecond) {
    InstallTimer();
    EXPECT_TRUE(TimerInstalled);
    Ticks(100);
    EXPECT_EQ(TickCount, 100u);
    EXPECT_EQ(ElapsedClock.Hours, 0);
    EXPECT_EQ(ElapsedClock.Minutes, 0);
    EXPECT_EQ(ElapsedClock.Seconds, 1);
    EXPECT_EQ(ElapsedClock.Hundredths, 0);
    // 1:01:01.01 later.
    Ticks(((60 + 1) * 60 + 1) * 100 + 1);
    EXPECT_EQ(ElapsedClock.Hours, 1);
    EXPECT_EQ(ElapsedClock.Minutes, 1);
    EXPECT_EQ(ElapsedClock.Seconds, 2);
    EXPECT_EQ(ElapsedClock.Hundredths, 1);
    RemoveTimer();
    EXPECT_FALSE(TimerInstalled);
}

// The clock wraps from 99:59:59.99 to zero, and the 32-bit TickCount wraps to 0 on the same tick.
TEST(Timer, ClockAndCounterWrap) {
    InstallTimer();
    ElapsedClock = ElapsedClockRecord{99, 59, 59, 99};
    TickCount = 0xFFFFFFFFu;
    OnTimerTick();
    EXPECT_EQ(ElapsedClock.Hours, 0);
    EXPECT_EQ(ElapsedClock.Minutes, 0);
    EXPECT_EQ(ElapsedClock.Seconds, 0);
    EXPECT_EQ(ElapsedClock.Hundredths, 0);
    EXPECT_EQ(TickCount, 0u);
    // The program resets the clock; counting goes on from there.
    ElapsedClock = ElapsedClockRecord{0, 0, 0, 0};
    Ticks(250);
    EXPECT_EQ(ElapsedClock.Seconds, 2);
    EXPECT_EQ(ElapsedClock.Hundredths, 50);
}

TEST(Timer, SystemHandlerGetsItsShareOfTicks) {
    InstallTimer();
    ChainSystemTimer = 1;
    Ticks(16384);
    // 16384 × 11932 = 195,493,888, which is exactly 2983 × 65536, so the accumulator ends at 0.
    EXPECT_EQ(SystemTimerCalls, 2983u);
    EXPECT_EQ(TimerAccumulator, 0); // 16384 * 11932 is a whole number of 65536s
    // Not chained: nothing is passed on, the accumulator still runs.
    InstallTimer();
    ChainSystemTimer = 0;
    Ticks(16384);
    EXPECT_EQ(SystemTimerCalls, 0u);
    EXPECT_EQ(TickCount, 16384u);
}

TEST(Timer, CallbackRunsOnlyWhileEnabled) {
    CallbackCalls = 0;
    TimerCallback = CountCall;
    TimerCallbackEnabled = 1;
    InstallTimer(); // disables the callback
    EXPECT_EQ(TimerCallbackEnabled, 0);
    Ticks(10);
    EXPECT_EQ(CallbackCalls, 0);
    TimerCallbackEnabled = 1;
    Ticks(10);
    EXPECT_EQ(CallbackCalls, 10);
    TimerCallbackEnabled = 2; // only bit 0 enables
    Ticks(10);
    EXPECT_EQ(CallbackCalls, 10);
    TimerCallbackEnabled = 0;
    // Cleared so that ticks in later tests cannot call CountCall.
    TimerCallback = nullptr;
}

namespace {
bool Yes() {
    return true;
}
void Nothing() {}
void NoPresent(const uint8_t *, const uint8_t (*)[3]) {}
uint16_t NoShift() {
    return 0;
}
// Gives a fixed time of day, 23:10:59, that the test can check exactly.
void TenPast(uint8_t *h, uint8_t *m, uint8_t *s) {
    *h = 23;
    *m = 10;
    *s = 59;
}
const PlatformBackend ClockBackend{"test clock", Yes,     Nothing, Nothing,
                                   NoPresent,    Nothing, NoShift, TenPast};
} // namespace

TEST(Timer, RealTimeClockReadsTheBackendsTimeOfDay) {
    CurrentBackend = &ClockBackend;
    ReadRealTimeClock();
    CurrentBackend = nullptr;
    EXPECT_EQ(RtcTime.Hour, 23);
    EXPECT_EQ(RtcTime.Minute, 10);
    EXPECT_EQ(RtcTime.Second, 59);
    // The back end gives only the time of day, so only ranges can be checked for the date.
    EXPECT_GE(RtcTime.Month, 1);
    EXPECT_LE(RtcTime.Month, 12);
    EXPECT_GE(RtcTime.Day, 1);
    EXPECT_LE(RtcTime.Day, 31);
    // Without a back end: the host's local time, in plain numbers.
    ReadRealTimeClock();
    EXPECT_LE(RtcTime.Hour, 23);
    EXPECT_LE(RtcTime.Minute, 59);
    EXPECT_LE(RtcTime.Second, 59);
    EXPECT_EQ(WindowsVersion(), 0);
}
