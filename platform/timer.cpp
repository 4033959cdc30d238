// The 100 Hz timer handler, the real-time clock and the Windows query.
#include "platform/timer.h"

#include <ctime>

#include "platform/backend.h"

uint32_t TickCount = 0;
ElapsedClockRecord ElapsedClock{0, 0, 0, 0};
void (*TimerCallback)() = nullptr;
uint8_t TimerCallbackEnabled = 0;
uint8_t ChainSystemTimer = 0;
uint16_t TimerAccumulator = 0;
uint32_t SystemTimerCalls = 0;
bool TimerInstalled = false;
RtcTimeRecord RtcTime{};

namespace {

// 1193182 Hz / 11932 is the 100 Hz rate; the system's 18.2 Hz tick is every
// 65536 / 11932 of ours.
constexpr uint16_t TimerDivisor = 11932;

void AdvanceElapsedClock() {
    if (++ElapsedClock.Hundredths < 100) return;
    ElapsedClock.Hundredths = 0;
    if (++ElapsedClock.Seconds < 60) return;
    ElapsedClock.Seconds = 0;
    if (++ElapsedClock.Minutes < 60) return;
    ElapsedClock.Minutes = 0;
    if (++ElapsedClock.Hours < 100) return;
    ElapsedClock.Hours = 0;
}

// The system's own timer handler: it keeps the time of day, which the host
// does for us; only the calls are counted.
void CallSystemTimer() {
    ++SystemTimerCalls;
}

} // namespace

void InstallTimer() {
    TimerCallbackEnabled = 0;
    TimerAccumulator = 0;
    TickCount = 0;
    ElapsedClock = ElapsedClockRecord{0, 0, 0, 0};
    SystemTimerCalls = 0;
    TimerInstalled = true;
}

void RemoveTimer() {
    TimerInstalled = false;
}

void OnTimerTick() {
    AdvanceElapsedClock();
    ++TickCount;
    if ((TimerCallbackEnabled & 1) && TimerCallback != nullptr) TimerCallback();
    const uint32_t sum = uint32_t{TimerAccumulator} + TimerDivisor;
    TimerAccumulator = static_cast<uint16_t>(sum);
    if (sum > 0xFFFF && ChainSystemTimer) CallSystemTimer();
}

void ReadRealTimeClock() {
    // The date comes from the host; the time of day from the back end, whose
    // clock may be virtual.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) local = std::tm{};
    const int year = local.tm_year + 1900;
    RtcTime.Century = static_cast<uint8_t>(year / 100);
    RtcTime.Year = static_cast<uint8_t>(year % 100);
    RtcTime.Month = static_cast<uint8_t>(local.tm_mon + 1);
    RtcTime.Weekday = static_cast<uint8_t>(local.tm_wday + 1);
    RtcTime.Day = static_cast<uint8_t>(local.tm_mday);
    uint8_t hour = static_cast<uint8_t>(local.tm_hour);
    uint8_t minute = static_cast<uint8_t>(local.tm_min);
    // A leap second reads as 59, as the clock chip would never show 60.
    uint8_t second = static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    if (CurrentBackend != nullptr && CurrentBackend->LocalTime != nullptr)
        CurrentBackend->LocalTime(&hour, &minute, &second);
    RtcTime.Hour = hour;
    RtcTime.Minute = minute;
    RtcTime.Second = second;
}

uint16_t WindowsVersion() {
    return 0;
}
