#pragma once
// The 100 Hz timer, its callback slot, the real-time clock and the Windows query.
#include <cstdint>

struct ElapsedClockRecord {
    uint8_t Hours;
    uint8_t Minutes;
    uint8_t Seconds;
    uint8_t Hundredths;
};

extern uint32_t TickCount;
extern ElapsedClockRecord ElapsedClock;
extern void (*TimerCallback)();
extern uint8_t TimerCallbackEnabled;
extern uint8_t ChainSystemTimer;
extern uint16_t TimerAccumulator;
// Ticks passed on to the system's own handler (the 18.2 Hz time of day).
extern uint32_t SystemTimerCalls;
extern bool TimerInstalled;

void InstallTimer();
void RemoveTimer();
void OnTimerTick();

struct RtcTimeRecord {
    uint8_t Century;
    uint8_t Year;
    uint8_t Month;
    uint8_t Weekday;
    uint8_t Day;
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
};
extern RtcTimeRecord RtcTime;
void ReadRealTimeClock();

uint16_t WindowsVersion();
