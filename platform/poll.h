#pragma once
// The one place where the outside world reaches the program. Every waiting
// or polling loop calls PollPlatform once per turn: it delivers pending host
// input through the interrupt handlers (OnKeyboardByte, the mouse input),
// runs OnTimerTick for the time that has passed and shows the screen when
// what is visible has changed.
#include <cstdint>

#include "platform/backend.h"

void PollPlatform();
// PollPlatform for a loop that has nothing to do for the next `ticks` timer
// ticks unless input comes: the windowed back end may sleep through them and
// run them when it wakes, instead of waking for each. It wakes sooner when
// PollWork is due, a picture waits to be shown or the timer animates a colour
// on screen. Scripted runs take one tick per call, as always.
void PollPlatformQuiet(uint32_t ticks);

// Work done once per turn of the poll function, whatever loop is waiting
// (the recovery file's deferred write); null when there is none.
extern void (*PollWork)();
// When PollWork next has something to do without input in between: true
// with that TickCount. Null or false: not before the next input.
extern bool (*PollWorkDue)(uint32_t &tick);

// Sets the window's title when the back end has one.
void SetWindowTitle(const char *title);

// Set by a back end when the user closed the window; the editor's main loop
// takes it as a click on EXIT and clears it.
extern bool WindowCloseRequested;
// Set when the program must end at once (after the failure screen); every
// loop ends and start-up prints the recovery message.
extern uint8_t TerminateRequest;

// Helpers for the back ends.
// Runs OnTimerTick once (when the timer is installed), noting the palette
// entries the timer changes.
void RunTimerTick();
// Of the `quiet` ticks a loop said it has nothing to do (PollPlatformQuiet),
// how many the back end may sleep through before it runs them: 1 (the next
// tick) when something is waiting to be shown or the timer animates a colour
// the shown picture uses, fewer when PollWork is due sooner.
uint32_t TicksToSleep(uint32_t quiet);
// Presents the screen when something drew on it (ScreenDrawn) and its pixels
// changed, or when a palette entry they use changed, since the last
// presentation; next to free when nothing drew.
void PresentIfChanged();
// Forgets what was presented, so that the next PresentIfChanged shows the picture.
void InvalidatePresentation();
